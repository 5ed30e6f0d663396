/*
 * Each frame, matches a filler object's visibility to the camera's viewport.
 */
#include "services/iOSBackground.h"

#include "data/SceneName.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

void iOSBackground::Update() {
    platform::Camera* camera = activeCheckCamera.Get();
    platform::GameObject* filler = activeCheckObject.Get();
    if (!camera || !filler) return;
    // Once set, the flag stays set, so the scene name is no longer looked up.
    if (!titleOkFlag) {
        const std::string scene = platform::SceneManager::GetActiveScene().name;
        if (scene != ToString(SceneName::Title) && scene != ToString(SceneName::ATT)) return;
        titleOkFlag = true;
    }
    const platform::Rect r = camera->ViewportRect();
    // A viewport with x 0.1, width 0.8, y 0 and height 1 shows the filler; one inset on both axes
    // hides it.
    if (r.y == 0.0f && r.height == 1.0f) filler->SetActive(true);
    else filler->SetActive(r.x == 0.0f && r.width == 1.0f);
}
