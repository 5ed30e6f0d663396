#pragma once

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Vector.h"

// Fits the viewport of the line-call inset camera to a fixed design aspect within the screen,
// centred, at a share of the screen and with offsets set in the scene.
class WipeCamera : public platform::Component {
public:
    platform::Handle<platform::Camera> camera;
    float width = 9.0f;   // design aspect
    float height = 16.0f;
    float defaultWidth = 1.0f;   // the viewport's size in screen fractions
    float defaultHeight = 1.0f;
    float differenceX = 0.0f;    // offsets in screen fractions
    float differenceY = 0.0f;
    platform::Vector2 changeAspect;  // the last width and height factors

    void AspectSet();

protected:
    void OnEnable() override { AspectSet(); }
};
