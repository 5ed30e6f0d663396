#pragma once

#include <memory>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Rect.h"
#include "platform/Vector.h"

namespace platform {

// A view of the world from its object's transform, looking along the object's forward (+z)
// with its up as up. The viewport is a part of the screen in 0..1; screen points are pixels
// from the bottom left, with z the distance in front of the camera.
class Camera : public CopyableComponent<Camera> {
public:
    // The first active and enabled camera on an object tagged "MainCamera", or null.
    static Camera* Main();

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    // Vertical field of view in degrees.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Half the viewport's height in world units.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }
    Rect ViewportRect() const { return viewport_; }
    void SetViewportRect(Rect viewport) { viewport_ = viewport; }
    // Cameras with a higher depth draw later (over the others).
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }

    Rect PixelRect() const;
    float Aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector3 screen) const;

private:
    Vector3 ViewportToCamera(Vector3 viewport) const;
    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Rect viewport_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
    Color background_ = Color::Black();
};

}  // namespace platform
