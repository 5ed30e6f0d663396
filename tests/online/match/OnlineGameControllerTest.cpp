// The in-match coordinator: the time before play, the start of a new or resumed match, the
// statistics and the rally log, and the result routine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineMatchFixture.h"
#include "../lobby/LobbyTestSupport.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "online/match/ConnectionNotice.h"
#include "online/match/LagAntennaManager.h"
#include "online/match/OnlineTurnTimer.h"
#include "online/match/OnlineUserInfo.h"
#include "online/match/StampManager.h"
#include "online/match/OnlineStartEffect.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

namespace {

TEST_F(OnlineMatchTest, WithoutAReadyStateAMessageGoesAfter7SecondsAndTheTitleAfter12) {
    StartMatch(false);
    StepSeconds(6.9);
    EXPECT_FALSE(log.Contains("開始前タイムアウト1"));
    StepSeconds(0.2);
    EXPECT_EQ(log.Count("開始前タイムアウト1"), 1);
    // The message is only queued when the time-out fires; the next frame hands it to the room.
    Step();
    EXPECT_EQ(room->Count("Act"), 1);  // the Message command with id 0
    StepSeconds(4.8);
    EXPECT_FALSE(log.Contains("開始前タイムアウト2"));
    StepSeconds(0.2);
    EXPECT_EQ(log.Count("開始前タイムアウト2"), 1);
    ASSERT_FALSE(manager->scenes.empty());
    EXPECT_EQ(manager->scenes.back(), "Title fade");
    StepSeconds(2.0);
    EXPECT_EQ(log.Count("開始前タイムアウト1"), 1);
    EXPECT_EQ(log.Count("開始前タイムアウト2"), 1);
}

// Readiness at 10 s falls between the two limits. The message of 7 s has already gone out, while
// at 15 s the limit of 12 s has passed without the change to the title.
TEST_F(OnlineMatchTest, AReadyStateAt10SecondsStopsTheSecondTimeOut) {
    StartMatch(false);
    StepSeconds(10.0);
    OnlineManager::GetReady = true;
    StepSeconds(5.0);
    EXPECT_TRUE(coordinator->networkGameStarted);
    EXPECT_EQ(log.Count("開始前タイムアウト1"), 1);
    EXPECT_FALSE(log.Contains("開始前タイムアウト2"));
    EXPECT_TRUE(manager->scenes.empty());
}

// Leftovers of an earlier match are stored before StartMatch, since starting is what clears them.
// The daily count is compared with its value before the start, so the test does not depend on what
// the store held.
TEST_F(OnlineMatchTest, ANewMatchClearsTheStoredLogAndStatisticsAndWritesTheMarker) {
    SaveData::SetOnlineFeedBackData(std::string("old"));
    SaveData::SetOnlineComeBackCount(3);
    SaveData::SetOnlineWarpDistanceSum(4.0f);
    SaveData::SetOnlineLastLagTimeMax(std::string("0.5"));
    const int daily = SaveData::DailyOnlineBattleCount();
    StartMatch();
    EXPECT_TRUE(coordinator->netPlay);
    EXPECT_FALSE(coordinator->comebacked);
    EXPECT_EQ(SaveData::DailyOnlineBattleCount(), daily + 1);
    EXPECT_TRUE(SaveData::OnlineFeedBackData().empty());
    EXPECT_EQ(SaveData::OnlineComeBackCount(), 0);
    EXPECT_FLOAT_EQ(SaveData::OnlineWarpDistanceSum(), 0.0f);
    EXPECT_TRUE(SaveData::OnlineLastLagTimeMax().empty());
    // The marker joins the opponent's grade 7 and rate 1520 from the fixture. It stays in the
    // store during the match and is emptied by the result routine.
    EXPECT_EQ(SaveData::GamePauseOnline(), "7_1520");
    EXPECT_EQ(coordinator->startEnemyRate, 1520);
    EXPECT_EQ(coordinator->startUserRate, 1500);
}

// The stored values are taken over instead of cleared, the comeback count goes from 1 to 2 and the
// daily count stays. The stored warp maximum of -1.25 keeps its sign.
TEST_F(OnlineMatchTest, AComebackRestoresTheLogAndStatisticsAndSpendsNoMatch) {
    SaveData::SetOnlineFeedBackData(std::string("r1~r2"));
    SaveData::SetOnlineComeBackCount(1);
    SaveData::SetOnlineFallTimeSum(1.5f);
    SaveData::SetOnlineFallTimeMax(0.75f);
    SaveData::SetOnlineWarpDistanceSum(2.5f);
    SaveData::SetOnlineWarpDistanceMax(-1.25f);
    SaveData::SetOnlineLastLagTimeMax(std::string("0.42"));
    const int daily = SaveData::DailyOnlineBattleCount();
    // Starting the match uses this flag up: it is false afterwards, so a later match does not
    // count as a comeback by mistake.
    manager->IsComebacking = true;
    // Fields 3 and 4 are the scores of the first and second mover. This device moves first, so the
    // 3 becomes Player1Score.
    OnlineGameController::kifuData = "0_0_0_3_2_9_5";
    StartMatch();
    EXPECT_TRUE(coordinator->comebacked);
    EXPECT_FALSE(manager->IsComebacking);
    EXPECT_EQ(coordinator->playData, "r1~r2");
    EXPECT_EQ(SaveData::OnlineComeBackCount(), 2);
    EXPECT_FLOAT_EQ(coordinator->fallLagTimeSum, 1.5f);
    EXPECT_FLOAT_EQ(coordinator->fallLagTimeAllMax, 0.75f);
    EXPECT_FLOAT_EQ(coordinator->warpPosYSum, 2.5f);
    EXPECT_FLOAT_EQ(coordinator->warpPosYAllMax, -1.25f);
    EXPECT_DOUBLE_EQ(coordinator->maxLagTime, 0.42);
    EXPECT_EQ(SaveData::DailyOnlineBattleCount(), daily);
    // The comeback notice shows for 2 s and leaves the match running.
    ConnectionNotice* notice = ConnectionNotice::Instance();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->comebackText);
    EXPECT_EQ(notice->comebackText->Text(), "対戦に復帰しました\nあなたの手番からです");
    EXPECT_TRUE(notice->Showing());
    EXPECT_FALSE(notice->Frozen());
    StepSeconds(2.2);
    EXPECT_FALSE(notice->Showing());
    EXPECT_EQ(controller->Pieces().Player1Score(), 3);
}

