/*
 * Computes where a drop-down's open list and its entries lie, in screen coordinates with y growing
 * upwards. LayOut works out the side, height and visible count afresh from the drop-down on every
 * call, and EntryRect and EntryAt both build on it, so they agree. The scroll is counted in
 * entries and kept in the drop-down.
 */
#include "desktop/DropdownList.h"

#include <algorithm>
#include <cmath>

#include "desktop/SceneWalk.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"

namespace desktop {
namespace {

platform::Rect OwnRect(const platform::ui::Dropdown& dropdown) {
    const auto* rect = dropdown.GetComponent<platform::ui::RectTransform>();
    return rect ? rect->ScreenRect() : platform::Rect{};
}

struct Layout {
    platform::Rect list;
    float entryHeight;
    int visible;
};

// With rows 100 high, a screen 960 high, the drop-down from 300 to 400 and 8 options, the list
// needs 800; 560 above beats 300 below, so it opens upwards from 400 with 5 rows.
Layout LayOut(const platform::ui::Dropdown& dropdown) {
    const platform::Rect own = OwnRect(dropdown);
    const int count = static_cast<int>(dropdown.Options().size());
    const float h = own.height;
    // Without options or height nothing is shown, and the division by the row height is not
    // reached.
    if (count == 0 || !(h > 0.0f)) return {{own.x, own.y, own.width, 0.0f}, h, 0};
    const float screenHeight = static_cast<float>(dropdown.GetGameObject().GetHost().ScreenHeight());
    const float below = std::max(0.0f, own.y);
    const float above = std::max(0.0f, screenHeight - own.YMax());
    const float full = h * static_cast<float>(count);
    // Below when the whole list fits there, else on the side with more room.
    const bool down = full <= below || below >= above;
    const float room = down ? below : above;
    // The small addend keeps a room of exactly n rows from losing one to rounding; one row is
    // shown even where none fits.
    const int fits = std::max(1, static_cast<int>(std::floor(room / h + 1e-3f)));
    const int visible = std::min(count, fits);
    const float height = h * static_cast<float>(visible);
    const float y = down ? own.y - height : own.YMax();
    return {{own.x, y, own.width, height}, h, visible};
}

}  // namespace

platform::Rect DropdownList::ListRect(const platform::ui::Dropdown& dropdown) { return LayOut(dropdown).list; }

int DropdownList::VisibleCount(const platform::ui::Dropdown& dropdown) { return LayOut(dropdown).visible; }

float DropdownList::Scroll(const platform::ui::Dropdown& dropdown) {
    const int hidden = static_cast<int>(dropdown.Options().size()) - VisibleCount(dropdown);
    return std::clamp(dropdown.ListScroll(), 0.0f, static_cast<float>(std::max(0, hidden)));
}

void DropdownList::ScrollBy(platform::ui::Dropdown& dropdown, float entries) {
    // Stored first so that Scroll can read the sum back and clamp it; the second call stores the
    // clamped value.
    dropdown.SetListScroll(Scroll(dropdown) + entries);
    dropdown.SetListScroll(Scroll(dropdown));
}

platform::Rect DropdownList::EntryRect(const platform::ui::Dropdown& dropdown, int index) {
    const Layout layout = LayOut(dropdown);
    const float h = layout.entryHeight;
    const float offset = static_cast<float>(index) - Scroll(dropdown);
    return {layout.list.x, layout.list.YMax() - h * (offset + 1.0f), layout.list.width, h};
}

int DropdownList::EntryAt(const platform::ui::Dropdown& dropdown, platform::Vector2 point) {
    const Layout layout = LayOut(dropdown);
    if (layout.visible == 0 || !layout.list.Contains(point)) return -1;
    // The inverse of EntryRect: 250 below the top, with rows of 100 and a scroll of 1, gives 3.5,
    // so entry 3.
    const float fromTop = (layout.list.YMax() - point.y) / layout.entryHeight + Scroll(dropdown);
    const int index = static_cast<int>(std::floor(fromTop));
    return index >= 0 && index < static_cast<int>(dropdown.Options().size()) ? index : -1;
}

platform::ui::Dropdown* DropdownList::FindOpen(platform::Host& host) {
    platform::GameObject* found = WalkActiveObjects(host, [](platform::GameObject& o) {
        auto* d = o.GetComponent<platform::ui::Dropdown>();
        return d && d->IsActiveAndEnabled() && d->IsExpanded();
    });
    return found ? found->GetComponent<platform::ui::Dropdown>() : nullptr;
}

}  // namespace desktop
