/*
 * Fills the scene manager's table with a name, a build index and a builder for each scene. Some
 * scenes are registered directly here, while others go through their own class's register
 * function, which suits classes that own several scenes or take their index from the caller. The
 * game's own scenes come first and the sample screens after them.
 */
#include "app/GameScenes.h"

#include <string>

#include "app/MainScene.h"
#include "app/player/RankingScenes.h"
#include "app/player/RecordScene.h"
#include "app/achievement/AchievementScene.h"
#include "app/board/BattleBoardScene.h"
#include "app/freebattle/FreeBattleScene.h"
#include "app/rackets/RacketSelectScene.h"
#include "app/shop/ShopScene.h"
#include "app/title/TitleScene.h"
#include "data/SceneName.h"
#include "match/controller/GameScene.h"
#include "match/look/MatchLookSample.h"
#include "online/match/OnlineMatchScreenSample.h"
#include "online/lobby/OnlineSetUpScene.h"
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
    // MainScene's Build needs a start-up mode, so the builder fixes it to SignIn: entering the
    // scene by its registered name or index takes that path. The builders here capture nothing, so
    // they stay valid after this function has returned.
    platform::SceneManager::Register(MainScene::Name, MainScene::BuildIndex, [] { MainScene::Build(MainScene::StartUp::SignIn); });
    platform::SceneManager::Register(AttScene::Name, AttScene::BuildIndex, [] { AttScene::Build(); });
    platform::SceneManager::Register(SettingScene::Name, SettingScene::BuildIndex, [] { SettingScene::Build(); });
    platform::SceneManager::Register(TitleScene::Name, TitleScene::BuildIndex, [] { TitleScene::Build(); });
    platform::SceneManager::Register(RacketSelectScene::Name, RacketSelectScene::BuildIndex, [] { RacketSelectScene::Build(); });
    platform::SceneManager::Register(ShopScene::Name, ShopScene::BuildIndex, [] { ShopScene::Build(); });
    // These two register themselves, so their names and indices are found in their own classes and
    // not in this list.
    RecordScene::Register();
    RankingScenes::Register();
    platform::SceneManager::Register(GameScene::Name, GameScene::BuildIndex, [] { GameScene::Build(); });
    platform::SceneManager::Register(OnlineSetUpScene::Name, OnlineSetUpScene::BuildIndex, [] { OnlineSetUpScene::Build(); });
    platform::SceneManager::Register(FreeBattleScene::Name, FreeBattleScene::BuildIndex, [] { FreeBattleScene::Build(); });
    platform::SceneManager::Register(AchievementScene::Name, AchievementScene::BuildIndex, [] { AchievementScene::Build(); });
    platform::SceneManager::Register(BattleBoardScene::Name, BattleBoardScene::BuildIndex, [] { BattleBoardScene::Build(); });
    // The server content's test screens, outside the game's build order.
    UserSample::RegisterScene(14);
    // The index is chosen at the call here, unlike the scenes above that carry a BuildIndex of
    // their own. Before taking a number for a new scene, look through both the literals in this
    // function and the constants in the scene classes.
    HistorySample::RegisterScene(15);
    TakeoverSample::RegisterScene(93);
    RacketSelectScene::RegisterSamples();
    ShopScene::RegisterSamples();
    OnlineSetUpScene::RegisterSamples();
    AchievementScene::RegisterSamples();
    BattleBoardScene::RegisterSamples();
    FreeBattleScene::RegisterSamples();
    TitleScene::RegisterSamples();
    // The class supplies only the name; the index is again a literal of this list.
    platform::SceneManager::Register(GeneralSample::SceneName, 91, [] { GeneralSample::BuildScene(); });
    platform::SceneManager::Register(IncentiveSample::SceneName, 92, [] { IncentiveSample::BuildScene(); });
    platform::SceneManager::Register(ContactPanel::SampleSceneName, ContactPanel::SampleBuildIndex,
                                     [] { ContactPanel::BuildSampleScene(); });
    platform::SceneManager::Register(AdMainSampleScene::Name, AdMainSampleScene::BuildIndex, [] { AdMainSampleScene::Build(); });
    platform::SceneManager::Register(PresentSample::SceneName, 95, [] { PresentSample::BuildScene(); });
    OnlineMatchScreenSample::RegisterScenes();
    MatchLookSample::RegisterScenes();
}
