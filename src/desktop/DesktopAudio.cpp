#include "desktop/DesktopAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "desktop/SceneWalk.h"
#include "platform/AudioJournal.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace desktop {
namespace {

// The sound player keeps one source per effect clip (about 35) besides the music, so there
// is a channel for each of them and a pool for overlapping one-shots.
constexpr int SourceChannels = 64;
constexpr int OneShotChannels = 16;
constexpr int OneShotGroup = 1;

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Clip names come from the game's sound pool; one that could leave the sound folder is refused.
bool SafeClipName(const std::string& clip) {
    return !clip.empty() && clip.find('/') == std::string::npos && clip.find('\\') == std::string::npos &&
           clip.find("..") == std::string::npos;
}

// ALSA's library prints its own complaints to the terminal when it finds no sound card, line
// after line, before SDL's answer reaches the game; the game's one "runs silent" line says it.
// SDL loads the library at run time, so its error hook is set the same way: a library that is
// not there has nothing to say.
void QuietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaMessages() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    // Kept loaded: the hook must outlive every later use of the library by SDL.
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsaErrors);
}

}  // namespace

DesktopAudio::DesktopAudio(std::string soundFolder) : folder_(std::move(soundFolder)) {}

DesktopAudio::~DesktopAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool DesktopAudio::Open() {
    if (open_) return true;
    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platform::Log::Error(std::string("DesktopAudio: no sound (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        platform::Log::Error(std::string("DesktopAudio: the sound device does not open (") + Mix_GetError() + "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(SourceChannels + OneShotChannels);
    Mix_GroupChannels(SourceChannels, SourceChannels + OneShotChannels - 1, OneShotGroup);
    for (int c = SourceChannels - 1; c >= 0; --c) freeChannels_.push_back(c);
    open_ = true;
    platform::Log::Info(std::string("DesktopAudio: ") + SDL_GetCurrentAudioDriver() + " sound, clips from " + folder_);
    return true;
}

void DesktopAudio::SetPaused(bool paused) {
    if (!open_ || paused == paused_) return;
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

Mix_Chunk* DesktopAudio::Chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (!SafeClipName(clip)) {
        platform::Log::Error("DesktopAudio: '" + clip + "' is not a clip name; it stays silent");
    } else {
        const std::string path = folder_ + "/" + clip + ".wav";
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) platform::Log::Error("DesktopAudio: no sound file " + path + " (" + Mix_GetError() + "); the clip stays silent");
    }
    chunks_[clip] = chunk;
    return chunk;
}

DesktopAudio::Voice* DesktopAudio::VoiceOf(const platform::AudioSource* source) {
    for (Voice& v : voices_) {
        if (v.source.Get() == source) return &v;
    }
    return nullptr;
}

DesktopAudio::Voice* DesktopAudio::NewVoice(const platform::AudioSource& source) {
    if (freeChannels_.empty()) {
        if (reported_.insert("channels").second) {
            platform::Log::Error("DesktopAudio: more than " + std::to_string(SourceChannels) + " sound sources play; the rest stay silent");
        }
        return nullptr;
    }
    voices_.push_back({&source, freeChannels_.back()});
    freeChannels_.pop_back();
    return &voices_.back();
}

void DesktopAudio::Play(platform::Host& host) {
    if (!open_) return;
    const auto& events = host.Audio().Events();
    // The journal is emptied as each frame starts; between two frames it only grows (the
    // desktop input's presses may play sounds before the frame), so each event plays once.
    if (platform::Time::FrameCount() != journalFrame_) {
        journalFrame_ = platform::Time::FrameCount();
        consumed_ = 0;
    }
    if (consumed_ > events.size()) consumed_ = 0;
    if (consumed_ < events.size()) {
        // The journal names its sources by address; only ones still in the scene are touched
        // (a source destroyed later in the frame has nothing left to play).
        std::unordered_set<const platform::AudioSource*> live;
        std::vector<platform::AudioSource*> found;
        WalkActiveObjects(host, [&](platform::GameObject& o) {
            found.clear();
            o.GetComponents(found);
            live.insert(found.begin(), found.end());
            return false;
        });
        for (std::size_t i = consumed_; i < events.size(); ++i) {
            const platform::AudioEvent& e = events[i];
            if (e.kind == platform::AudioEventKind::Stop) {
                if (Voice* v = VoiceOf(e.source)) Mix_HaltChannel(v->channel);
                continue;
            }
            if (!live.contains(e.source)) continue;
            Mix_Chunk* chunk = Chunk(e.clip);
            if (!chunk) continue;
            if (e.kind == platform::AudioEventKind::Play) {
                Voice* v = VoiceOf(e.source);
                if (!v) v = NewVoice(*e.source);
                if (!v) continue;
                Mix_Volume(v->channel, MixerVolume(e.source->Mute() ? 0.0f : e.volume));
                Mix_PlayChannel(v->channel, chunk, e.source->Loop() ? -1 : 0);
            } else {
                int channel = Mix_GroupAvailable(OneShotGroup);
                if (channel < 0) channel = Mix_GroupOldest(OneShotGroup);
                if (channel < 0) continue;
                Mix_Volume(channel, MixerVolume(e.source->Mute() ? 0.0f : e.volume));
                Mix_PlayChannel(channel, chunk, 0);
            }
        }
        consumed_ = events.size();
    }
    Follow();
}

void DesktopAudio::Follow() {
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        if (const platform::AudioSource* source = v.source.Get()) {
            Mix_Volume(v.channel, MixerVolume(source->Mute() ? 0.0f : source->Volume()));
            ++i;
            continue;
        }
        Mix_HaltChannel(v.channel);
        freeChannels_.push_back(v.channel);
        voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool DesktopAudio::IsPlaying(const platform::AudioSource* source) const {
    if (!source) return false;
    for (const Voice& v : voices_) {
        if (v.source.Get() == source) return open_ && Mix_Playing(v.channel) != 0;
    }
    return false;
}

int DesktopAudio::OneShotsPlaying() const {
    if (!open_) return 0;
    int n = 0;
    for (int c = SourceChannels; c < SourceChannels + OneShotChannels; ++c) n += Mix_Playing(c) != 0 ? 1 : 0;
    return n;
}

int DesktopAudio::ChannelVolume(const platform::AudioSource* source) const {
    if (!source) return -1;
    for (const Voice& v : voices_) {
        if (v.source.Get() == source) return open_ ? Mix_Volume(v.channel, -1) : -1;
    }
    return -1;
}

}  // namespace desktop
