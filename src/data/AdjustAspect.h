#pragma once

#include <optional>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Rect.h"
#include "platform/Vector.h"

// The letterbox: the game is laid out for a 9:16 portrait screen, and a camera with this
// component draws into the largest centred rectangle of the target aspect that fits the
// device's screen, leaving bars at the sides or at the top and bottom.
class AdjustAspect : public platform::CopyableComponent<AdjustAspect> {
public:
    static constexpr float Width = 9.0f;
    static constexpr float Height = 16.0f;

    AdjustAspect() = default;
    // A copy adjusts the camera of its own object unless given another.
    AdjustAspect(const AdjustAspect& other) : CopyableComponent(other), width(other.width), height(other.height) {}

    platform::Camera* Target() const { return target.Get(); }
    void SetTarget(platform::Camera* camera) { target = camera; }
    float GetWidth() const { return width; }
    void SetWidth(float value) { width = value; }
    float GetHeight() const { return height; }
    void SetHeight(float value) { height = value; }

    // Adjusts the target camera (its own when none is set) to width:height.
    void Reset();

    static void Adjust(platform::Camera* camera, float w, float h);
    static void Adjust(platform::Camera* camera) { Adjust(camera, Width, Height); }
    static void Adjust(platform::GameObject* object) { Adjust(object, Width, Height); }
    static void Adjust(platform::GameObject* object, float w, float h);

    // The viewport for a w:h target on a screen of screenWidth × screenHeight pixels; none when
    // a size is not positive (the camera then keeps its viewport).
    static std::optional<platform::Rect> Viewport(float w, float h, float screenWidth, float screenHeight);

protected:
    void OnEnable() override { Reset(); }

private:
    platform::Handle<platform::Camera> target;
    float width = Width;
    float height = Height;
    platform::Vector2 oldScreenSize;
};
