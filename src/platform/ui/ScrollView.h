#pragma once

#include "platform/Object.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

// A scrolling list: a content rectangle moved behind a viewport. The normalised position on an
// axis is 0 with the content's left (bottom) edge at the viewport's and 1 with its right (top)
// edge at the viewport's. Dragging moves the content on the enabled axes; a clamped view keeps
// its normalised positions inside 0..1 after every frame.
class ScrollView : public CopyableComponent<ScrollView>, public DragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The view's own rectangle when no viewport is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType Movement() const { return movement_; }
    void SetMovement(MovementType movement) { movement_ = movement; }

    float HorizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(0, value); }
    float VerticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(1, value); }
    Vector2 NormalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
    void SetNormalizedPosition(Vector2 value);
    Vector2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // Moves the content by a screen distance on the enabled axes, as a wheel or a key does: a
    // view that is not unrestricted stops at the content's ends.
    void ScrollBy(Vector2 screenDelta);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void LateUpdate() override;

private:
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    Vector2 velocity_;
};

}  // namespace platform::ui
