#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Object.h"

struct Mix_Chunk;

namespace platform {
class AudioSource;
class Host;
}  // namespace platform

namespace desktop {

// Plays the host's audio journal on the sound device with SDL2_mixer, after each Step. Each
// audio source that plays gets a mixer channel of its own (Play restarts it, Stop halts it, a
// looping source loops); its volume and mute are followed every frame, and its channel stops
// when the source is destroyed. One-shots play on a shared pool of channels at the volume they
// were given. Clips are read from <folder>/<clip>.wav on first use; a missing file is logged
// once and that clip stays silent. Without a sound device the game runs silent.
class DesktopAudio {
public:
    explicit DesktopAudio(std::string soundFolder);
    ~DesktopAudio();
    DesktopAudio(const DesktopAudio&) = delete;
    DesktopAudio& operator=(const DesktopAudio&) = delete;

    // Opens the device; false (with a log line) when there is none.
    bool Open();
    bool IsOpen() const { return open_; }
    // Holds every channel where it is (the app in the background) or lets them go on.
    void SetPaused(bool paused);
    // The journal's events not played yet onto the device: after each Step, and after input
    // that was handed to the game between frames.
    void Play(platform::Host& host);

    // What the device is doing (tests).
    // Sources are compared by address only, so a destroyed one may be asked about.
    bool IsPlaying(const platform::AudioSource* source) const;
    int OneShotsPlaying() const;
    // The volume 0..128 of the source's channel, -1 without one.
    int ChannelVolume(const platform::AudioSource* source) const;

private:
    struct Voice {
        platform::Handle<const platform::AudioSource> source;
        int channel;
    };

    Mix_Chunk* Chunk(const std::string& clip);
    Voice* VoiceOf(const platform::AudioSource* source);
    Voice* NewVoice(const platform::AudioSource& source);
    void Follow();

    std::string folder_;
    bool open_ = false;
    bool paused_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> reported_;
    std::vector<Voice> voices_;
    std::vector<int> freeChannels_;
    std::int64_t journalFrame_ = -1;
    std::size_t consumed_ = 0;
};

}  // namespace desktop