// The largest lag is stored as text. Text that does not read as a number counts as 0 and does not
// stop the comeback.
TEST_F(OnlineMatchTest, AStoredLargestLagThatIsNotANumberStartsAtZero) {
    SaveData::SetOnlineLastLagTimeMax(std::string("slow"));
    manager->IsComebacking = true;
    OnlineGameController::kifuData = "0_0_0_0_0_0_0";
    StartMatch();
    EXPECT_DOUBLE_EQ(coordinator->maxLagTime, 0.0);
}

// The separator stands between records, so three rallies give two of them. The log in memory and
// the stored one must stay equal, because a comeback reads the stored one.
TEST_F(OnlineMatchTest, ThreeRalliesLeaveThreeRecordsInTheLogAndTheStore) {
    StartMatch();
    for (int rally = 0; rally < 3; ++rally) {
        // The record starts with the given text and takes the landing as field 7. Field 9 is the
        // last argument, which is true for the middle rally alone, so record 1 ends in 1.
        coordinator->SetRallyEndData("1,0,0_0,0,0_10:20:1,2,-3:0.5,0,4_2", {0.5f, 0.0f, -2.0f}, rally == 1);
    }
    EXPECT_EQ(std::count(coordinator->playData.begin(), coordinator->playData.end(), '~'), 2);
    EXPECT_EQ(coordinator->playData, SaveData::OnlineFeedBackData());
    EXPECT_EQ(OnlineNumberText::SplitFields(coordinator->playData, '~')[1],
              "1,0,0_0,0,0_10:20:1,2,-3:0.5,0,4_2_0_0_0_0.5,0,-2_0_1");
}

// The first local report starts the clock and the relayed answer stops it: 0.5 s plus 0.5 s gives
// 1.0 s. If the second local report restarted the clock, the result would be 0.5 s. The tolerance
// of 0.02 allows for whole frames.
TEST_F(OnlineMatchTest, TheFallLagCountsFromTheLocalFallToTheRelayedAnswer) {
    StartMatch();
    coordinator->ShuttleFallCheck(true, false);
    StepSeconds(0.5);
    coordinator->ShuttleFallCheck(true, false);  // only the first report counts
    StepSeconds(0.5);
    coordinator->ShuttleFallCheck(false, false);
    EXPECT_NEAR(coordinator->fallLagTimeAllMax, 1.0f, 0.02f);
    EXPECT_NEAR(SaveData::OnlineFallTimeSum(), 1.0f, 0.02f);
    // Zero means that no fall is being timed, which lets the next local report start a new
    // measurement.
    EXPECT_FLOAT_EQ(coordinator->shuttleFallTime, 0.0f);
}

