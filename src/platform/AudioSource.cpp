/*
 * Keeps the playing time of one main clip and up to MaxOneShots one-shots, and writes starts and
 * stops to the host's audio journal. Play and PlayOneShot wake the source, AdvanceModel counts the
 * time down, and the source rests again once both kinds have ended.
 */
#include "platform/AudioSource.h"

#include "platform/AudioJournal.h"
#include "platform/GameObject.h"
#include "platform/Host.h"

namespace platform {

// A silent source rests; playing wakes it, and it rests again once nothing sounds.
AudioSource::AudioSource() { SetResting(true); }

// Settings are copied, playback is not: the copy starts silent and resting even when the other is
// playing.
AudioSource::AudioSource(const AudioSource& other)
    : FrameModel(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      mute_(other.mute_),
      pitch_(other.pitch_),
      playOnAwake_(other.playOnAwake_) {
    SetResting(true);
}

void AudioSource::Play() {
    if (!clip_ || !IsActiveAndEnabled()) return;
    playing_ = true;
    time_ = 0.0f;
    SetResting(false);
    GetGameObject().GetHost().Audio().Record(AudioEventKind::Play, this, clip_->name, volume_);
}

void AudioSource::Stop() {
    oneShotCount_ = 0;
    SetResting(true);
    if (!playing_) return;
    playing_ = false;
    time_ = 0.0f;
    GetGameObject().GetHost().Audio().Record(AudioEventKind::Stop, this, clip_ ? clip_->name : std::string(), volume_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    // When all slots are taken the one-shot is still journaled, but its length is not tracked.
    if (oneShotCount_ < MaxOneShots) oneShotLeft_[static_cast<std::size_t>(oneShotCount_++)] = clip->length;
    SetResting(false);
    GetGameObject().GetHost().Audio().Record(AudioEventKind::OneShot, this, clip->name, volume_ * volumeScale);
}

void AudioSource::AdvanceModel(float, float realDt) {
    // A pitch of zero or below stops the clock, so nothing ends by itself.
    const float dt = realDt * (pitch_ > 0.0f ? pitch_ : 0.0f);
    for (int i = 0; i < oneShotCount_;) {
        float& left = oneShotLeft_[static_cast<std::size_t>(i)];
        left -= dt;
        if (left <= 0.0f) {
            // The last entry fills the freed slot and i stays, so the moved entry is counted down
            // in this pass too.
            left = oneShotLeft_[static_cast<std::size_t>(--oneShotCount_)];
        } else {
            ++i;
        }
    }
    if (playing_ && clip_) {
        time_ += dt;
        if (time_ >= clip_->length) {
            // A looping clip of zero length ends here instead, since subtracting 0 would never
            // finish. Otherwise 4.5 seconds in a 2-second clip wraps to 0.5.
            if (loop_ && clip_->length > 0.0f) {
                while (time_ >= clip_->length) time_ -= clip_->length;
            } else {
                playing_ = false;
                time_ = 0.0f;
            }
        }
    }
    if (!playing_ && oneShotCount_ == 0) SetResting(true);
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace platform
