#pragma once

#include "data/SoundName.h"
#include "platform/Component.h"

// Lets a scene play a music track or an effect without code: Play and Stop can be bound to
// controls, and with onEnable set the sound plays whenever the component is enabled. bgm and
// se hold SoundName::None when unset; a set bgm wins over se.
class PlaySound : public platform::CopyableComponent<PlaySound> {
public:
    SoundName::Bgm bgm = static_cast<SoundName::Bgm>(SoundName::None);
    SoundName::Se se = static_cast<SoundName::Se>(SoundName::None);
    bool onEnable = false;
    bool reset = false;  // the editor's clear switch; nothing at run time

    void Play();
    void Stop();

protected:
    void OnEnable() override;
};
