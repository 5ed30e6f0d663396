/*
 * Runs sending, cool-downs and receiving of stamps around one shared index: a stamp's id is its
 * place in the button, picture and timer lists. A press reaches Send, which starts that id's timer
 * and hands the id to OnlineManager; Update then counts the timer down and redraws the button.
 * Receive shows the opponent's stamp on its own, without touching the timers. Initialize must run
 * first, as it links the buttons to this manager and loads the stored mute choice.
 */
#include "online/match/StampManager.h"

#include <exception>
#include <string>

#include "data/SaveData.h"
#include "data/SoundManager.h"
#include "online/OnlineManager.h"
#include "online/match/StampButton.h"
#include "platform/Log.h"
#include "platform/Time.h"

void StampManager::Initialize() {
    if (enemyStamp) enemyStamp->SetActive(false);
    try {
        for (std::size_t i = 0; i < stampButtonList.size(); ++i) {
            StampButton* button = stampButtonList[i].Get();
            if (!button) continue;
            // Ends the loop at the first button without a picture; later buttons stay without a
            // manager, while the mute set-up below still runs.
            if (i >= stampSpriteList.size()) throw std::out_of_range("no stamp picture " + std::to_string(i));
            button->Initialize(this, static_cast<int>(i), stampSpriteList[i]);
        }
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Stamp Error 1 : ") + e.what());
    }
    mute = SaveData::StampMute() == 1;
    MuteDisplay(SaveData::StampMute());
}

void StampManager::MuteDisplay(int m) {
    // A stored value without a picture changes neither the icon nor the row of buttons.
    if (!stampMuteChangeImage || m < 0 || m >= static_cast<int>(muteChangeSprites.size())) return;
    stampMuteChangeImage->SetSprite(muteChangeSprites[static_cast<std::size_t>(m)]);
    if (stampList) stampList->SetActive(m == 0);
}

void StampManager::Send(StampButton& button) {
    const int id = button.id();
    if (id < 0 || id >= StampCount) return;
    float& timer = timerList[static_cast<std::size_t>(id)];
    // Each id has its own timer, so a different stamp can be sent at once.
    if (timer > 0.0f) return;
    timer = CoolDownSeconds;
    button.ReplaySendStamp();
    OnlineManager::SetStamp(id);
}

void StampManager::Update() {
    for (std::size_t id = 0; id < timerList.size(); ++id) {
        float& timer = timerList[id];
        const float before = timer;
        if (timer <= 0.0f) {
            timer = 0.0f;
        } else {
            // May end just below 0, such as 0.01 - 0.02 = -0.01. The next frame sets it to 0 and
            // draws once more, since before was not 0; after that the button is skipped.
            timer -= platform::Time::DeltaTime();
        }
        // A button at rest already shows no cool-down (its set-up draws it so).
        if (before == 0.0f && timer == 0.0f) continue;
        if (id < stampButtonList.size()) {
            if (StampButton* button = stampButtonList[id].Get()) button->ShowCoolDown(timer / CoolDownSeconds);
        }
    }
}

void StampManager::Receive(int stampId) {
    if (mute) return;
    // Every id the room relays is checked here: one outside the pictures, negative ones too,
    // is logged and shows nothing, and no sound plays for it.
    if (stampId < 0 || stampId >= static_cast<int>(stampSpriteList.size())) {
        platform::Log::Error("Stamp Error 2 : no stamp picture " + std::to_string(stampId));
        return;
    }
    SoundManager::PlaySe(SoundName::Se::SE_Stamp);
    if (enemyStampImage) enemyStampImage->SetSprite(stampSpriteList[static_cast<std::size_t>(stampId)]);
    if (enemyStamp) {
        enemyStamp->SetActive(false);
        enemyStamp->SetActive(true);
    }
}

void StampManager::MuteChange() {
    mute = !mute;
    if (mute) {
        for (const auto& handle : stampButtonList) {
            if (StampButton* button = handle.Get()) button->HideSendStamp();
        }
    }
    const int value = mute ? 1 : 0;
    SaveData::SetStampMute(value);
    MuteDisplay(value);
}
