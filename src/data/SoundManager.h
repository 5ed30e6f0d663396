#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/SoundName.h"
#include "data/SoundPool.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// The game's one sound player: a looping music track, one player per effect clip, jingles
// that lower the music while they play, and the mutes and volumes kept in the store. Every
// operation is static; the player object is made on first use and kept across scene loads.
// It stays silent while the root scene "Main" is loaded.
//
// A jingle lowers only the music player's volume and lets it rise back to the stored music
// volume; the stored volume itself is never rewritten by a jingle (storing and flushing it on
// every step of the rise would write the store about 40 times per jingle, and an app killed
// mid-jingle would keep the lowered volume for good).
class SoundManager : public platform::Component {
public:
    static std::string NowBgmName;

    class Volume {
    public:
        static constexpr const char* BgmKey = "SoundManager.Volume.BgmKey";
        static constexpr const char* SeKey = "SoundManager.Volume.SeKey";
        // 0 to 1; a stored value that is no number reads as 1.
        static float Bgm();
        static void SetBgm(float value);  // sets the music player, stores, flushes
        static float Se();
        static void SetSe(float value);  // sets every effect player, stores, flushes
        static void Initialize();
    };

    class Mute {
    public:
        static constexpr const char* BgmKey = "SoundManager.Mute.BgmKey";
        static constexpr const char* SeKey = "SoundManager.Mute.SeKey";
        static bool Bgm();
        static void SetBgm(bool mute);  // mutes the music player and stores (no flush)
        static bool Se();
        static void SetSe(bool mute);  // mutes every effect player, stores, flushes
        static void Initialize();
    };

    // The single player, made on demand; null when no host runs.
    static SoundManager* Instance();
    static const ::SoundPool& SoundPool();
    static platform::AudioSource* BgmSource();
    static const std::vector<platform::Handle<platform::AudioSource>>& SeSources();

    static void Initialize();
    // Mutes follow the stored music and effect switches of the settings screen.
    static void ConfigSet();

    static void PlayBgm(std::string_view name);
    static void PlayBgm(SoundName::Bgm bgm) { PlayBgm(SoundName::Name(bgm)); }
    static void PlaySe(std::string_view name);
    static void PlaySe(SoundName::Se se) { PlaySe(SoundName::Name(se)); }
    static void PlaySeOnShot(std::string_view name);
    static void PlaySeOnShot(SoundName::Se se) { PlaySeOnShot(SoundName::Name(se)); }
    // Plays a jingle and lowers the music to volume until it has nearly ended.
    static void PlayMe(std::string_view name, float volume);
    static void PlayMe(SoundName::Se se, float volume) { PlayMe(SoundName::Name(se), volume); }
    static void StopBgm();
    static void StopSe();
    static void StopSe(std::string_view name);

    static platform::GameObject* CreateSceneObject(std::string name, platform::GameObject* parent);
    template <typename T>
    static T* CreateComponent(std::string name, platform::GameObject* parent) {
        return CreateSceneObject(std::move(name), parent)->AddComponent<T>();
    }

    // How much the music rises per frame after a jingle, and how long before a jingle's end
    // the rise begins.
    static constexpr float MeVolumeStep = 0.02f;
    static constexpr float MeRiseLead = 0.5f;

    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static bool InRootScene();
    static platform::AudioSource* SeSource(std::string_view name);
    void OnSceneLoaded();
    platform::Coroutine MeCheck(float length);

    platform::Handle<platform::AudioSource> bgmSource;
    platform::Handle<platform::GameObject> seParent;
    std::vector<platform::Handle<platform::AudioSource>> seSources;
    platform::CoroutineHandle meCheckRoutine;
    int sceneLoadedListener = 0;
};
