#include "app/GameScenes.h"

#include "app/MainScene.h"
#include "match/controller/GameScene.h"
#include "platform/SceneManager.h"
#include "services/AttScene.h"
#include "services/SettingScene.h"
#include "services/support/ContactPanel.h"
#include "server/content/IncentiveSample.h"
#include "server/settings/GeneralSample.h"

void GameScenes::RegisterAll() {
    platform::SceneManager::Register(MainScene::Name, MainScene::BuildIndex, [] { MainScene::Build(); });
    platform::SceneManager::Register(AttScene::Name, AttScene::BuildIndex, [] { AttScene::Build(); });
    platform::SceneManager::Register(SettingScene::Name, SettingScene::BuildIndex, [] { SettingScene::Build(); });
    platform::SceneManager::Register(GameScene::Name, GameScene::BuildIndex, [] { GameScene::Build(); });
    // The server content's test screens, outside the game's build order.
    platform::SceneManager::Register(GeneralSample::SceneName, 91, [] { GeneralSample::BuildScene(); });
    platform::SceneManager::Register(IncentiveSample::SceneName, 92, [] { IncentiveSample::BuildScene(); });
    platform::SceneManager::Register(ContactPanel::SampleSceneName, ContactPanel::SampleBuildIndex,
                                     [] { ContactPanel::BuildSampleScene(); });
}