// A plain comparison would take 0.5 for larger than -3. By magnitude -3 stays until 4 replaces it,
// and the sign is kept to tell an upward from a downward warp. The sum adds magnitudes: 3 + 0.5 =
// 3.5.
TEST_F(OnlineMatchTest, TheKeptWarpMaximaAreComparedByMagnitudeAndKeepTheirSign) {
    StartMatch();
    coordinator->ShuttleWarpCheck(-3.0f);
    coordinator->ShuttleWarpCheck(0.5f);
    EXPECT_FLOAT_EQ(coordinator->warpPosYAllMax, -3.0f);
    EXPECT_FLOAT_EQ(coordinator->warpPosYRallyMax, -3.0f);
    EXPECT_FLOAT_EQ(coordinator->warpPosYSum, 3.5f);
    EXPECT_FLOAT_EQ(SaveData::OnlineWarpDistanceMax(), -3.0f);
    EXPECT_FLOAT_EQ(SaveData::OnlineWarpDistanceSum(), 3.5f);
    coordinator->ShuttleWarpCheck(4.0f);
    EXPECT_FLOAT_EQ(coordinator->warpPosYAllMax, 4.0f);
}

// Six values from 0.1 to 0.6 go into a window of five, so 0.1 drops out and 0.2 becomes the
// oldest. Own and opponent's values alternate and share the one list.
TEST_F(OnlineMatchTest, TheLagWindowAveragesTheLatestValuesOwnAndOpponentsTogether) {
    ServerSave::SetOnlineLagTimeCheckCount(5);
    StartMatch();
    for (int i = 1; i <= 6; ++i) coordinator->LagTimeCheck(i * 0.1, i % 2 == 0);
    EXPECT_EQ(coordinator->lagTimeList.size(), 5u);
    EXPECT_DOUBLE_EQ(coordinator->lagTimeList.front(), 0.2);
    EXPECT_DOUBLE_EQ(coordinator->maxLagTime, 0.6);
    EXPECT_EQ(SaveData::OnlineLastLagTimeMax(), "0.6");
    // A window of 0 or less from the server still keeps the latest value.
    ServerSave::SetOnlineLagTimeCheckCount(0);
    coordinator->LagTimeCheck(0.9, false);
    EXPECT_EQ(coordinator->lagTimeList, (std::vector<double>{0.9}));
    // The 0.9 came with false as its second argument and leaves the maximum alone, although it is
    // larger than the 0.6 that came with true.
    EXPECT_DOUBLE_EQ(coordinator->maxLagTime, 0.6);
}

// Two direct calls and a disconnect ask for the result, yet one result is logged and the play id
// rises by one. The first call decides, so the logged result is 0. The pause marker is emptied as
// well, so that the finished match is not taken for an interrupted one.
TEST_F(OnlineMatchTest, TheResultRoutineRunsOnceWhateverAsksForIt) {
    StartMatch();
    // A reconnect notice up when the result comes is cleared a second later.
    OnlineGameController::SetConnectionText(false, ConnectionNotice::ReconnectText, ConnectionNotice::ReconnectSeconds);
    ConnectionNotice* notice = ConnectionNotice::Instance();
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->Frozen());
    const int playIds = OnlineManager::PlayIdCount();
    coordinator->CallNetworkResult(0);
    coordinator->CallNetworkResult(1);
    coordinator->NetworkDisconnect(false);
    // A disconnect is acted on in the next frame, so without this step the third request would not
    // have been tried yet.
    Step();
    EXPECT_EQ(log.Count("NetworkResult:"), 1);
    EXPECT_TRUE(coordinator->resultEnd && coordinator->gameEnd);
    EXPECT_EQ(OnlineManager::PlayIdCount(), playIds + 1);
    EXPECT_TRUE(SaveData::GamePauseOnline().empty());
    EXPECT_TRUE(notice->Showing() && notice->Frozen());
    StepSeconds(1.1);
    EXPECT_FALSE(notice->Showing());
    EXPECT_FALSE(notice->Frozen());
    // The frozen notice holds the match paused, so clearing it must also lift the pause, or the
    // result could not go on.
    EXPECT_FALSE(controller->pause);
}

