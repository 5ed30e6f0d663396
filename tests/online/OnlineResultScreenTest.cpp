// The online result screen of the coordinator: rematch, another opponent, leaving, the
// opponent leaving and the app going to the background, against a scripted room connection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OnlineManagerFixture.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "online/lobby/LifeManager.h"
#include "online/lobby/LifeRecoveryDialog.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/GameObject.h"

namespace {

// Builds the answer that lets the check before a rematch pass: one row whose online_ver equals the
// local version, user data present and lifeCheck 1. The fixture's fetch hands out this object.
// Setting the fixture's info to null sends the fetch down its fail path instead.
std::shared_ptr<Redezoriv::OnlineInfoJson> RematchInfo() {
    auto info = std::make_shared<Redezoriv::OnlineInfoJson>();
    auto row = std::make_shared<Redezoriv::OnlineInfoDto>();
    row->online_ver = SaveData::OnlineLocalVersion;
    info->onlineInfoList = std::vector<std::shared_ptr<Redezoriv::OnlineInfoDto>>{row};
    info->userData = std::make_shared<OnlineUserDto>();
    info->lifeCheck = 1;
    return info;
}

// The coordinator with its scene changes written down.
class ResultCoordinator : public OnlineGameController {
public:
    // Kept in call order, so comparing the whole vector proves both the target and that no second
    // change followed.
    std::vector<std::string> scenes;
    int reloads = 0;

protected:
    // Neither override calls the base, so no real scene change takes place and the coordinator can
    // still be inspected after it has chosen where to go.
    void ResultSceneChange(const std::string& sceneName) override { scenes.push_back(sceneName); }
    void ResultSceneReload() override { ++reloads; }
};

// Declares "close" as a Bool parameter on a controller made for this object, because the balloon
// test reads that parameter back with GetBool to see that closing was asked for.
platform::Animator* AnimatorWithClose(platform::GameObject& object) {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->parameters = {{"close", platform::AnimatorParameterSpec::Kind::Bool, 0}};
    auto* animator = object.AddComponent<platform::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    return animator;
}

class OnlineResultScreenTest : public OnlineManagerTest {
protected:
    void SetUp() override {
        OnlineManagerTest::SetUp();
        // The handler reads info when the fetch happens, not when it is installed, and answers
        // before it returns. The count goes up before the branch, so failed fetches are counted
        // too.
        OnlineManager::SetInfoFetch([this](auto ok, auto fail) {
            ++fetches;
            if (info) {
                ok(info);
            } else {
                fail();
            }
        });
        info = RematchInfo();
        life = platform::GameObject::Create("Life")->AddComponent<LifeManager>();
        // The opponent's rematch balloon depends on this flag. It starts true here, and the test
        // without a successful life check turns it off.
        life->lastServerCheckSuccess = true;
        manager->connectType = OnlineManager::ConnectType::Matching;
        OnlineManager::OnlineFlg = true;

        auto* scene = platform::GameObject::Create("MatchScene");
        coordinator = scene->AddComponent<ResultCoordinator>();
        // The flags below are written after Initialize, so each test starts from a finished online
        // match whatever Initialize leaves in them.
        coordinator->Initialize(nullptr);
        coordinator->netPlay = true;
        coordinator->gameEnd = true;
        // Each child starts in the state given by shown. Where a test expects a change, that start
        // is the opposite of the expected end, so a coordinator that did nothing would fail the
        // test.
        auto child = [scene](const char* name, bool shown) {
            auto* object = platform::GameObject::Create(name, &scene->GetTransform());
            object->SetActive(shown);
            return object;
        };
        auto* retry = child("RetryButton", true);
        coordinator->retryButton = retry;
        coordinator->retryButtonAnimator = retry->AddComponent<platform::Animator>();
        // Starts disabled so that finding it enabled after the opponent has left proves the
        // coordinator switched it on.
        coordinator->retryButtonAnimator->SetEnabled(false);
        auto* balloon = child("EnemyStateBalloon", false);
        coordinator->enemyStateBalloon = balloon;
        coordinator->enemyStateBalloonAnimator = AnimatorWithClose(*balloon);
        coordinator->enemyLeftBalloon = child("EnemyLeftBalloon", false);
        coordinator->retryWaitDialog = child("RetryWaitDialog", false);
        // Starts shown, like StampPanel below, because the end of the room is expected to hide
        // both.
        coordinator->disconnectLoseDialog = child("DisconnectLoseDialog", true);
        coordinator->onlineLimitDialog = child("OnlineLimitDialog", false);
        coordinator->stampPanel = child("StampPanel", true);
        coordinator->lifeRecoveryDialog = LifeRecoveryDialog::Build(*scene);
        // The set-up of play reported ready when the scene started; the result screen's own
        // calls come after it.
        room->calls.clear();
    }

