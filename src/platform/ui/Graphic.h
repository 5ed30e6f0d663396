#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Rect.h"

namespace platform::ui {

class Canvas;
class RectTransform;

// Something drawn on a canvas: the base of labels and pictures, and what pointer presses hit.
// A graphic takes presses when it is a raycast target, active and enabled, under a canvas,
// not under a group that lets presses through, and the press falls inside its rectangle.
class Graphic : public Component {
public:
    Graphic();
    Graphic(const Graphic& other);
    ~Graphic() override;

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // Null when the object has no rectangle or no canvas above it.
    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    bool Hits(Vector2 screenPoint) const;
    // Vertices this graphic draws (a graphic that only catches presses draws none).
    virtual int VertexCount() const { return 4; }

private:
    Host* host_ = nullptr;
    Color color_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace platform::ui
