/*
 * Starts the title music and hands the jump to the main scene to ATTManager::Check as its finish
 * callback.
 */
#include "services/ATTFirst.h"

#include <exception>
#include <stdexcept>

#include "data/SceneName.h"
#include "data/SoundManager.h"
#include "data/SoundName.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "services/ATTManager.h"

namespace {

void LoadMain() { platform::SceneManager::LoadScene(ToString(SceneName::Main)); }

}  // namespace

void ATTFirst::Awake() {
    SoundManager::PlayBgm(SoundName::Bgm::BGM_Title);
    try {
        ATTManager* manager = attManager.Get();
        // Thrown so that a missing manager takes the same way out as a failing Check: log, then
        // load the main scene.
        if (!manager) throw std::runtime_error("no consent step in the scene");
        manager->Check(LoadMain);
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("ATTFirst error: ") + e.what());
        LoadMain();
    }
}
