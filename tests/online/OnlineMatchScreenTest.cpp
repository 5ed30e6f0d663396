// The online pieces as the match scene builds them: hidden in an offline match, the notices
// freezing and releasing the real match controller, the turn timer reading its side to hit,
// and the result screen's buttons answering the pointer.
#include <gtest/gtest.h>

#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "match/controller/GameController.h"
#include "match/controller/GameScene.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "online/lobby/LifeRecoveryDialog.h"
#include "online/match/ConnectionNotice.h"
#include "online/match/OnlineTurnTimer.h"
#include "online/match/StampButton.h"
#include "online/match/StampManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "services/AdInterstitial.h"
#include "platform/Transform.h"
#include "support/HostTestFixture.h"

namespace {

// Builds the offline FreeBattle scene and attaches the online coordinator. Each test then sets the
// online state it needs by hand (netPlay, gameEnd, ready flags), so no room connection is needed
// here.
class OnlineMatchScreenTest : public HostTestFixture {
protected:
    // The order matters: the battle type is set before Build reads the scene together, and one
    // Step passes before the coordinator is fetched from the game. The ASSERT lines stop the
    // set-up early, so Initialize is not called through a null pointer.
    void SetUp() override {
        HostTestFixture::SetUp();
        GameController::BattleTypeSet = GameController::BattleType::FreeBattle;
        game = GameScene::Build();
        ASSERT_NE(game, nullptr);
        Step();
        coordinator = game->onlineGameController;
        ASSERT_NE(coordinator, nullptr);
        // What the match controller does when an online match starts.
        coordinator->Initialize(game);
    }

    // Finds hidden objects too, under the match's canvas.
    static platform::GameObject* Piece(const char* name) {
        // Looks the canvas up afresh on each call, so nothing is kept between scenes. Without a
        // canvas the answer is null, the same as for a name that is not found.
        platform::GameObject* canvas = platform::GameObject::Find("Canvas");
        return canvas ? Below(canvas->GetTransform(), name) : nullptr;
    }
    // Walks depth first and returns the first match, so of two pieces with one name the earlier in
    // child order wins. The parent itself is not compared, and null means the whole subtree was
    // searched.
    static platform::GameObject* Below(platform::Transform& parent, const char* name) {
        for (int i = 0; i < parent.ChildCount(); ++i) {
            platform::Transform* child = parent.GetChild(i);
            if (child->GetGameObject().Name() == name) return &child->GetGameObject();
            if (platform::GameObject* found = Below(*child, name)) return found;
        }
        return nullptr;
    }
    // A missing piece and a hidden one both give false, so a test that must know the piece exists
    // also checks Piece. A piece that is active itself still counts as hidden when an ancestor is
    // inactive.
    static bool Shown(const char* name) {
        platform::GameObject* object = Piece(name);
        return object && object->ActiveInHierarchy();
    }

