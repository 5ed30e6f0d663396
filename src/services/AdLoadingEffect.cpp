/*
 * Counts real time down and turns the picture one step when the timer falls below zero. At 30
 * degrees a step, a full turn takes 12 steps.
 */
#include "services/AdLoadingEffect.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void AdLoadingEffect::Update() {
    rotateTimer -= platform::Time::UnscaledDeltaTime();
    if (rotateTimer >= 0.0f) return;
    // Starts a full step again and drops the overshoot, so a frame of 0.2 s still gives one turn,
    // not four.
    rotateTimer = StepSeconds;
    if (!loadingImage) return;
    platform::Transform& transform = loadingImage->GetTransform();
    platform::Vector3 euler = transform.LocalEulerAngles();
    euler.z += angle;
    transform.SetLocalEulerAngles(euler);
}
