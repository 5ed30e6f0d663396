#pragma once

#include "data/ISceneLoadEvent.h"
#include "platform/Component.h"

namespace SceneChangeEffect {

// What both fade covers share: an alpha that grows or shrinks by `speed` once per frame (not
// by frame time, so a cover with step s takes ceiling(1 / s) frames each way whatever the
// frame rate or time scale). The cover lives for one change: LoadFirst or LoadStart keep it
// across the scene load, LoadEnd destroys it.
class Cover : public platform::Component, public ISceneLoadEvent {
public:
    // Alpha step per frame. A cover whose step is not positive would never finish, so it
    // finishes at once (with a log line) instead.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    void LoadFirst() override;
    void LoadStart() override;
    bool LoadEffectOut() override;
    bool LoadEffectIdle() override;
    bool LoadEffectIn() override;
    void LoadEnd() override;

protected:
    Cover() = default;
    Cover(const Cover&) = default;

    // The alpha last written to the cover's picture or group.
    virtual float ReadAlpha() const = 0;
    virtual void WriteAlpha(float alpha) = 0;

    float speed = 0.001f;

private:
    void ShowKept(float alpha);
    bool SpeedUsable() const;
};

}  // namespace SceneChangeEffect
