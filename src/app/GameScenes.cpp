#include "app/GameScenes.h"

#include "app/MainScene.h"
#include "match/controller/GameScene.h"
#include "platform/SceneManager.h"
#include "services/AttScene.h"
#include "services/ads/AdMainSampleScene.h"

void GameScenes::RegisterAll() {
    platform::SceneManager::Register(MainScene::Name, MainScene::BuildIndex, [] { MainScene::Build(); });
    platform::SceneManager::Register(AttScene::Name, AttScene::BuildIndex, [] { AttScene::Build(); });
    platform::SceneManager::Register(GameScene::Name, GameScene::BuildIndex, [] { GameScene::Build(); });
    platform::SceneManager::Register(AdMainSampleScene::Name, AdMainSampleScene::BuildIndex, [] { AdMainSampleScene::Build(); });
}