    GameController* game = nullptr;
    OnlineGameController* coordinator = nullptr;
};

TEST_F(OnlineMatchScreenTest, AnOfflineMatchKeepsEveryOnlinePieceHidden) {
    for (const char* name : {"StampPanel", "LagTelop", "NetTimerAnchor", "OnlineResult", "ConnectionNotices"}) {
        EXPECT_NE(Piece(name), nullptr) << name;
    }
    for (const char* name : {"StampPanel", "ConnectStatus", "PlayerCardPanel", "NetTimer", "OnlineResultButtons",
                             "EnemyStateBalloon", "EnemyLeftBalloon", "RetryWaitDialog", "ConnectionText",
                             "ComebackText", "TelopFrame"}) {
        EXPECT_FALSE(Shown(name)) << name;
    }
    ASSERT_NE(ConnectionNotice::Instance(), nullptr);
    // The coordinator's references have to be bound even while the pieces are hidden, because the
    // later tests reach the timer and the stamp panel through them.
    EXPECT_TRUE(coordinator->netTimer);
    EXPECT_TRUE(coordinator->stampPanel);
}

TEST_F(OnlineMatchScreenTest, TheNoticesFreezeAndReleaseTheMatch) {
    // With false as the first argument the notice freezes the match; with true it releases it and
    // the text appears in ComebackText instead.
    OnlineGameController::SetConnectionText(false, ConnectionNotice::ReconnectText, 180);
    EXPECT_TRUE(game->pause);
    EXPECT_TRUE(Shown("ConnectionText"));
    OnlineGameController::SetConnectionText(true, "対戦に復帰しました", 2);
    EXPECT_FALSE(game->pause);
    EXPECT_TRUE(Shown("ComebackText"));
    // The comeback text was given 2 seconds, so 2.5 seconds is past its end.
    StepSeconds(2.5);
    EXPECT_FALSE(Shown("ComebackText"));

    // After the result a notice with a text is not shown; the empty one releases at once.
    OnlineGameController::SetConnectionText(false, ConnectionNotice::ReconnectText, 180);
    // Set while the reconnect notice still holds the match frozen, so the release further down has
    // a real pause to end.
    coordinator->gameEnd = true;
    OnlineGameController::SetConnectionText(false, ConnectionNotice::ReconnectText, 180);
    EXPECT_FALSE(Shown("ConnectionText"));
    OnlineGameController::SetConnectionText(true, "", 0);
    EXPECT_FALSE(game->pause);
}

TEST_F(OnlineMatchScreenTest, TheTurnTimerTakesTheSideToHitAndTheServeSideFromTheMatch) {
    coordinator->netPlay = true;
    OnlineManager::GetReady = true;
    OnlineManager::DefaultHaveTime = 30.0f;
    OnlineManager::RestHaveTime = 30.0f;
    // While the player cards of the start show, the timer waits.
    coordinator->playerCardPanel->SetActive(true);
    // The update answers true even while it waits for the cards; initNetworkTime is what tells
    // whether the timer was set up.
    EXPECT_TRUE(coordinator->UpdateNetTime());
    EXPECT_FALSE(coordinator->netTimer->initNetworkTime);
    coordinator->playerCardPanel->SetActive(false);
    ASSERT_TRUE(coordinator->UpdateNetTime());
    game->hitIsPlayer1 = false;
    // Taken after UpdateNetTime, so a start made by that call does not count towards the one
    // expected from InitNetTime.
    const int starts = coordinator->netTimeStarts;
    coordinator->InitNetTime(false);
    EXPECT_EQ(coordinator->netTimeStarts, starts + 1);
    // Both time settings are 30.0, yet this start leaves 30.5, half a second more; the start with
    // true below leaves exactly 30.0.
    EXPECT_NEAR(coordinator->GetRestTime(), 30.5f, 1e-3f);
    // With hitIsPlayer1 false the gauge takes the second sprite.
    EXPECT_EQ(coordinator->netTimer->timeGauge->Sprite(), coordinator->netTimer->gaugeSprites[1]);
    EXPECT_FALSE(Shown("NetTimer"));

    game->hitIsPlayer1 = true;
    game->SetServeIsRight(true);
    coordinator->InitNetTime(true);
    EXPECT_TRUE(Shown("NetTimer"));
    // The timer's place follows the serve side: a serve from the right puts it at x = 93.
    EXPECT_FLOAT_EQ(coordinator->netTimer->timerObject->GetTransform().LocalPosition().x, 93.0f);
    EXPECT_NEAR(coordinator->GetRestTime(), 30.0f, 1e-3f);
}

TEST_F(OnlineMatchScreenTest, TheRematchButtonAnswersThePointerOnTheResultScreen) {
    coordinator->netPlay = true;
    coordinator->gameEnd = true;
    // A rematch is set to cost 100 while 10 lives are held, so the tap has to open the recovery
    // dialog and leave myRetry false.
    ServerSave::SetOnlineLifeUseCount(100);
    SaveData::SetOnlineLifeCount(10);
    platform::GameObject* buttons = Piece("OnlineResultButtons");
    ASSERT_NE(buttons, nullptr);
    // No result is played out here, so the button group is shown by hand, and a Step follows
    // before the tap.
    buttons->SetActive(true);
    Step();
    platform::GameObject* retry = coordinator->retryButton.Get();
    ASSERT_NE(retry, nullptr);
    // Proves that the retry button belongs to the group just shown; under another parent it could
    // still be hidden when tapped.
    ASSERT_EQ(&retry->GetTransform().Parent()->GetGameObject(), buttons);
    TapObject(*retry);
    EXPECT_TRUE(coordinator->lifeRecoveryDialog->active);
    EXPECT_FALSE(coordinator->myRetry);
}

TEST_F(OnlineMatchScreenTest, AStampButtonAnswersThePointerUntilTheStampsAreMuted) {
    StampManager* stamps = coordinator->stampPanel->GetComponent<StampManager>();
    ASSERT_NE(stamps, nullptr);
    // The panel starts hidden, so it is shown before the stamps are initialized and tapped.
    coordinator->stampPanel->SetActive(true);
    stamps->Initialize();
    Step();
    platform::GameObject& first = stamps->stampButtonList[0]->GetGameObject();
    TapObject(first);
    // A press starts the timer of its own slot and shows the sent stamp on that button.
    EXPECT_GT(stamps->timerList[0], 0.0f);
    EXPECT_TRUE(stamps->stampButtonList[0]->sendStamp->ActiveSelf());

    platform::GameObject* mute = Piece("StampMute");
    ASSERT_NE(mute, nullptr);
    TapObject(*mute);
    // Muting is saved as 1 and also takes down the stamp that is still showing from the press
    // above.
    EXPECT_TRUE(stamps->mute);
    EXPECT_EQ(SaveData::StampMute(), 1);
    EXPECT_FALSE(stamps->stampButtonList[0]->sendStamp->ActiveSelf());
    // Lets the first press's timer run out. Otherwise the final zero could not be told from a
    // timer that was still counting, and a refused press would prove nothing.
    StepSeconds(11.0);
    // The hidden row refuses the press, as a person's finger finds nothing there.
    TapObject(first);
    EXPECT_FLOAT_EQ(stamps->timerList[0], 0.0f);
}

TEST_F(OnlineMatchScreenTest, LeavingTheResultScreenOffersTheOnlineInterstitialAndThenOpensTheLobby) {
    // A small scene registered under the lobby's name, so the change of scene can be seen without
    // building the real lobby.
    platform::SceneManager::Register("OnlineSetUp", 11, [] { platform::GameObject::Create("Lobby"); });
    coordinator->netPlay = true;
    coordinator->gameEnd = true;
    // The online interstitial sits at index 1, so the list needs at least two entries before it is
    // read.
    ASSERT_GE(game->adInterstitials.size(), 2u);
    AdInterstitial* online = game->adInterstitials[1].Get();
    ASSERT_NE(online, nullptr);
    online->adReady = true;
    // A play count of 1000 here stands against 0 in the next test, where the interstitial is meant
    // to show.
    ServerSave::SetAdInterstitialPlayCount(1000);
    // Compared as a difference, so the test does not depend on the count the save data starts
    // with.
    const int before = SaveData::InterstitialCount();
    coordinator->DisconnectButton();
    EXPECT_EQ(SaveData::InterstitialCount(), before + 1);
    StepSeconds(3.0);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "OnlineSetUp");
}

TEST_F(OnlineMatchScreenTest, AnInterstitialThatShowsStillOpensTheLobbyWhenItCloses) {
    platform::SceneManager::Register("OnlineSetUp", 11, [] { platform::GameObject::Create("Lobby"); });
    coordinator->netPlay = true;
    coordinator->gameEnd = true;
    AdInterstitial* online = game->adInterstitials[1].Get();
    ASSERT_NE(online, nullptr);
    // The ad object has to start inactive, so that a show begins from the hidden state.
    ASSERT_FALSE(online->GetGameObject().ActiveSelf());
    online->adReady = true;
    ServerSave::SetAdInterstitialPlayCount(0);
    coordinator->DisconnectButton();
    // Whether the simulated ad answers or not, the show ends within its time-out.
    StepSeconds(AdInterstitial::ShowTimeOutSeconds + AdInterstitial::ShowDelaySeconds + 3.0);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name, "OnlineSetUp");
}

}  // namespace
