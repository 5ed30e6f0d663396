/*
 * Takes the online lobby from its start to the point where a match is about to be paired, for
 * random and friend games. BuildLobby stores a player who passes the entry checks, connects a
 * scripted room and builds the scene; a test then spoils one condition or presses a start button.
 * A press that passes the checks asks for the season, and the test answers through seasonOk or
 * seasonFail. Only an answer without a reward leads on to pairing, except for a new player, whose
 * registered name starts it directly.
 */
#include <gtest/gtest.h>

#include "LobbyTestSupport.h"
#include "online/OnlineTestRoom.h"
#include "app/TitleManager.h"
#include "data/Localization.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "online/OnlineManager.h"
#include "online/lobby/LifeRecoveryDialog.h"
#include "online/lobby/NameDialog.h"
#include "online/lobby/OnlineSetUpManager.h"
#include "online/lobby/OnlineSetUpScene.h"
#include "server/RateRankingRewardJson.h"

namespace {

// The lobby on a root, with a scripted room connection and the season check answered by
// the test.
class OnlineSetUpManagerTest : public LobbyHostTest {
protected:
    // The season check and the name registration are replaced before the lobby exists, so its
    // presses reach the test's functions. The callbacks stay empty until such a request is made,
    // and calling an empty one would throw.
    void SetUp() override {
        LobbyHostTest::SetUp();
        OnlineSetUpManager::SetSeasonCheck(
            [this](std::function<void(std::shared_ptr<RateRankingRewardJson>)> ok, std::function<void()> fail) {
                ++seasonChecks;
                seasonOk = std::move(ok);
                seasonFail = std::move(fail);
            });
        NameDialog::SetRegister([this](std::function<void()> ok, std::function<void()>) { nameOk = std::move(ok); });
        BuildLobby();
    }

    // A player who may play, in a freshly built lobby.
    void BuildLobby() {
        SaveData::SetGenerateId("gid-lobby-test");
        SaveData::SetUserName("Player");
        SaveData::SetOnlineMaintenance(0);
        SaveData::SetOnlineServerVersion(1);
        SaveData::SetOnlineLifeCount(300);
        room = platform::GameObject::Create("Room")->AddComponent<FakeRoom>();
        // The room must be set before the scene is built, because the lobby's start already calls
        // it.
        OnlineManager::SetRoom(room);
        lobby = OnlineSetUpScene::Build();
        Step(2);
    }

    static bool Shown(const platform::Handle<platform::GameObject>& o) { return o.Get() && o.Get()->ActiveSelf(); }
    // Pairing is read from the pending start in OnlineManager. Without an instance this counts as
    // not started.
    bool MatchStarted() const { return OnlineManager::Instance() && OnlineManager::Instance()->HasPendingMatchStart(); }