TEST_F(OnlineMatchTest, ThePlayerCardsAntennasStampsTimerAndResultButtonsOfTheSceneFollowTheMatch) {
    ServerSave::SetOnlineAntennaActive(1);
    StartMatch();
    ASSERT_TRUE(coordinator->userInfoCard && coordinator->enemyInfoCard && coordinator->lagAntenna);
    EXPECT_EQ(coordinator->userInfoCard->nameText->Text(), "me");
    EXPECT_EQ(coordinator->enemyInfoCard->nameText->Text(), "you");
    ASSERT_TRUE(coordinator->leagueIcon);
    EXPECT_TRUE(coordinator->leagueIcon->GetGameObject().ActiveSelf());
    EXPECT_TRUE(coordinator->lagAntenna->connectStatus->ActiveSelf());
    // Once the start performance has set the match up, the stamp panel is up and shows the
    // opponent's stamp.
    UntilServe();
    ASSERT_TRUE(coordinator->stampManager);
    EXPECT_TRUE(coordinator->stampPanel->ActiveSelf());
    // This field works as a one-place mailbox. The next frame shows the stamp and sets the field
    // back to -1, the value for no stamp waiting.
    coordinator->GetStampId = 2;
    Step();
    EXPECT_EQ(coordinator->GetStampId, -1);
    EXPECT_TRUE(coordinator->stampManager->enemyStamp->ActiveSelf());

    coordinator->CallNetworkResult(0);
    EXPECT_FALSE(coordinator->lagAntenna->connectStatus->ActiveSelf());
    EXPECT_FALSE(coordinator->netTimer->timerObject->ActiveSelf());
    // Until the online user data answers, the result row shows without the rematch.
    EXPECT_TRUE(coordinator->resultButtons->ActiveSelf());
    EXPECT_FALSE(coordinator->retryButton->ActiveSelf());
    EXPECT_TRUE(coordinator->lobbyButton->ActiveSelf());
}

TEST_F(OnlineMatchTest, TheOnlineDataAnsweringAfterTheMatchSceneIsGoneTouchesNothingOfIt) {
    OnlineUserDouble calls;
    // Takes the test's transport out again even when an ASSERT leaves the test early. It is
    // declared after the double, so it is destroyed first and the transport is gone before the
    // double is.
    struct PutBack {
        ~PutBack() { OnlineUser::SetTransport({}); }
    } putBack;
    calls.Install();
    StartMatch();
    MainManager* root = MainManager::Instance();
    ASSERT_NE(root, nullptr);
    root->generalGetEnd = true;
    SaveData::SetGenerateId("gid-match-test");
    coordinator->CallNetworkResult(0);
    ASSERT_EQ(calls.calls.size(), 1u);
    EXPECT_TRUE(root->loadingObjectParent->ActiveSelf());
    // The player leaves the result screen before the answer comes: the match scene goes.
    const platform::Handle<OnlineGameController> gone(coordinator);
    platform::Object::Destroy(&coordinator->GetGameObject());
    Step(2);
    ASSERT_FALSE(gone);
    // The fixture's pointer would dangle from here on; null keeps it from being used by accident.
    coordinator = nullptr;
    const platform::DateTime now = *platform::DateTime::FromParts(2026, 12, 1, 12, 0, 0);
    // The answer is fired by hand, which puts it exactly after the scene's end. The callback of
    // the request must therefore check that its controller still exists.
    calls.calls[0].success(OnlineUserDouble::Reply(100, now, now));
    Step();
    // The cover the check put up still comes down; no button of the gone screen is touched.
    EXPECT_FALSE(root->loadingObjectParent->ActiveSelf());
}

// NetworkDisconnect merely notes the end of the connection, so the dialog is still closed right
// after the call. The next frame opens it and logs result 1, the loss.
TEST_F(OnlineMatchTest, ALostComebackEndsTheMatchAsALossWithTheDialog) {
    StartMatch();
    auto* dialog = platform::GameObject::Create("DisconnectLose");
    dialog->SetActive(false);
    coordinator->disconnectLoseDialog = dialog;
    coordinator->NetworkDisconnect(false);
    EXPECT_FALSE(dialog->ActiveSelf());
    Step();
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_EQ(log.Count("NetworkResult: 1"), 1);
}

