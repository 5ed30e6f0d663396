/*
 * Tracks whether an effect plays by adding up game time.
 */
#include "platform/ParticleSwitch.h"

namespace platform {

// Copies the settings only; the copy starts stopped at time zero.
ParticleSwitch::ParticleSwitch(const ParticleSwitch& other)
    : FrameModel(other), loop_(other.loop_), duration_(other.duration_), playOnAwake_(other.playOnAwake_) {}

void ParticleSwitch::Play() {
    playing_ = true;
    time_ = 0.0f;
}

void ParticleSwitch::AdvanceModel(float gameDt, float) {
    if (!playing_) return;
    time_ += gameDt;
    if (!loop_ && time_ >= duration_) playing_ = false;
}

}  // namespace platform
