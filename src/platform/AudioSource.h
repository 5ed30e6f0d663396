#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/FrameModel.h"

namespace platform {

// A sound asset: its name and length in seconds (the sound pool's entries).
struct AudioClip {
    std::string name;
    float length = 0.0f;
};

// A sound player on a scene object. Playback runs on real time (the time scale does not slow
// sound): a clip that does not loop stops by itself at its end. One-shots play over the main
// clip and do not change it. Play, stop and one-shots are written to the host's audio journal
// for the sound device. Switching the object off stops it.
class AudioSource : public FrameModel {
public:
    static constexpr int MaxOneShots = 16;

    AudioSource();
    AudioSource(const AudioSource& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AudioSource>(*this); }

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float Volume() const { return volume_; }
    void SetVolume(float volume) { volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume); }
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // From the start of the clip; nothing without a clip or when not active and enabled.
    void Play();
    void Stop();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    bool IsPlaying() const { return playing_; }
    // Seconds into the main clip.
    float Time() const { return time_; }
    int OneShotsPlaying() const { return oneShotCount_; }

    void AdvanceModel(float gameDt, float realDt) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    float pitch_ = 1.0f;
    bool playOnAwake_ = false;
    bool playing_ = false;
    float time_ = 0.0f;
    std::array<float, MaxOneShots> oneShotLeft_{};
    int oneShotCount_ = 0;
};

}  // namespace platform
