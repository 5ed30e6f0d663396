#pragma once

#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Vector.h"

namespace platform::ui {

// The rectangle of a UI object. Its anchored position is the object's local position (x, y)
// relative to the parent rectangle's pivot; size and pivot (0..1 inside the rectangle) are its
// own. A stretched rectangle fills its parent's (the screen, for the canvas root). Screen
// rectangles are in pixels from the bottom left, through the canvas's scale factor.
class RectTransform : public CopyableComponent<RectTransform> {
public:
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const { return size_; }
    void SetSizeDelta(Vector2 size) { size_ = size; }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch) { stretch_ = stretch; }

    // Width and height in the canvas's units (the parent's, when stretched).
    Vector2 Size() const;
    Rect ScreenRect() const;
    // The point of the pivot on the screen.
    Vector2 ScreenPivot() const;

private:
    Vector2 size_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
    bool stretch_ = false;
};

}  // namespace platform::ui
