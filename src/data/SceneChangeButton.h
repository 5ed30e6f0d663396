#pragma once

#include "data/SceneName.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"

// Makes a button change scene behind the fade cover. Buttons wired in the scene keep their
// own handlers; only a button without any gets Change.
class SceneChangeButton : public platform::CopyableComponent<SceneChangeButton> {
public:
    SceneChangeButton() = default;
    // A copy finds its own button when enabled.
    SceneChangeButton(const SceneChangeButton& other)
        : CopyableComponent(other), sceneName(other.sceneName), oldSceneName(other.oldSceneName) {}

    SceneName GetSceneName() const { return sceneName; }
    void SetSceneName(SceneName value) { sceneName = value; }
    // The target when the click handler was installed.
    SceneName OldSceneName() const { return oldSceneName; }
    platform::ui::Button* GetButton() const { return button.Get(); }
    void SetButton(platform::ui::Button* value) { button = value; }

    void ButtonSetting();
    void Change();

protected:
    void OnEnable() override { ButtonSetting(); }

private:
    SceneName sceneName = SceneName::Title;
    SceneName oldSceneName = SceneName::Title;
    platform::Handle<platform::ui::Button> button;
};
