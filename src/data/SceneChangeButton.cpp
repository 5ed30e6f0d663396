#include "data/SceneChangeButton.h"

#include <string>

#include "data/SceneChange.h"
#include "data/SceneLoader.h"

void SceneChangeButton::ButtonSetting() {
    if (!button) button = GetComponent<platform::ui::Button>();
    platform::ui::Button* target = button.Get();
    if (!target || target->OnClick().PersistentCount() > 0) return;
    target->OnClick().RemoveAllListeners();
    // A weak handle: the button may outlive this component.
    platform::Handle<SceneChangeButton> self = this;
    target->OnClick().AddListener([self] {
        if (SceneChangeButton* owner = self.Get()) owner->Change();
    });
    oldSceneName = sceneName;
}

void SceneChangeButton::Change() {
    const std::string name = ToString(sceneName);
    // Without the fade template the canvas-group cover stands in.
    ISceneLoadEvent* cover = SceneChange::CreateSceneChangeFadeInOut();
    if (!cover) cover = SceneChange::CreateSceneChangeFadeCanvasGroup();
    SceneLoader::ChangeScene(name, cover);
}
