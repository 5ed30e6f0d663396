#pragma once

#include "platform/Component.h"

namespace platform {
class GameObject;
}

// Turns a loading picture in steps: every 0.05 s of real time by `angle` degrees about the
// viewing axis, while it is enabled.
class AdLoadingEffect : public platform::Component {
public:
    static constexpr float StepSeconds = 0.05f;

    platform::GameObject* loadingImage = nullptr;
    float rotateTimer = 0.0f;
    float angle = 30.0f;

protected:
    void Update() override;
};
