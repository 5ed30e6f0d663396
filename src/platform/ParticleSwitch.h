#pragma once

#include <memory>

#include "platform/FrameModel.h"

namespace platform {

// A particle effect as the game switches it: playing or not. A looping effect plays until
// stopped; another stops by itself after its duration of game time. One that plays on awake
// starts each time its object is switched on; switching the object off stops it.
class ParticleSwitch : public FrameModel {
public:
    ParticleSwitch() = default;
    ParticleSwitch(const ParticleSwitch& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleSwitch>(*this); }

    void Play();
    void Stop() { playing_ = false; }
    // Stops and removes the particles already out.
    void Clear() {
        playing_ = false;
        time_ = 0.0f;
    }
    bool IsPlaying() const { return playing_; }
    float Time() const { return time_; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    void AdvanceModel(float gameDt, float realDt) override;

protected:
    void OnEnable() override {
        if (playOnAwake_) Play();
    }
    void OnDisable() override { Clear(); }

private:
    bool playing_ = false;
    float time_ = 0.0f;
    bool loop_ = true;
    float duration_ = 1.0f;
    bool playOnAwake_ = true;
};

}  // namespace platform