// The report counts the second mover as 1, the reverse of the manager's flag. The waiting time is
// cut to whole seconds, 65.8 giving 65 and not 66. No lag was measured, so its text is "0".
TEST_F(OnlineMatchTest, ThePlayReportOfTheSecondMoverAfterAWaitingMatch) {
    manager->isSente = false;
    StartMatch();
    OnlineGameController::WaitingTime = 65.8f;
    coordinator->HitCount = 12;
    coordinator->SmashCount = 3;
    coordinator->ShuttleWarpCheck(0.5f);
    const OnlineGameController::PlayReport report = coordinator->MakePlayReport();
    EXPECT_EQ(report.isSente, 1);
    EXPECT_EQ(report.waitingTime, 65);
    EXPECT_EQ(report.hitCount, 12);
    EXPECT_EQ(report.smashCount, 3);
    EXPECT_EQ(report.warpDistanceMax, "0.5");
    EXPECT_EQ(report.lagTime, "0");
}

// No frame runs between the presses, so the queue still holds the first command and a second one
// would raise the count to 2. Once ServerResult is set the match is decided, and a press queues
// nothing.
TEST_F(OnlineMatchTest, TheResignButtonSendsOnceAndHidesTheControls) {
    StartMatch();
    auto* button = platform::GameObject::Create("GiveUp");
    coordinator->giveUpButton = button;
    coordinator->ResignButton();
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_EQ(manager->PendingCommands(), 1u);
    coordinator->ServerResult = true;
    coordinator->ResignButton();
    EXPECT_EQ(manager->PendingCommands(), 1u);
}

}  // namespace

namespace {

// The controls are reached through simulated taps, so the test also fails when something covers a
// button. "No" just closes the dialog; "Yes" closes it, hides the button and queues the command,
// which goes out in the following frame.
TEST_F(OnlineMatchTest, TheGiveUpControlsArePressedThroughThePointer) {
    StartMatch();
    UntilServe();
    platform::GameObject* open = platform::GameObject::Find("GiveUpOpen");
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(coordinator->giveUpButton->ActiveSelf());
    EXPECT_FALSE(coordinator->readyFilter->ActiveSelf());
    TapObject(*open);
    EXPECT_TRUE(coordinator->giveUpDialog->ActiveSelf());
    TapObject(*platform::GameObject::Find("GiveUpNo"));
    EXPECT_FALSE(coordinator->giveUpDialog->ActiveSelf());
    TapObject(*open);
    TapObject(*platform::GameObject::Find("GiveUpYes"));
    EXPECT_FALSE(coordinator->giveUpButton->ActiveSelf());
    EXPECT_FALSE(coordinator->giveUpDialog->ActiveSelf());
    Step();
    EXPECT_EQ(room->Count("Act"), 1);  // the Resign command went out
}

// The size of the game score list tells whether the set-up has run: 0 before it and 3 after it,
// one entry for each game of the rule "21_3".
TEST_F(OnlineMatchTest, ANewMatchPlaysTheStartPerformanceBeforeTheSetUp) {
    StartMatch();
    OnlineStartEffect* effect = coordinator->onlineStartEffect.Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->EndActionPlay());
    EXPECT_EQ(controller->Pieces().Player1GameScores()->size(), 0u);  // not set up yet
    StepSeconds(3.0);
    EXPECT_TRUE(effect->EndActionPlay());
    EXPECT_EQ(controller->Pieces().Player1GameScores()->size(), 3u);
    // Relayed commands after the end change nothing.
    coordinator->StartPerformanceCheck();
    EXPECT_EQ(controller->Pieces().Player1GameScores()->size(), 3u);
}

}  // namespace

namespace {

// The season change is known before the match ends, but its dialog has to wait for the result
// dialog. NetResign 0 ends the match with win number 0, the win of this device's player.
TEST_F(OnlineMatchTest, ANewSeasonIsShownOnceTheResultDialogHasOpened) {
    StartMatch();
    UntilServe();
    coordinator->seasonChange = 1;
    coordinator->NetResign = 0;
    Step();
    EXPECT_FALSE(coordinator->seasonChangeDialog->ActiveSelf());
    // The frame limit makes a dialog that does not open a failed check instead of an endless loop.
    for (int frame = 0; frame < 600 && !coordinator->seasonChangeDialog->ActiveSelf(); ++frame) Step();
    EXPECT_TRUE(coordinator->seasonChangeDialog->ActiveSelf());
    EXPECT_TRUE(controller->ResultOpened());
    EXPECT_EQ(controller->WinNumber(), 0);
}

}  // namespace
