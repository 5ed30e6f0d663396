#pragma once

#include <string>
#include <vector>

namespace platform {

class AudioSource;

enum class AudioEventKind { Play, Stop, OneShot };

struct AudioEvent {
    AudioEventKind kind;
    const AudioSource* source;
    std::string clip;
    float volume;
};

// What the audio sources started and stopped during the last frame, in order: the desktop
// host plays it on the sound device after each Step, tests read it. Cleared as each frame starts.
class AudioJournal {
public:
    AudioJournal() { events_.reserve(64); }
    void BeginFrame() { events_.clear(); }
    void Record(AudioEventKind kind, const AudioSource* source, const std::string& clip, float volume) {
        events_.push_back({kind, source, clip, volume});
    }
    const std::vector<AudioEvent>& Events() const { return events_; }

private:
    std::vector<AudioEvent> events_;
};

}  // namespace platform
