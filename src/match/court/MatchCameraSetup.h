#pragma once

#include "platform/Vector.h"

namespace platform {
class Camera;
class Transform;
}  // namespace platform

// The match scene's two cameras for the rackets.
//
// The interface camera is orthographic with a fixed size, so a swipe is measured in its world
// units whatever the screen's pixels: the screen is always 2 x kInterfaceOrthographicSize = 10
// units high (a 1080 x 1920 phone: 192 pixels a unit). The swipe thresholds are set in these
// units: a swipe of less than 0.5 (a tenth of half the screen) counts as flat, and a flick of a
// quarter of the screen's height in 0.1 s reaches the full depth. The camera stands 10 units
// before the interface plane, so no point under the finger is the zero vector (which the aim
// reads as "no swipe yet").
//
// The main camera is the player's camera rig: it looks from behind side 1 towards +z, 2 m
// behind the player's home, tilted down at the court; reach is measured 2 m ahead of it. It
// stands low enough that the idle racket, which rests 1.5 below it, sinks under the 0.5 at
// which it hides, and the 10 degree tilt keeps a shuttle at hitting height 2 m ahead on screen
// together with the far back line.
class MatchCameraSetup {
public:
    MatchCameraSetup() = delete;

    static constexpr float kInterfaceOrthographicSize = 5.0f;
    static constexpr platform::Vector3 kInterfaceCameraPosition{0.0f, 0.0f, -10.0f};
    static constexpr float kInterfaceCameraDepth = 1.0f;

    static constexpr float kMainCameraHeight = 1.9f;
    static constexpr float kMainCameraPitch = 10.0f;  // degrees down
    static constexpr float kMainCameraFieldOfView = 60.0f;

    // An object "InterfaceCamera" with its camera, under parent when given.
    static platform::Camera* CreateInterfaceCamera(platform::Transform* parent = nullptr);
    // An object "MainCamera" (tagged so) with its camera at the player's camera home: the
    // player's home position plus the camera offset, at the rig's height.
    static platform::Camera* CreateMainCamera(platform::Vector3 playerHome, platform::Vector3 cameraFix,
                                              platform::Transform* parent = nullptr);
};
