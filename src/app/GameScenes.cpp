#include "app/GameScenes.h"

#include "app/MainScene.h"
#include "match/controller/GameScene.h"
#include "platform/SceneManager.h"
#include "server/HistorySample.h"
#include "server/UserSample.h"

void GameScenes::RegisterAll() {
    platform::SceneManager::Register(MainScene::Name, MainScene::BuildIndex, [] { MainScene::Build(MainScene::StartUp::SignIn); });
    platform::SceneManager::Register(GameScene::Name, GameScene::BuildIndex, [] { GameScene::Build(); });
    // The server samples come after the game's own scenes.
    UserSample::RegisterScene(14);
    HistorySample::RegisterScene(15);
}
