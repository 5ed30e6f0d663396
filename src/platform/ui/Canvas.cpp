/*
 * Works out where and at what scale a canvas lays out, and folds the canvas groups above an object
 * into one answer. The scale is derived from the area, so a change in the host's safe area reaches
 * both. The group queries share one upward walk, nearest object first, which a query can end early
 * and a group can cut short.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Host.h"

namespace platform::ui {
namespace {

// Calls fn on each live, enabled group from object upwards until fn returns false.
template <typename Fn>
void WalkGroups(const GameObject& object, Fn&& fn) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        bool stop = false;
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            auto* group = dynamic_cast<const CanvasGroup*>(o.ComponentAt(i));
            if (!group || !group->IsAlive() || !group->Enabled()) continue;
            if (!fn(*group)) return;
            // Only noted here, so that other groups on the same object still count before the walk
            // ends.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

float Canvas::ScaleFactor() const {
    const Host* host = Host::Current();
    // Without a host or a real screen size there is nothing to divide by, so the set factor stands
    // alone.
    if (!host || host->ScreenWidth() <= 0 || host->ScreenHeight() <= 0) return scaleFactor_;
    const Rect area = Area();
    // A layout made for a screen size keeps its place in the area it has now; any other is
    // laid out for the whole screen and shrinks, centred, into the safe area (1 without a
    // banner).
    const float width = builtWidth_ > 0 && builtHeight_ > 0 ? static_cast<float>(builtWidth_) : static_cast<float>(host->ScreenWidth());
    const float height = builtWidth_ > 0 && builtHeight_ > 0 ? static_cast<float>(builtHeight_) : static_cast<float>(host->ScreenHeight());
    // The smaller ratio makes both sides fit: built for 1920x1080 in an area of 1280x620, the
    // ratios are 0.667 and 0.574, so 0.574 is used.
    return scaleFactor_ * std::min(area.width / width, area.height / height);
}

Rect Canvas::Area() const {
    const Host& host = GetGameObject().GetHost();
    if (coversWholeScreen_) return {0.0f, 0.0f, static_cast<float>(host.ScreenWidth()), static_cast<float>(host.ScreenHeight())};
    return host.SafeArea();
}

// A size that is not positive is stored as 0, and a single 0 is enough to make ScaleFactor measure
// against the host's screen again.
void Canvas::FollowScreenFrom(int width, int height) {
    builtWidth_ = width > 0 ? width : 0;
    builtHeight_ = height > 0 ? height : 0;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool result = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        result = result && g.Interactable();
        return result;
    });
    return result;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool result = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        result = result && g.BlocksRaycasts();
        return result;
    });
    return result;
}

float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        alpha *= g.Alpha();
        // Every group up to the stop contributes: two nested groups at 0.5 give 0.25.
        return true;
    });
    return alpha;
}

}  // namespace platform::ui
