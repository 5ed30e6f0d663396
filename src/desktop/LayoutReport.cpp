#include "desktop/LayoutReport.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "desktop/SceneWalk.h"
#include "desktop/UiRenderer.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"

namespace desktop {
namespace {

using platform::GameObject;
using platform::Rect;
namespace ui = platform::ui;

// The dim layer every dialog lays over what is under it.
constexpr std::string_view BackFilterName = "Back Filter";

// Edges that meet, to rounding, do not overlap.
bool Overlaps(Rect a, Rect b) {
    constexpr float Slack = 0.5f;
    return a.x + Slack < b.XMax() && b.x + Slack < a.XMax() && a.y + Slack < b.YMax() && b.y + Slack < a.YMax();
}

bool Within(const GameObject& o, const GameObject& ancestor) {
    for (const platform::Transform* t = &o.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &ancestor) return true;
    return false;
}

// The open dialog the object belongs to (the nearest object up the tree with a shown dim
// layer among its children), or null.
const GameObject* DialogOf(const GameObject& o) {
    for (const platform::Transform* t = &o.GetTransform(); t; t = t->Parent()) {
        for (int i = 0; i < t->ChildCount(); ++i) {
            const GameObject& child = t->GetChild(i)->GetGameObject();
            if (child.Name() == BackFilterName && child.ActiveInHierarchy()) return &t->GetGameObject();
        }
    }
    return nullptr;
}

// The viewport of the innermost scroll list holding the object, if any: a row of a list may
// lie outside it until the list is scrolled.
const ui::RectTransform* ScrollViewportOf(const GameObject& o) {
    for (const platform::Transform* t = o.GetTransform().Parent(); t; t = t->Parent()) {
        const auto* view = t->GetGameObject().GetComponent<ui::ScrollView>();
        if (view && view->IsActiveAndEnabled() && view->Viewport()) return view->Viewport();
    }
    return nullptr;
}

const ui::Canvas* CanvasOf(const GameObject& o) { return o.GetComponentInParent<ui::Canvas>(); }

std::string Pixels(float pixels) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f px", static_cast<double>(pixels));
    return text;
}

// Where a press at the control's centre would go instead of the control; empty when the control
// takes it or a dialog over it rightly does.
std::string CoverOf(platform::Host& host, const GameObject& control, std::optional<Rect> banner) {
    const auto* rect = control.GetComponent<ui::RectTransform>();
    const Rect r = rect->ScreenRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return {};
    const platform::Vector2 centre = r.Center();
    const ui::RectTransform* viewport = ScrollViewportOf(control);
    const Rect shown = viewport ? viewport->ScreenRect() : Rect{0.0f, 0.0f, static_cast<float>(host.ScreenWidth()),
                                                               static_cast<float>(host.ScreenHeight())};
    if (banner && Overlaps(viewport ? shown : r, *banner)) return "the ad banner";
    // A row scrolled out of its list is reached by scrolling.
    if (viewport) {
        if (!shown.Contains(centre)) return {};
    } else if (!shown.Contains(centre)) {
        return "the screen's edge";
    }
    const ui::Graphic* top = host.Ui().TopmostAt(centre);
    if (!top) return {};
    const GameObject& hit = top->GetGameObject();
    if (Within(hit, control)) return {};
    // A dialog open over the control keeps the presses from it on purpose.
    if (const GameObject* dialog = DialogOf(hit); dialog && !Within(control, *dialog)) return {};
    // A layer of its own over the control's (a dialog's frame, a cover) is that layer's to show.
    const ui::Canvas* mine = CanvasOf(control);
    const ui::Canvas* theirs = CanvasOf(hit);
    if (mine && theirs && mine != theirs && theirs->SortingOrder() > mine->SortingOrder()) return {};
    return LayoutReport::PathOf(hit);
}

}  // namespace

std::string LayoutReport::PathOf(const GameObject& o) {
    std::string path = o.Name();
    for (const platform::Transform* t = o.GetTransform().Parent(); t && t->Parent(); t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

float LayoutReport::MinimumPixels(const platform::Host& host) {
    const float scale = std::min(static_cast<float>(host.ScreenWidth()) / ReferenceWidth,
                                 static_cast<float>(host.ScreenHeight()) / ReferenceHeight);
    return MinimumTextPixels * scale;
}

LayoutReport LayoutReport::Of(platform::Host& host, const UiRenderer& renderer, std::optional<Rect> banner) {
    LayoutReport report;
    for (const UiRenderer::DrawnText& text : renderer.OverflowingTexts())
        report.overflowingTexts.push_back(PathOf(*text.object) + ": \"" + text.text + "\"");
    const float minimum = MinimumPixels(host);
    for (const UiRenderer::DrawnText& text : renderer.DrawnLabels()) {
        if (text.pixels + 0.05f < minimum)
            report.smallTexts.push_back(PathOf(*text.object) + ": \"" + text.text + "\" at " + Pixels(text.pixels));
    }
    WalkActiveObjects(host, [&](GameObject& o) {
        const auto* selectable = o.GetComponent<ui::Selectable>();
        if (!selectable || !selectable->IsActiveAndEnabled() || !o.GetComponent<ui::RectTransform>() || !CanvasOf(o)) return false;
        // The ad's own controls lie over the app by design.
        if (CanvasOf(o)->CoversWholeScreen()) return false;
        const std::string cover = CoverOf(host, o, banner);
        if (!cover.empty()) report.coveredControls.push_back(PathOf(o) + ": under " + cover);
        return false;
    });
    // Each picture once, however often it is drawn.
    const std::set<std::string>& names = renderer.PicturesDrawnWithoutArt();
    report.picturesWithoutArt.assign(names.begin(), names.end());
    return report;
}

std::size_t LayoutReport::Total() const {
    return overflowingTexts.size() + smallTexts.size() + coveredControls.size() + picturesWithoutArt.size();
}

std::string LayoutReport::Text() const {
    std::string out;
    const auto section = [&](const char* title, const std::vector<std::string>& lines) {
        out += std::string(title) + ": " + std::to_string(lines.size()) + "\n";
        for (const std::string& line : lines) out += "    " + line + "\n";
    };
    section("texts overflowing their box", overflowingTexts);
    section("texts below the minimum size", smallTexts);
    section("controls covered", coveredControls);
    section("pictures drawn without art", picturesWithoutArt);
    return out;
}

}  // namespace desktop