    // One frame of the scene with the coordinator's result step after it.
    void Frame(int frames = 1) {
        // Step comes first, so a command relayed before the frame can be handled before the result
        // step looks at it. Tests that call Step alone move time on without running this result
        // step themselves.
        for (int i = 0; i < frames; ++i) {
            Step();
            coordinator->NetworkGameEndUpdate();
        }
    }
    // Seat 0 acts as the player and seat 1 as the opponent in these tests. RelayRetry(0) is
    // therefore the player's own request coming back from the room.
    void RelayRetry(int seat) {
        Relay({Command(seat, CommandType::Retry, [](ReproductionAction& a) { a.isRetry = true; })});
    }

    ResultCoordinator* coordinator = nullptr;
    LifeManager* life = nullptr;
    std::shared_ptr<Redezoriv::OnlineInfoJson> info;
    // Zero after a button press shows that the coordinator stopped before asking the server.
    int fetches = 0;
};

TEST_F(OnlineResultScreenTest, BothPlayersAskingForARematchReloadsTheSceneOnceAndCountsTheMatch) {
    // Starts at 1 so that 2 at the end proves an increment and not a fixed value being written.
    SaveData::SetOnlineContinuousBattleCount(1);
    coordinator->comebacked = true;
    coordinator->NetworkRetry();
    Frame(3);
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(coordinator->myRetry);
    EXPECT_FALSE(coordinator->comebacked);
    EXPECT_TRUE(coordinator->retryWaitDialog->ActiveSelf());
    // The text is FakeRoom's form of Ready with requestInit false and spot 1.
    EXPECT_EQ(room->Count("Ready 0 1"), 1);
    ASSERT_EQ(room->Count("Act "), 1);
    ReproductionAction sent;
    // substr(4) cuts off the four characters of "Act " and leaves the sent data, which is then
    // parsed back to check the command itself and not its spelling.
    ASSERT_EQ(sent.SetStringFormat(room->Starting("Act ").back().substr(4)), ReproductionAction::Read);
    EXPECT_EQ(sent.commandType, CommandType::Retry);
    EXPECT_TRUE(coordinator->scenes.empty());

    // The player's own request alone must not change the scene. The rematch needs both seats, so
    // the change is expected only after seat 1 has asked as well.
    RelayRetry(0);
    Frame();
    EXPECT_TRUE(coordinator->scenes.empty());
    RelayRetry(1);
    // Five frames run where one could do, so a scene change or a match count repeated on later
    // frames would show up as a wrong number below.
    Frame(5);
    EXPECT_TRUE(coordinator->retryConfirm);
    EXPECT_EQ(coordinator->scenes.size(), 1u);
    EXPECT_EQ(SaveData::OnlineContinuousBattleCount(), 2);
    EXPECT_FALSE(OnlineManager::GetRetry);

    // The reloaded match scene's own manager goes on in the same room and seat: its
    // coordinator starts the second match instead of waiting for nothing.
    manager->isSente = true;
    platform::Object::Destroy(&manager->GetGameObject());
    Step();
    // The fixture's pointer has to be replaced because the old manager was destroyed. isSente was
    // set on the old object and is read from the new one, so the seat must outlive the manager
    // that held it.
    manager = platform::GameObject::Create("Online")->AddComponent<RecordingOnlineManager>();
    EXPECT_TRUE(OnlineManager::IsMatching());
    EXPECT_TRUE(manager->isSente);
}

TEST_F(OnlineResultScreenTest, TheOpponentsRematchShowsTheBalloonOnceAndItClosesWhenTheOpponentLeaves) {
    RelayRetry(1);
    Frame();
    EXPECT_TRUE(coordinator->enemyStateBalloon->ActiveSelf());
    Frame(10);

    // The end of the room arrives through the manager, and the coordinator has to react to it
    // within this call, since no frame runs before the checks.
    manager->GameEnd();
    EXPECT_TRUE(coordinator->roomEnd);
    EXPECT_TRUE(coordinator->resultDisconnect);
    // The open balloon is closed through its animator's "close" parameter, so the check reads the
    // parameter and not the object's active state.
    EXPECT_TRUE(coordinator->enemyStateBalloonAnimator->GetBool("close"));
    EXPECT_TRUE(coordinator->enemyLeftBalloon->ActiveSelf());
    EXPECT_TRUE(coordinator->retryButtonAnimator->Enabled());
    EXPECT_FALSE(coordinator->disconnectLoseDialog->ActiveSelf());
    EXPECT_FALSE(coordinator->retryWaitDialog->ActiveSelf());
    EXPECT_FALSE(coordinator->stampPanel->ActiveSelf());

    // After the room ended the rematch button does nothing.
    coordinator->NetworkRetry();
    Frame(3);
    // No fetch and no myRetry show that the press was dropped at the start, not after the server
    // had answered.
    EXPECT_EQ(fetches, 0);
    EXPECT_FALSE(coordinator->myRetry);
}

TEST_F(OnlineResultScreenTest, NoBalloonWithoutASuccessfulLifeCheck) {
    // The one difference from the balloon test above; the same relayed request must now leave the
    // balloon hidden.
    life->lastServerCheckSuccess = false;
    RelayRetry(1);
    Frame(3);
    EXPECT_FALSE(coordinator->enemyStateBalloon->ActiveSelf());
}

TEST_F(OnlineResultScreenTest, TooLittleLifeOpensTheLifeDialogAndSendsNothing) {
    // One short on purpose: 99 lives against a cost of 100 is the nearest count that must be
    // refused.
    ServerSave::SetOnlineLifeUseCount(100);
    SaveData::SetOnlineLifeCount(99);
    coordinator->NetworkRetry();
    Frame(3);
    EXPECT_TRUE(coordinator->lifeRecoveryDialog->active);
    EXPECT_EQ(fetches, 0);
    EXPECT_FALSE(coordinator->myRetry);
    // Not even the Ready call that begins an accepted rematch may reach the room.
    EXPECT_TRUE(room->calls.empty());
}

TEST_F(OnlineResultScreenTest, LeavingARunningMatchIsRefusedAndOnTheResultScreenGoesThroughTheInterstitial) {
    // With netPlay on and gameEnd off the match counts as running, so the button may only log its
    // error; the flags and the scene list must stay as they were.
    coordinator->gameEnd = false;
    coordinator->DisconnectButton();
    EXPECT_TRUE(log.ContainsError("オンライン対戦開始後はリザルトに行くまで切断不可"));
    EXPECT_FALSE(coordinator->roomExitConfirm);
    EXPECT_TRUE(OnlineManager::OnlineFlg);
    EXPECT_TRUE(coordinator->scenes.empty());

    coordinator->gameEnd = true;
    // Both values are set to something that has to be cleared, a room id and a running automatic
    // reconnect, so that the checks below can't pass by default.
    SaveData::SetRoomIdSave("room-1");
    room->autoReconnecting = true;
    coordinator->DisconnectButton();
    EXPECT_TRUE(coordinator->roomExitConfirm);
    EXPECT_FALSE(OnlineManager::OnlineFlg);
    // Paired: the room is forgotten, not left.
    EXPECT_EQ(SaveData::RoomIdSave(), "");
    EXPECT_FALSE(room->autoReconnecting);
    // Gives a leave coroutine three steps in which to show up in the calls, which makes the count
    // of zero meaningful.
    Step(3);
    EXPECT_EQ(room->Count("RunLeave"), 0);
    // Without an interstitial placement the scene changes at once.
    EXPECT_EQ(coordinator->scenes, (std::vector<std::string>{"OnlineSetUp"}));

    // A notice that the room ended after the choice to leave is ignored.
    manager->GameEnd();
    EXPECT_TRUE(log.Contains("部屋終了選択済みなので切断通知を無視"));
    EXPECT_FALSE(coordinator->enemyLeftBalloon->ActiveSelf());
}

TEST_F(OnlineResultScreenTest, TheWaitingMatchLeavesTheRoomForTheTitle) {
    coordinator->netPlay = false;
    // Waiting without a running match is the case in which the room is really left, unlike the
    // paired case above where RunLeave must not be called.
    coordinator->netWaiting = true;
    coordinator->gameEnd = false;
    coordinator->DisconnectTitleButton();
    Step(3);
    EXPECT_EQ(room->Count("RunLeave"), 1);
    EXPECT_EQ(coordinator->scenes, (std::vector<std::string>{"Title"}));
}

TEST_F(OnlineResultScreenTest, PausingOnTheResultScreenEndsTheConnectionAndResumingGoesToTheTitle) {
    coordinator->ResultPause(true);
    EXPECT_TRUE(coordinator->resultPause);
    EXPECT_TRUE(log.ContainsError("リザルトでバックグラウンドいったので通信終了"));
    Step(3);
    EXPECT_EQ(room->Count("Shutdown"), 1);
    // Going to the background only ends the connection; the change to the title has to wait for
    // the resume.
    EXPECT_TRUE(coordinator->scenes.empty());
    coordinator->ResultPause(false);
    EXPECT_EQ(coordinator->scenes, (std::vector<std::string>{"Title"}));
}

TEST_F(OnlineResultScreenTest, AfterChoosingAnotherOpponentAPauseDoesNotEndTheConnectionAgain) {
    OnlineManager::FriendMode = true;
    coordinator->NetworkRetryAnother();
    EXPECT_FALSE(OnlineManager::FriendMode);
    Frame(3);
    EXPECT_EQ(room->Count("Shutdown"), 1);
    // The choice of another opponent has already shut the connection down, so the pause must add
    // no second Shutdown and must not mark the result screen as paused, which would send the
    // resume to the title.
    coordinator->ResultPause(true);
    Step(3);
    EXPECT_EQ(room->Count("Shutdown"), 1);
    EXPECT_FALSE(coordinator->resultPause);
}

TEST_F(OnlineResultScreenTest, AnotherOpponentStartsTheSearchOnceTheConnectionHasEnded) {
    coordinator->NetworkRetryAnother();
    Frame(5);
    EXPECT_TRUE(OnlineManager::IsOffline());
    EXPECT_FALSE(coordinator->retryOtherConfirm);
    // The search was asked for and has run its check.
    EXPECT_GE(fetches, 1);
}

// A room connection whose shutdown never ends, as a dead network can leave it.
class StuckRoom : public FakeRoom {
public:
    // Writes the call down like the base, then waits on a condition that is false on each check,
    // so whoever awaits this coroutine never gets control back.
    platform::Coroutine Shutdown(int spot) override {
        calls.push_back("Shutdown " + std::to_string(spot));
        platform::WaitUntil never([] { return false; });
        co_await never;
    }
};

TEST_F(OnlineResultScreenTest, AnotherOpponentStillSearchesWhenTheDisconnectionNeverEnds) {
    auto* stuck = platform::GameObject::Create("StuckRoom")->AddComponent<StuckRoom>();
    // The own member is copied so that the new room stands for the same player; only the shutdown
    // behaves differently from the fixture's room.
    stuck->own = room->own;
    OnlineManager::SetRoom(stuck);
    coordinator->NetworkRetryAnother();
    Frame(3);
    // After three frames the coordinator is still waiting for the shutdown, so the search must not
    // have started yet.
    EXPECT_FALSE(OnlineManager::IsOffline());
    EXPECT_EQ(fetches, 0);
    // Runs at most 12 * 60 = 720 frames and stops at the first fetch. The coordinator has to give
    // up waiting by itself within that span, log the error and go offline before it searches.
    for (int i = 0; i < 12 * 60 && fetches == 0; ++i) Frame();
    EXPECT_TRUE(log.ContainsError("NetworkRetryAnother"));
    EXPECT_TRUE(OnlineManager::IsOffline());
    EXPECT_EQ(fetches, 1);
}

TEST_F(OnlineResultScreenTest, ResumingDuringARunningMatchForcesAReconnect) {
    coordinator->gameEnd = false;
    coordinator->ResultPause(true);
    EXPECT_FALSE(coordinator->resultPause);
    coordinator->ResultPause(false);
    Step();
    // FakeRoom writes this as spot 3, a minimum interval of 20 and the info "pause". The pause
    // itself left resultPause unset, so the resume reconnects instead of going to the title.
    EXPECT_EQ(room->Count("ForceReconnect 3 20 pause"), 1);
    EXPECT_TRUE(coordinator->scenes.empty());
}

TEST_F(OnlineResultScreenTest, TheRetryButtonReloadsTheSceneAtOnce) {
    // No frame runs between the press and the check, so the reload has to happen inside the call.
    coordinator->RetryButton();
    EXPECT_EQ(coordinator->reloads, 1);
}

}  // namespace
