/*
 * Converts points between world, viewport and screen space for orthographic and perspective
 * cameras. Viewport coordinates run from 0 to 1 across the camera's rectangle, screen coordinates
 * are pixels, and z stays the depth along the camera's view throughout. Screen conversions go
 * through the viewport ones, which scale by half the visible height and width at that depth.
 */
#include "platform/Camera.h"

#include <cmath>
#include <numbers>

#include "platform/GameObject.h"
#include "platform/Host.h"

namespace platform {

Camera* Camera::Main() {
    GameObject* tagged = GameObject::FindWithTag("MainCamera");
    Camera* c = tagged ? tagged->GetComponent<Camera>() : nullptr;
    // A tagged camera that is switched off counts as none, so callers must expect null.
    return c && c->IsActiveAndEnabled() ? c : nullptr;
}

Rect Camera::PixelRect() const {
    const Host& host = GetGameObject().GetHost();
    float w = static_cast<float>(host.ScreenWidth());
    float h = static_cast<float>(host.ScreenHeight());
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = GetTransform().InverseTransformDirection(world - GetTransform().Position());
    // Dividing by 360 halves the angle and turns degrees into radians: at 90 degrees the tangent
    // is 1, so at depth 10 the half height is 10.
    float halfH = orthographic_ ? orthographicSize_
                                : std::tan(fieldOfView_ * std::numbers::pi_v<float> / 360.0f) * local.z;
    float halfW = halfH * Aspect();
    // In perspective the view shrinks to a point at depth 0; the centre is answered rather than
    // dividing by zero.
    if (halfH == 0.0f || halfW == 0.0f) return {0.5f, 0.5f, local.z};
    return {0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    Rect r = PixelRect();
    // On an 800-pixel-wide screen, a camera covering the right half has x 400 and width 400, so
    // viewport x 0.5 lands on pixel 600.
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToCamera(Vector3 viewport) const {
    float halfH = orthographic_ ? orthographicSize_
                                : std::tan(fieldOfView_ * std::numbers::pi_v<float> / 360.0f) * viewport.z;
    float halfW = halfH * Aspect();
    return {(viewport.x - 0.5f) * 2.0f * halfW, (viewport.y - 0.5f) * 2.0f * halfH, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return GetTransform().Position() + GetTransform().TransformDirection(ViewportToCamera(viewport));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = PixelRect();
    // An empty rectangle has no position to measure, so its centre is taken.
    float vx = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.5f;
    float vy = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.5f;
    return ViewportToWorldPoint({vx, vy, screen.z});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // The ray starts on the near plane. Orthographic rays all run along the camera's forward
    // direction, perspective ones away from its position.
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, near_});
    if (orthographic_) return {nearPoint, GetTransform().Forward()};
    return {nearPoint, (nearPoint - GetTransform().Position()).Normalized()};
}

}  // namespace platform
