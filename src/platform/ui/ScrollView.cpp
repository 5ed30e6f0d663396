/*
 * Scrolls a content rectangle behind a viewport by changing the content's anchored position.
 * Positions are measured from the two screen rectangles each time rather than stored, so a move by
 * other code is picked up on the next read. Dragging moves the content freely, and LateUpdate then
 * pulls a clamped view back into range, while ScrollBy limits its own movement at once. Axis 0 is
 * horizontal and axis 1 vertical throughout.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {
namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Length(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

float PixelsPerUnit(const RectTransform& content) {
    const Canvas* canvas = content.GetGameObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

}  // namespace

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

float ScrollView::NormalizedOnAxis(int axis) const {
    RectTransform* content = Content();
    RectTransform* view = Viewport();
    if (!content || !view) return 0.0f;
    Rect c = content->ScreenRect();
    Rect v = view->ScreenRect();
    float hidden = Length(c, axis) - Length(v, axis);
    // Content that fits has no hidden length to divide by, so the answer is just one end or the
    // other.
    if (hidden <= 0.0f) return Min(v, axis) > Min(c, axis) ? 1.0f : 0.0f;
    // Content from -50 with length 300 behind a view from 0 with length 100 hides 200, which gives
    // 50 / 200 = 0.25.
    return (Min(v, axis) - Min(c, axis)) / hidden;
}

void ScrollView::SetNormalizedOnAxis(int axis, float value) {
    RectTransform* content = Content();
    RectTransform* view = Viewport();
    if (!content || !view) return;
    Rect c = content->ScreenRect();
    Rect v = view->ScreenRect();
    float hidden = Length(c, axis) - Length(v, axis);
    // The value is not clamped here, so callers can place the content past an end. Content that
    // fits is lined up with the view's lower edge whatever the value.
    float wantedMin = Min(v, axis) - value * (hidden > 0.0f ? hidden : 0.0f);
    // Rectangles are in pixels but the anchored position is in canvas units.
    float deltaUnits = (wantedMin - Min(c, axis)) / PixelsPerUnit(*content);
    Vector2 p = content->AnchoredPosition();
    if (axis == 0) {
        p.x += deltaUnits;
    } else {
        p.y += deltaUnits;
    }
    content->SetAnchoredPosition(p);
}

void ScrollView::SetNormalizedPosition(Vector2 value) {
    SetNormalizedOnAxis(0, value.x);
    SetNormalizedOnAxis(1, value.y);
}

void ScrollView::OnBeginDrag(const PointerEventData&) { velocity_ = {}; }

void ScrollView::OnDrag(const PointerEventData& data) {
    RectTransform* content = Content();
    if (!content) return;
    Vector2 p = content->AnchoredPosition();
    float scale = PixelsPerUnit(*content);
    if (horizontal_) p.x += Axis(data.delta, 0) / scale;
    if (vertical_) p.y += Axis(data.delta, 1) / scale;
    content->SetAnchoredPosition(p);
}

void ScrollView::ScrollBy(Vector2 screenDelta) {
    RectTransform* content = Content();
    RectTransform* view = Viewport();
    if (!content || !view) return;
    const bool restricted = movement_ != MovementType::Unrestricted;
    // On an axis where the content fits the view there is nothing to scroll.
    bool moves[2];
    for (int axis = 0; axis < 2; ++axis) {
        const bool enabled = axis == 0 ? horizontal_ : vertical_;
        moves[axis] = enabled && (!restricted || Length(content->ScreenRect(), axis) > Length(view->ScreenRect(), axis));
    }
    // Must be read before the move, because it sets how far past an end the content may stay.
    const float before[2] = {NormalizedOnAxis(0), NormalizedOnAxis(1)};
    Vector2 p = content->AnchoredPosition();
    const float scale = PixelsPerUnit(*content);
    if (moves[0]) p.x += screenDelta.x / scale;
    if (moves[1]) p.y += screenDelta.y / scale;
    content->SetAnchoredPosition(p);
    if (!restricted) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis]) continue;
        // Never past an end, and never pulled back further than it already was.
        const float lo = std::min(0.0f, before[axis]);
        // If the view already stood at 1.2, the limit is 1.2 and not 1, so scrolling does not snap
        // it back.
        const float hi = std::max(1.0f, before[axis]);
        const float n = NormalizedOnAxis(axis);
        if (n < lo || n > hi) SetNormalizedOnAxis(axis, std::clamp(n, lo, hi));
    }
}

void ScrollView::OnEndDrag(const PointerEventData&) { velocity_ = {}; }

void ScrollView::LateUpdate() {
    if (movement_ != MovementType::Clamped) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal_ : !vertical_) continue;
        float n = NormalizedOnAxis(axis);
        // Writes only when out of range, so content at rest is not moved.
        if (n < 0.0f || n > 1.0f) SetNormalizedOnAxis(axis, std::clamp(n, 0.0f, 1.0f));
    }
}

}  // namespace platform::ui
