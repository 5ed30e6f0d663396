/*
 * Moves a cover's alpha between 0 and 1 for the runner, which calls a start operation once, then
 * repeats each fade operation frame by frame until it returns true, and calls LoadEnd last.
 * Subclasses supply only the place the alpha is read from and written to.
 */
#include "data/SceneChangeEffectCover.h"

#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace SceneChangeEffect {

void Cover::ShowKept(float alpha) {
    platform::GameObject& object = GetGameObject();
    object.SetActive(true);
    platform::Object::DontDestroyOnLoad(&object);
    WriteAlpha(alpha);
}

void Cover::LoadFirst() { ShowKept(1.0f); }

void Cover::LoadStart() { ShowKept(0.0f); }

bool Cover::SpeedUsable() const {
    if (speed > 0.0f && std::isfinite(speed)) return true;
    platform::Log::Error("Scene change cover '" + GetGameObject().Name() + "' has a fade step of " +
                         std::to_string(speed) + "; it finishes at once");
    return false;
}

// With a step of 0.4 from alpha 0 the calls reach 0.4, 0.8 and 1.2; the last is written as exactly
// 1 and ends the phase.
bool Cover::LoadEffectOut() {
    const float alpha = SpeedUsable() ? ReadAlpha() + speed : 1.0f;
    if (alpha >= 1.0f) {
        WriteAlpha(1.0f);
        return true;
    }
    WriteAlpha(alpha);
    return false;
}

bool Cover::LoadEffectIdle() { return true; }

bool Cover::LoadEffectIn() {
    const float alpha = SpeedUsable() ? ReadAlpha() - speed : 0.0f;
    if (alpha <= 0.0f) {
        WriteAlpha(0.0f);
        return true;
    }
    WriteAlpha(alpha);
    return false;
}

void Cover::LoadEnd() {
    platform::GameObject& object = GetGameObject();
    object.SetActive(false);
    platform::Object::Destroy(&object);
}

}  // namespace SceneChangeEffect
