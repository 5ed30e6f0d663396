/*
 * Draws a ribbon along the pointer's path by turning each new screen position into a world point
 * at a fixed depth before the camera. Dress builds the object and its line once; LateUpdate then
 * gathers points while the pointer is held and hands the line its first count_ points.
 */
#include "match/look/SwipePathLook.h"

#include "match/look/CourtLook.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/LineDisplay.h"

SwipePathLook* SwipePathLook::Dress(platform::Camera& camera) {
    platform::GameObject* object = platform::GameObject::Create("SwipePath");
    auto* look = object->AddComponent<SwipePathLook>();
    look->camera = &camera;
    look->line = object->AddComponent<platform::LineDisplay>();
    look->line->SetUseWorldSpace(true);
    // The newest point is the first: wide and bright at the finger, thin and clear at the tail.
    look->line->SetWidths(0.014f, 0.003f);
    look->line->SetColors({1.0f, 1.0f, 1.0f, 0.85f}, {0.6f, 0.9f, 1.0f, 0.0f});
    look->line->SetPositionCount(0);
    return look;
}

void SwipePathLook::LateUpdate() {
    platform::Host* host = platform::Host::Current();
    if (!host || !camera || !line) return;
    const platform::InputState& input = host->GetInput();
    if (!input.PointerHeld()) {
        count_ = 0;
    } else {
        const platform::Vector2 p = input.PointerPosition();
        const platform::Vector3 at = camera->ScreenToWorldPoint({p.x, p.y, kDistance});
        // The distance is squared, so 1e-8 means a step of 0.0001 m: a finger held still adds no
        // copies that would crowd out the path.
        if (count_ == 0 || (at - points_[0]).SqrMagnitude() > 1e-8f) {
            count_ = CourtLook::PushNewest(points_, count_, at);
        }
    }
    line->SetPositions({points_.data(), static_cast<std::size_t>(count_)});
}
