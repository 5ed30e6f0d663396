/*
 * Draws the stored settings on the settings screen and changes them when a button is pressed. Each
 * switch takes the same path: its handler flips the value in SaveData, reads it back and passes it
 * to its own UiSet method, which ends in SwitchUiSet. Initialize draws everything at once, so the
 * handles must be filled before Start runs it. The tutorial picker's open state is static and
 * outlives the component.
 */
#include "services/SettingManager.h"

#include <cmath>

#include "data/FontManager.h"
#include "data/Language.h"
#include "data/SaveData.h"
#include "data/SceneChange.h"
#include "data/SceneName.h"
#include "data/SoundManager.h"
#include "match/controller/GameController.h"
#include "match/modes/TutorialManager.h"
#include "online/lobby/NameDialog.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/StaticState.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "server/content/NewsManager.h"

namespace {

const bool g_registered = platform::StaticState::Register([] { SettingManager::ResetStatics(); });

// 1 becomes 0 and anything else becomes 1. A stray stored value, which SwitchUiSet draws as off,
// therefore turns on with the first press: -1 gives 1, then 0.
int Toggled(int stored) { return stored != 1 ? 1 : 0; }

}  // namespace

void SettingManager::Initialize() {
    (void)g_registered;
    // Must run before the first SwitchUiSet, which places the knobs at plus or minus this
    // distance. The absolute value makes a repeated Initialize harmless to it: a knob resting at
    // -30 still gives 30, where the raw value would swap the on and off sides. The sound effect
    // knob is measured for all three switches; without it the default stays.
    if (auto* knob = seSwitchCircle.Get()) switchCirclePosX = std::fabs(knob->AnchoredPosition().x);
    SEUiSet(SaveData::ConfigSE());
    BGMUiSet(SaveData::ConfigBGM());
    NotificationUiSet(SaveData::ConfigNotificatioin());
    LanguageUiSet(static_cast<int>(Language::NowLanguage));
    TutorialDialogActive(tutorialSet);
    if (NewsManager* news = newsManager.Get()) news->Initialize();
}

void SettingManager::SwitchUiSet(platform::ui::RectTransform* knob, platform::ui::Picture* back, int value) const {
    // A stored value other than 0 or 1 draws as off.
    const bool on = value == 1;
    if (knob) knob->SetAnchoredPosition({on ? switchCirclePosX : -switchCirclePosX, 0.0f});
    if (back) back->SetColor(switchChangeColor[on ? 1 : 0]);
}

void SettingManager::SEUiSet(int value) { SwitchUiSet(seSwitchCircle.Get(), seSwitchChange.Get(), value); }
void SettingManager::BGMUiSet(int value) { SwitchUiSet(bgmSwitchCircle.Get(), bgmSwitchChange.Get(), value); }
void SettingManager::NotificationUiSet(int value) {
    SwitchUiSet(notificationSwitchCircle.Get(), notificationSwitchChange.Get(), value);
}

void SettingManager::SEChange() {
    SaveData::SetConfigSE(Toggled(SaveData::ConfigSE()));
    // Drawn from what SaveData now returns rather than from the computed value, so the switch
    // shows the setting that was really kept.
    SEUiSet(SaveData::ConfigSE());
    SoundManager::ConfigSet();
}

void SettingManager::BGMChange() {
    SaveData::SetConfigBGM(Toggled(SaveData::ConfigBGM()));
    BGMUiSet(SaveData::ConfigBGM());
    SoundManager::ConfigSet();
}

void SettingManager::NotificationChange() {
    SaveData::SetConfigNotificatioin(Toggled(SaveData::ConfigNotificatioin()));
    NotificationUiSet(SaveData::ConfigNotificatioin());
}

void SettingManager::LanguageChange() {
    // Stepped from the language in force: the stored key is -1 on a fresh install (follow the
    // system), which would leave the button doing nothing.
    int language = static_cast<int>(Language::NowLanguage);
    // The numbers are those LanguageUiSet draws: 0 Japanese, 1 English, 2 Chinese. Three presses
    // from Japanese give 1, 2 and 0 again; any other number is stored unchanged.
    switch (language) {
        case 0: language = 1; break;
        case 1: language = 2; break;
        case 2: language = 0; break;
        default: break;
    }
    // SetLanguage takes no argument, so the key is stored first. The fonts follow once the new
    // language is in force.
    SaveData::SetLanguageKey(language);
    Language::SetLanguage();
    FontManager::ForceChangeAllFont();
    LanguageUiSet(language);
}

// Any number other than 0 and 2 shows the English name. The icon changes only for an index inside
// languageSprites, so with three sprites a 3 leaves the previous picture in place.
void SettingManager::LanguageUiSet(int language) {
    if (auto* text = languageText.Get()) {
        text->SetText(language == 0 ? "日本語" : language == 2 ? "中国语" : "English");
    }
    auto* icon = languageIcon.Get();
    if (icon && language >= 0 && static_cast<std::size_t>(language) < languageSprites.size()) {
        icon->SetSprite(languageSprites[static_cast<std::size_t>(language)]);
    }
}

void SettingManager::TutorialDialogActive(bool active) {
    if (auto* dialog = tutorialDialog.Get()) dialog->SetActive(active);
    tutorialSet = active;
}

void SettingManager::TutorialSelect(int step) {
    // The choice reaches the match scene through these statics, so all three are set before the
    // scene change begins. step is cast without a range check; the picker passes 0 to 4.
    TutorialManager::OnlyTutorial = true;
    TutorialManager::StartTutorialType = static_cast<TutorialManager::TutorialType>(step);
    GameController::BattleTypeSet = GameController::BattleType::Tutorial;
    SceneChange::FadeInOut(SceneName::Game);
}

void SettingManager::NameChangeDialogActive() {
    if (auto* dialog = nameDialog.Get())
        if (auto* name = dialog->GetComponent<NameDialog>()) name->NameDialogActive(nullptr, nullptr);
}
