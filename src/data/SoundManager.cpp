/*
 * Plays music, effects and jingles through one player object that is found or created on demand. A
 * play call looks up a clip by name, then drives the single music source or the source built for
 * that effect. Waking the object registers it as the held instance, listens for scene loads and
 * applies the stored mutes and volumes, which in turn creates the sources. A jingle lowers the
 * music source directly, and a coroutine raises it back to the stored volume, so the store remains
 * the reference for the normal level.
 */
#include "data/SoundManager.h"

#include <cmath>
#include <functional>

#include "data/SaveData.h"
#include "platform/Host.h"
#include "platform/SceneManager.h"
#include "platform/Services.h"
#include "platform/StaticState.h"

std::string SoundManager::NowBgmName;

namespace {

// Kept inside a function so that it is constructed on first use, whatever the order in which
// static objects are initialised.
platform::Handle<SoundManager>& Held() {
    static platform::Handle<SoundManager> instance;
    return instance;
}

std::shared_ptr<const SoundPool>& Pool() {
    static std::shared_ptr<const SoundPool> pool;
    return pool;
}

const bool g_registered = platform::StaticState::Register([] { SoundManager::ResetStatics(); });

// The root scene, SceneName value 0.
constexpr const char* RootSceneName = "Main";

float ReadVolume(const char* key) {
    float value = platform::Services::Store().GetFloat(key, 1.0f);
    // This test must come before the range check: comparisons with NaN are false, so NaN would
    // pass through the clamp unchanged. Infinities also read as 1, while a finite 1.7 becomes 1
    // and -0.2 becomes 0.
    if (!std::isfinite(value)) return 1.0f;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

void WriteAndFlush(const std::function<void(platform::KeyValueStore&)>& write) {
    platform::KeyValueStore& store = platform::Services::Store();
    write(store);
    store.Save();
}

SoundManager* FindInScenes(platform::Host& host) {
    for (platform::GameObject* root : host.Roots()) {
        if (!root->IsAlive()) continue;
        if (auto* found = root->GetComponentInChildren<SoundManager>(true)) return found;
    }
    return nullptr;
}

}  // namespace

// ---- volumes and mutes ----

float SoundManager::Volume::Bgm() { return ReadVolume(BgmKey); }
float SoundManager::Volume::Se() { return ReadVolume(SeKey); }

void SoundManager::Volume::SetBgm(float value) {
    if (auto* source = BgmSource()) source->SetVolume(value);
    WriteAndFlush([value](platform::KeyValueStore& store) { store.SetFloat(BgmKey, value); });
}

void SoundManager::Volume::SetSe(float value) {
    for (const auto& source : SeSources())
        if (source) source->SetVolume(value);
    WriteAndFlush([value](platform::KeyValueStore& store) { store.SetFloat(SeKey, value); });
}

// Reading and setting the same value brings the sources in line with the store, and also writes a
// missing or out-of-range volume back in its corrected form.
void SoundManager::Volume::Initialize() {
    SetBgm(Bgm());
    SetSe(Se());
}

bool SoundManager::Mute::Bgm() { return platform::Services::Store().GetInt(BgmKey, 0) == 1; }
bool SoundManager::Mute::Se() { return platform::Services::Store().GetInt(SeKey, 0) == 1; }

void SoundManager::Mute::SetBgm(bool mute) {
    if (auto* source = BgmSource()) source->SetMute(mute);
    // Saving is left to the caller; in ConfigSet and Initialize the SetSe that follows saves the
    // same store.
    platform::Services::Store().SetInt(BgmKey, mute ? 1 : 0);
}

void SoundManager::Mute::SetSe(bool mute) {
    for (const auto& source : SeSources())
        if (source) source->SetMute(mute);
    WriteAndFlush([mute](platform::KeyValueStore& store) { store.SetInt(SeKey, mute ? 1 : 0); });
}

void SoundManager::Mute::Initialize() {
    SetBgm(Bgm());
    SetSe(Se());
}

// ---- the player and its sources ----

SoundManager* SoundManager::Instance() {
    platform::Handle<SoundManager>& held = Held();
    if (held) return held.Get();
    platform::Host* host = platform::Host::Current();
    if (!host) return nullptr;
    // A player already placed in a scene is adopted before a new one is made, which keeps the game
    // to one instance.
    if (SoundManager* found = FindInScenes(*host)) {
        held = found;
        return found;
    }
    platform::GameObject* object = platform::GameObject::Create("SoundManager");
    platform::Object::DontDestroyOnLoad(object);
    // Its wake step makes it the held instance before it sets the mutes and volumes.
    object->AddComponent<SoundManager>();
    return held.Get();
}

const SoundPool& SoundManager::SoundPool() {
    std::shared_ptr<const ::SoundPool>& pool = Pool();
    // The leading :: selects the pool type, because inside this class the plain name means this
    // method. The pool is loaded once and kept until ResetStatics drops it.
    if (!pool) pool = std::make_shared<const ::SoundPool>(::SoundPool::Load());
    return *pool;
}

platform::AudioSource* SoundManager::BgmSource() {
    SoundManager* manager = Instance();
    if (!manager) return nullptr;
    if (!manager->bgmSource) {
        auto* source = CreateComponent<platform::AudioSource>("Bgm", &manager->GetGameObject());
        source->SetLoop(true);
        source->SetPlayOnAwake(false);
        manager->bgmSource = source;
    }
    return manager->bgmSource.Get();
}

const std::vector<platform::Handle<platform::AudioSource>>& SoundManager::SeSources() {
    static const std::vector<platform::Handle<platform::AudioSource>> none;
    SoundManager* manager = Instance();
    if (!manager) return none;
    // The parent object marks whether the effect sources have been built. They are made together,
    // one per effect clip in pool order, so later calls only return the list.
    if (!manager->seParent) {
        manager->seParent = CreateSceneObject("Se", &manager->GetGameObject());
        for (const SoundPool::Clip& clip : SoundPool().Se()) {
            auto* source = CreateComponent<platform::AudioSource>(clip->name, manager->seParent.Get());
            source->SetClip(clip);
            source->SetLoop(false);
            source->SetPlayOnAwake(false);
            manager->seSources.emplace_back(source);
        }
    }
    return manager->seSources;
}

void SoundManager::Awake() {
    // Must come first: Initialize reaches the sources through Instance, which would otherwise
    // search for or create a player while this one is still waking.
    Held() = this;
    sceneLoadedListener =
        platform::SceneManager::AddSceneLoadedListener([self = platform::Handle<SoundManager>(this)](const platform::SceneInfo&) {
            // The listener holds a handle rather than a bare pointer, so a call that arrives once
            // the component is gone does nothing.
            if (self) self->OnSceneLoaded();
        });
    Initialize();
}

void SoundManager::OnDestroy() { platform::SceneManager::RemoveSceneLoadedListener(sceneLoadedListener); }

void SoundManager::Initialize() {
    // Runs before Mute::Initialize, which reads back the mutes that ConfigSet has just stored from
    // the settings switches.
    ConfigSet();
    Volume::Initialize();
    Mute::Initialize();
}

void SoundManager::ConfigSet() {
    Mute::SetBgm(SaveData::ConfigBGM() == 0);
    Mute::SetSe(SaveData::ConfigSE() == 0);
}

// ---- playing ----

bool SoundManager::InRootScene() { return platform::SceneManager::GetActiveScene().name == RootSceneName; }

platform::AudioSource* SoundManager::SeSource(std::string_view name) {
    // If two effect clips share a name, the first in pool order is played; an unknown name gives
    // null, which callers treat as nothing to play.
    for (const auto& source : SeSources())
        if (source && source->Clip() && source->Clip()->name == name) return source.Get();
    return nullptr;
}

void SoundManager::PlayBgm(std::string_view name) {
    // Asking for the track already recorded leaves it running instead of starting it over, so
    // screens can request their music repeatedly.
    if (InRootScene() || NowBgmName == name) return;
    for (const SoundPool::Clip& clip : SoundPool().Bgm()) {
        if (clip->name != name) continue;
        platform::AudioSource* source = BgmSource();
        if (!source) return;
        if (!source->Clip() || source->Clip()->name != name) {
            source->Stop();
            source->SetClip(clip);
            source->Play();
            // Recorded only once the track has really started; an unknown name or a missing source
            // leaves the earlier name in place.
            NowBgmName = std::string(name);
        }
        return;
    }
}

void SoundManager::PlaySe(std::string_view name) {
    if (InRootScene()) return;
    if (auto* source = SeSource(name)) source->Play();
}

void SoundManager::PlaySeOnShot(std::string_view name) {
    if (InRootScene()) return;
    if (auto* source = SeSource(name)) source->PlayOneShot(source->Clip(), Volume::Se());
}

void SoundManager::PlayMe(std::string_view name, float volume) {
    if (InRootScene()) return;
    SoundManager* manager = Instance();
    if (!manager) return;
    float length = 0.0f;
    if (auto* source = SeSource(name)) {
        source->Play();
        length = source->Clip()->length;
    }
    // An unknown jingle still lowers the music, which then rises again from the next frame.
    if (auto* music = BgmSource()) music->SetVolume(volume);
    // An earlier jingle's rise has to be cancelled first. With a 2 s jingle followed after 1 s by
    // another, the first routine would start raising the music at 1.5 s, only half a second into
    // the second jingle.
    manager->StopCoroutine(manager->meCheckRoutine);
    manager->meCheckRoutine = manager->StartCoroutine(manager->MeCheck(length));
}

platform::Coroutine SoundManager::MeCheck(float length) {
    co_await platform::WaitForSeconds{length - MeRiseLead};
    while (true) {
        platform::AudioSource* music = bgmSource.Get();
        if (!music) co_return;
        const float target = Volume::Bgm();
        if (music->Volume() >= target) {
            music->SetVolume(target);
            co_return;
        }
        music->SetVolume(music->Volume() + MeVolumeStep);
        co_await platform::NextFrame{};
    }
}

// Ends a jingle's lowering at once: the pending rise is stopped and the music jumps to its stored
// volume, so it cannot stay quiet in the new scene.
void SoundManager::OnSceneLoaded() {
    StopCoroutine(meCheckRoutine);
    meCheckRoutine = {};
    if (auto* music = bgmSource.Get()) music->SetVolume(Volume::Bgm());
}

void SoundManager::StopBgm() {
    if (auto* source = BgmSource()) source->Stop();
}

void SoundManager::StopSe() {
    for (const auto& source : SeSources())
        if (source) source->Stop();
}

void SoundManager::StopSe(std::string_view name) {
    if (auto* source = SeSource(name)) source->Stop();
}

platform::GameObject* SoundManager::CreateSceneObject(std::string name, platform::GameObject* parent) {
    return platform::GameObject::Create(std::move(name), parent ? &parent->GetTransform() : nullptr);
}

// Forgets the held player without destroying it; the next Instance call searches the scenes again,
// and the next pool request reloads the clips.
void SoundManager::ResetStatics() {
    NowBgmName.clear();
    Held().Reset();
    Pool().reset();
}
