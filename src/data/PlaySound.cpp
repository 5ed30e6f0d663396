/*
 * Starts or stops one configured sound, looking at the music track before the effect.
 */
#include "data/PlaySound.h"

#include "data/SoundManager.h"

namespace {
template <typename E>
bool IsSet(E value) {
    return static_cast<std::int32_t>(value) != SoundName::None;
}
}  // namespace

void PlaySound::OnEnable() {
    if (onEnable) Play();
}

void PlaySound::Play() {
    if (IsSet(bgm))
        SoundManager::PlayBgm(bgm);
    else if (IsSet(se))
        SoundManager::PlaySe(se);
}

void PlaySound::Stop() {
    // StopBgm is given no track, whereas an effect is stopped by its name.
    if (IsSet(bgm))
        SoundManager::StopBgm();
    else if (IsSet(se))
        SoundManager::StopSe(SoundName::Name(se));
}