    FakeRoom* room = nullptr;
    OnlineSetUpManager* lobby = nullptr;
    int seasonChecks = 0;
    std::function<void(std::shared_ptr<RateRankingRewardJson>)> seasonOk;
    std::function<void()> seasonFail;
    std::function<void()> nameOk;
};

TEST_F(OnlineSetUpManagerTest, TheLobbyStartResetsTheRoomConnection) {
    // Stops the test here if the room was never called, since the next line reads the first entry.
    ASSERT_FALSE(room->calls.empty());
    EXPECT_EQ(room->calls[0], "Shutdown 0");
    EXPECT_FALSE(room->autoReconnecting);
    EXPECT_EQ(OnlineManager::Instance()->maintenanceDialog, lobby->maintenanceDialog.Get());
    EXPECT_EQ(lobby->useLifeText.Get()->Text(), "100");
    EXPECT_FALSE(Shown(lobby->betaIcon));
}

TEST_F(OnlineSetUpManagerTest, TheGatesInOrder) {
    // Each row spoils one condition of a player who could otherwise start, and names what must
    // show that the press was stopped. Maintenance and a missing id lead to the same dialog. Life
    // 99 is one short of the 100 that a match costs. The lambdas reach lobby and life through the
    // fixture when they run, so they see the objects rebuilt for their row.
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::function<bool()> stopped;
    } cases[] = {
        {"maintenance", [] { SaveData::SetOnlineMaintenance(1); }, [&] { return Shown(lobby->maintenanceDialog); }},
        {"no id", [] { SaveData::SetGenerateId(""); }, [&] { return Shown(lobby->maintenanceDialog); }},
        {"version", [] { SaveData::SetOnlineServerVersion(10); }, [&] { return Shown(lobby->updateDialog); }},
        {"life check failed", [&] { life->lastServerCheckSuccess = false; },
         [&] { return log.ContainsError("ライフ取得失敗"); }},
        {"short life", [] { SaveData::SetOnlineLifeCount(99); },
         [&] { return lobby->lifeRecoveryDialog.Get()->active && Shown(lobby->lifeRecoveryDialog.Get()->notEnoughLifeText); }},
        {"no name", [] { SaveData::SetUserName(""); },
         [&] { return lobby->nameDialog.Get()->GetGameObject().ActiveSelf(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host for each row keeps dialogs and log entries of one gate from satisfying the
        // next. The root and life pointers must be taken again, because the old ones belong to the
        // host before the restart.
        RestartHost();
        root = MainScene::Build();
        life = root->GetGameObject().GetComponent<LifeManager>();
        BuildLobby();
        c.arrange();
        lobby->GameStartButton();
        EXPECT_TRUE(c.stopped());
        // The gates come before the season check, so a stopped press must not have asked for it.
        EXPECT_EQ(seasonChecks, 0);
        EXPECT_FALSE(MatchStarted());
    }
}

TEST_F(OnlineSetUpManagerTest, ARandomMatchAsksTheSeasonThenPairs) {
    lobby->GameStartButton();
    EXPECT_FALSE(OnlineManager::FriendMode);
    EXPECT_EQ(OnlineManager::Rule, "3_1");
    ASSERT_EQ(seasonChecks, 1);
    // The first argument is the diamond reward. With zero there is nothing to collect, and pairing
    // follows at once.
    seasonOk(std::make_shared<RateRankingRewardJson>(0, 0, 0, 1));
    EXPECT_TRUE(MatchStarted());
    EXPECT_EQ(GameController::BattleTypeSet, GameController::BattleType::FreeBattle);
    EXPECT_EQ(SaveData::OnlineContinuousBattleCount(), 1);
}

TEST_F(OnlineSetUpManagerTest, ASeasonRewardSendsThePlayerToTheTitleAndAFailedCheckPairsNothing) {
    lobby->GameStartButton();
    // 30 diamonds are waiting. The reply is handed to TitleManager, where the title can pick it
    // up, and no match is paired.
    seasonOk(std::make_shared<RateRankingRewardJson>(30, 0, 2, 1));
    EXPECT_TRUE(Shown(lobby->rewardTitleMoveDialog));
    ASSERT_TRUE(TitleManager::RateRankingRewardJson());
    EXPECT_EQ(TitleManager::RateRankingRewardJson()->get_diamond, 30);
    EXPECT_FALSE(MatchStarted());
    lobby->GameStartButton();
    seasonFail();
    EXPECT_TRUE(Shown(lobby->communicationFailureDialog));
    EXPECT_FALSE(MatchStarted());
}

TEST_F(OnlineSetUpManagerTest, ANewPlayersNameStartsMatchingWithoutTheSeasonCheck) {
    SaveData::SetUserName("");
    lobby->GameStartButton();
    NameDialog* dialog = lobby->nameDialog.Get();
    ASSERT_TRUE(dialog->GetGameObject().ActiveSelf());
    dialog->nameInputField.Get()->SetText("Newcomer");
    // The name is confirmed through the lobby, not the dialog, so this also covers the lobby
    // passing it on.
    lobby->NameChange();
    ASSERT_TRUE(nameOk);
    nameOk();
    EXPECT_TRUE(MatchStarted());
    EXPECT_EQ(seasonChecks, 0);
    EXPECT_EQ(SaveData::UserName(), "Newcomer");
}

TEST_F(OnlineSetUpManagerTest, AFriendPasswordNeedsMoreThanThreeUnits) {
    // Three characters are refused and four accepted. The refusal comes before the season check,
    // whose count is still 0.
    lobby->friendPasswordInputField.Get()->SetText("abc");
    lobby->FriendGameStartButton();
    EXPECT_TRUE(lobby->friendPassErrorText.Get()->GetGameObject().ActiveSelf());
    EXPECT_EQ(lobby->friendPassErrorText.Get()->Text(), Localization::GetText("231"));
    EXPECT_EQ(seasonChecks, 0);
    // The first part of the rule comes from this saved choice: 8 gives "8_3", where the random
    // match above used "3_1".
    SaveData::SetFrendLastSelectGameTime(8);
    lobby->friendPasswordInputField.Get()->SetText("abcd");
    lobby->FriendGameStartButton();
    EXPECT_FALSE(lobby->friendPassErrorText.Get()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(OnlineManager::FriendMode);
    EXPECT_EQ(OnlineManager::FriendPassword, "abcd");
    EXPECT_EQ(OnlineManager::Rule, "8_3");
    // A friend game goes through the same season check as a random one.
    EXPECT_EQ(seasonChecks, 1);
}

TEST_F(OnlineSetUpManagerTest, TheLifeButtonFollowsLifeOnceTheDataCheckEnded) {
    EXPECT_FALSE(Shown(lobby->lifeRecoveryButton));
    lobby->lifeCheckStart = true;
    SaveData::SetOnlineLifeCount(200);
    // The button is refreshed by the frame, so a change of life shows only after a step.
    Step();
    EXPECT_TRUE(Shown(lobby->lifeRecoveryButton));
    lobby->LifeRecoveryDialogActive();
    EXPECT_TRUE(lobby->lifeRecoveryDialog.Get()->active);
    SaveData::SetOnlineLifeCount(300);
    Step();
    EXPECT_FALSE(Shown(lobby->lifeRecoveryButton));
}

}  // namespace
