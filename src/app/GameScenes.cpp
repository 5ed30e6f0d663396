#include "app/GameScenes.h"

#include <string>

#include "app/MainScene.h"
#include "app/rackets/RacketSelectScene.h"
#include "app/title/TitleScene.h"
#include "data/SceneName.h"
#include "match/controller/GameScene.h"
#include "platform/SceneManager.h"
#include "services/AttScene.h"
#include "services/ads/AdMainSampleScene.h"
#include "services/SettingScene.h"
#include "server/HistorySample.h"
#include "server/UserSample.h"
#include "server/account/TakeoverSample.h"
#include "services/support/ContactPanel.h"
#include "server/content/IncentiveSample.h"
#include "server/content/PresentSample.h"
#include "server/settings/GeneralSample.h"

void GameScenes::RegisterAll() {
    platform::SceneManager::Register(MainScene::Name, MainScene::BuildIndex, [] { MainScene::Build(MainScene::StartUp::SignIn); });
    platform::SceneManager::Register(AttScene::Name, AttScene::BuildIndex, [] { AttScene::Build(); });
    platform::SceneManager::Register(SettingScene::Name, SettingScene::BuildIndex, [] { SettingScene::Build(); });
    platform::SceneManager::Register(TitleScene::Name, TitleScene::BuildIndex, [] { TitleScene::Build(); });
    platform::SceneManager::Register(RacketSelectScene::Name, RacketSelectScene::BuildIndex, [] { RacketSelectScene::Build(); });
    platform::SceneManager::Register(GameScene::Name, GameScene::BuildIndex, [] { GameScene::Build(); });
    // The server content's test screens, outside the game's build order.
    UserSample::RegisterScene(14);
    HistorySample::RegisterScene(15);
    TakeoverSample::RegisterScene(93);
    RacketSelectScene::RegisterSamples();
    TitleScene::RegisterSamples();
    platform::SceneManager::Register(GeneralSample::SceneName, 91, [] { GeneralSample::BuildScene(); });
    platform::SceneManager::Register(IncentiveSample::SceneName, 92, [] { IncentiveSample::BuildScene(); });
    platform::SceneManager::Register(ContactPanel::SampleSceneName, ContactPanel::SampleBuildIndex,
                                     [] { ContactPanel::BuildSampleScene(); });
    platform::SceneManager::Register(AdMainSampleScene::Name, AdMainSampleScene::BuildIndex, [] { AdMainSampleScene::Build(); });
    platform::SceneManager::Register(PresentSample::SceneName, 95, [] { PresentSample::BuildScene(); });
    // Until the free-battle and board selection screens are registered, a match that leaves
    // for them comes back to the title instead of staying on the finished match.
    for (SceneName scene : {SceneName::FreeBattle, SceneName::BattleBoard}) {
        const std::string name = ToString(scene);
        if (!platform::SceneManager::IsRegistered(name))
            platform::SceneManager::Register(name, static_cast<int>(scene), [] { TitleScene::Build(); });
    }
}
