/*
 * Works out where a UI object sits on the screen and how large it is. A stretched rectangle passes
 * the question to its parent rectangle; on a canvas object, or without a parent rectangle, it
 * takes the whole area instead. Other rectangles use their own size, pivot and scale. ScreenRect
 * starts from ScreenPivot, and both apply the canvas's scale factor when there is a canvas.
 */
#include "platform/ui/RectTransform.h"

#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {
namespace {

// The area the object's canvas lays out in (the host's safe area for the app's canvases).
Rect FullScreen(const GameObject& object) {
    if (const Canvas* canvas = object.GetComponentInParent<Canvas>()) return canvas->Area();
    return object.GetHost().SafeArea();
}

const RectTransform* ParentRect(const GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

Vector2 RectTransform::AnchoredPosition() const { return GetTransform().LocalPosition().XY(); }

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Vector3 p = GetTransform().LocalPosition();
    // Depth is written back unchanged, since only x and y belong to the anchored position.
    GetTransform().SetLocalPosition({position.x, position.y, p.z});
}

Vector2 RectTransform::Size() const {
    if (!stretch_) return size_;
    const GameObject& object = GetGameObject();
    const RectTransform* parent = ParentRect(object);
    if (parent && !object.GetComponent<Canvas>()) return parent->Size();
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    Rect screen = FullScreen(object);
    // The area is in pixels, so dividing gives canvas units: 1920 pixels at factor 2 are 960
    // units.
    return {screen.width / scale, screen.height / scale};
}

Vector2 RectTransform::ScreenPivot() const {
    const GameObject& object = GetGameObject();
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    Vector3 world = GetTransform().Position();
    if (!canvas) return world.XY();
    Rect screen = FullScreen(object);
    Vector3 origin = canvas->GetTransform().Position();
    // An offset of 10 units from the canvas at factor 2 lands 20 pixels from the area's centre.
    return screen.Center() + (world - origin).XY() * canvas->ScaleFactor();
}

Rect RectTransform::ScreenRect() const {
    const GameObject& object = GetGameObject();
    if (stretch_) {
        const RectTransform* parent = ParentRect(object);
        if (parent && !object.GetComponent<Canvas>()) return parent->ScreenRect();
        return FullScreen(object);
    }
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    Vector3 lossy = GetTransform().LossyScale();
    if (canvas) {
        Vector3 canvasScale = canvas->GetTransform().LossyScale();
        // Takes the canvas's own scale out, because the factor below already brings units to
        // pixels. A zero canvas scale gives a zero size instead of a division by zero.
        lossy = {canvasScale.x != 0.0f ? lossy.x / canvasScale.x : 0.0f,
                 canvasScale.y != 0.0f ? lossy.y / canvasScale.y : 0.0f, 1.0f};
    }
    float w = size_.x * lossy.x * scale;
    float h = size_.y * lossy.y * scale;
    Vector2 pivotPoint = ScreenPivot();
    // A negative scale mirrors the rectangle; keep its width and height positive.
    float x = pivotPoint.x - pivot_.x * w;
    float y = pivotPoint.y - pivot_.y * h;
    // With pivot 0.5 at 300 and w = -100, x starts at 350 and becomes 250 with width 100.
    if (w < 0.0f) {
        x += w;
        w = -w;
    }
    if (h < 0.0f) {
        y += h;
        h = -h;
    }
    return {x, y, w, h};
}

}  // namespace platform::ui
