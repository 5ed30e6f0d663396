#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"

class NewsManager;

namespace platform {
class GameObject;
namespace ui {
class Label;
class Picture;
class RectTransform;
}  // namespace ui
}  // namespace platform

// The settings screen: sound effect, music and notification switches, the language, a picker
// that replays one step of the tutorial, and the player-name button.
class SettingManager : public platform::Component {
public:
    // Index 0 off, 1 on.
    std::array<platform::Color, 2> switchChangeColor{};
    platform::Handle<platform::ui::RectTransform> seSwitchCircle;
    platform::Handle<platform::ui::RectTransform> bgmSwitchCircle;
    platform::Handle<platform::ui::Picture> seSwitchChange;
    platform::Handle<platform::ui::Picture> bgmSwitchChange;
    platform::Handle<platform::ui::RectTransform> notificationSwitchCircle;
    platform::Handle<platform::ui::Picture> notificationSwitchChange;
    // The name dialog is not part of this build: the button does nothing while it is missing.
    platform::Handle<platform::GameObject> nameDialog;
    platform::Handle<platform::ui::Picture> languageIcon;
    std::vector<std::string> languageSprites;
    platform::Handle<platform::ui::Label> languageText;
    platform::Handle<platform::GameObject> tutorialDialog;
    // The picker is open: kept across visits for the rest of the run.
    static inline bool tutorialSet = false;
    float switchCirclePosX = 14.0f;
    // The screen's news list (not the title's): fetched on every visit, never opened by itself.
    platform::Handle<NewsManager> newsManager;

    void Initialize();
    void SEChange();
    void BGMChange();
    void NotificationChange();
    void LanguageChange();
    void TutorialDialogActive(bool active);
    void TutorialSelect(int step);
    void NameChangeDialogActive();

    void SEUiSet(int value);
    void BGMUiSet(int value);
    void NotificationUiSet(int value);
    void LanguageUiSet(int language);

    static void ResetStatics() { tutorialSet = false; }

protected:
    void Start() override { Initialize(); }

private:
    void SwitchUiSet(platform::ui::RectTransform* knob, platform::ui::Picture* back, int value) const;
};
