// The match controller's online halves: the relayed landing on both devices, the room's
// scores, the restore of an interrupted match and the replay of the opponent's shot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlineMatchFixture.h"
#include "data/SaveData.h"
#include "match/controller/MatchScenePieces.h"
#include "match/controller/ScoreManager.h"
#include "match/result/Result.h"
#include "data/ModelInfomation.h"
#include "platform/ui/Picture.h"
#include "match/racket/Racket.h"
#include "platform/ui/Label.h"
#include "online/match/OnlineRallyText.h"
#include "platform/GameObject.h"

namespace {

// The third part, 1,2,-3, is the start of the shot as its sender sees it. On the receiving device
// x and z change sign, which gives (-1, 2, 3).
constexpr const char* kTrajectory = "10:20:1,2,-3:0.5,0,4";

// Runs one and the same landing text on either device. Just the `own` flag differs, and it decides
// whether the position is mirrored and who gets the point.
class SentLandingTest : public OnlineMatchTest {
protected:
    // Sent as 0_1_1_0.5,0,-2 (the sender wins the point, in, not in the net) and relayed.
    void Confirm(bool own, bool pointIsPlayer1, const char* landing, const char* pointToOpponent) {
        StartMatch();
        UntilServe();
        ASSERT_FALSE(controller->rallyEnd);
        // The trajectory has to be there before the landing comes, because confirming the landing
        // writes it into the rally record.
        coordinator->rallyLastHitData = kTrajectory;
        controller->FallHitReceive("0_1_1_0.5,0,-2_0_1,0,0_0,0,0", own);
        // The landing routine may wait for the local shuttle to come down. The loop gives it the
        // full wait and one frame more, so a routine still running after that is a failure.
        for (int frame = 0; frame <= GameController::kLandingWaitFrames && controller->LandingRoutineRunning(); ++frame) {
            Step();
        }
        EXPECT_FALSE(controller->LandingRoutineRunning());
        EXPECT_TRUE(controller->rallyEnd);
        EXPECT_EQ(controller->LastPointIsPlayer1(), pointIsPlayer1);
        EXPECT_EQ(coordinator->ScoreTurn, 1);
        const std::vector<std::string> record = LastRecord();
        // An ASSERT, since the lines below read up to index 9.
        ASSERT_EQ(record.size(), 10u);
        EXPECT_EQ(record[0], "1,0,0");
        EXPECT_EQ(record[2], kTrajectory);
        EXPECT_EQ(record[7], landing);
        EXPECT_EQ(record[9], pointToOpponent);
        EXPECT_EQ(coordinator->LastScore, "1,0,0_0,0,0");
        // Emptied with the record, so the next rally cannot log the trajectory of this one.
        EXPECT_TRUE(coordinator->rallyLastHitData.empty());
    }
};

// Each player sees the own half at the near end, so the opponent's view is turned by half a
// circle: 0.5,0,-2 becomes -0.5,0,2, with the height unchanged.
TEST_F(SentLandingTest, OnTheOpponentsDeviceItIsMirroredAndThePointGoesToTheOpponent) {
    Confirm(false, false, "-0.5,0,2", "1");
}

TEST_F(SentLandingTest, OnTheSendersDeviceItStaysWhereMeasuredAndThePointIsItsOwn) {
    Confirm(true, true, "0.5,0,-2", "0");
}

// A position of 0,0,0 counts as not given. The centre of the fall area then supplies x and y, and
// z is 3 on the opponent's half for a point won or -3 on the own half for a point lost.
TEST_F(OnlineMatchTest, ALandingWithoutAPositionIsCalledAtTheFallAreaCentreAtOnce) {
    StartMatch();
    UntilServe();
    // The shuttle is put high up, so a routine that waited for it would still be running at the
    // check below.
    if (platform::Transform* shuttle = controller->GetShuttle()) shuttle->SetPosition({0.0f, 5.0f, 0.0f});
    coordinator->rallyLastHitData = kTrajectory;
    // The opponent's text with field 0 set: the point goes to this device's player.
    controller->FallHitReceive("1_1_1_0,0,0_0_0,0,0_1,0,0", false);
    EXPECT_FALSE(controller->LandingRoutineRunning());
    EXPECT_TRUE(controller->LastPointIsPlayer1());
    const platform::Vector3 centre = controller->GetFallAreaCenter();
    const std::vector<std::string> record = LastRecord();
    ASSERT_EQ(record.size(), 10u);
    EXPECT_EQ(record[7], OnlineRallyText::VectorText({centre.x, centre.y, 3.0f}));

    // Lost, on this player's half.
    coordinator->rallyLastHitData = kTrajectory;
    controller->FallHitReceive("0_1_1_0,0,0_0_1,0,0_1,0,0", false);
    EXPECT_EQ(LastRecord()[7], OnlineRallyText::VectorText({centre.x, centre.y, -3.0f}));
}

TEST_F(OnlineMatchTest, TheMatchOverFlagEndsTheMatchWithTheServersGames) {
    StartMatch();
    UntilServe();
    auto* giveUp = platform::GameObject::Create("GiveUp");
    coordinator->giveUpButton = giveUp;
    coordinator->rallyLastHitData = kTrajectory;
    // Field 4 is 1 and marks the end of the match; the two lists after it are the scores by game.
    // With 21 to 3 and 21 to 5 both games go to this player, and the third entry stays 0 because
    // that game was not played.
    controller->FallHitReceive("1_1_1_0,0,0_1_21,21,0_3,5,0", true);
    EXPECT_TRUE(coordinator->ServerResult);
    EXPECT_FALSE(giveUp->ActiveSelf());
    EXPECT_EQ(coordinator->GameGetIsPlayer1, (std::vector<bool>{true, true}));
    EXPECT_EQ(coordinator->player1GameScores, (std::vector<int>{21, 21, 0}));
    StepSeconds(3.0);
    EXPECT_TRUE(controller->BattleEnd());
    EXPECT_EQ(controller->WinNumber(), 0);
    EXPECT_TRUE(coordinator->gameEnd);
    EXPECT_EQ(log.Count("NetworkResult: 0"), 1);
    // The board over the result shows the last game as the room ended it, and the games won.
    const ScoreManager* board = static_cast<MatchScenePieces&>(controller->Pieces()).scoreManager;
    ASSERT_NE(board, nullptr);
    // The board takes the last game played, 21 to 5, and not the empty third entry.
    EXPECT_EQ(board->player1ScoreText->Text(), "21");
    EXPECT_EQ(board->player2ScoreText->Text(), "5");
    EXPECT_EQ(board->player1GameText->Text(), "2");
    EXPECT_EQ(board->player2GameText->Text(), "0");
}

// The last argument is the score turn the landing belongs to. It must equal the coordinator's own
// count, here 0: 4 is dropped with an error, 0 is taken and moves the count to 1. A repeat of the
// same landing then no longer fits.
TEST_F(OnlineMatchTest, AStaleOrRepeatedLandingIsDropped) {
    StartMatch();
    UntilServe();
    coordinator->FallHitReceive("0_1_1_0,0,0_0_1,0,0_0,0,0", true, 4);
    EXPECT_FALSE(controller->rallyEnd);
    EXPECT_EQ(coordinator->ScoreTurn, 0);
    EXPECT_TRUE(log.ContainsError("FallHit dropped"));
    coordinator->FallHitReceive("0_1_1_0,0,0_0_1,0,0_0,0,0", true, 0);
    EXPECT_TRUE(controller->rallyEnd);
    EXPECT_EQ(coordinator->ScoreTurn, 1);
}

TEST_F(OnlineMatchTest, ARepeatedFinalLandingCountsTheMatchOnce) {
    OnlineManager::OnlineUserData->count_all = 10;
    OnlineManager::OnlineUserData->count_win = 4;
    StartMatch();
    UntilServe();
    // The match-winning landing of this device's player, with the room's result data; the
    // room relays it twice.
    const std::string landing = Command(0, CommandType::FallHit, [](ReproductionAction& a) {
        a.point = "1_1_1_0,0,0_1_21,21,0_3,5,0";
        a.scoreTurn = 0;
        a.resultData = "1530_1490_0_1_21,21_3,5";
    });
    // The first relay moves the totals from 10 to 11 matches and from 4 to 5 wins, and the new
    // rate 1530 comes from the first field of the result data.
    Relay({landing});
    ASSERT_TRUE(coordinator->ServerResult);
    EXPECT_EQ(OnlineManager::OnlineUserData->count_all, 11);
    EXPECT_EQ(OnlineManager::OnlineUserData->count_win, 5);
    Relay({landing});
    EXPECT_TRUE(log.ContainsError("FallHit dropped"));
    EXPECT_EQ(OnlineManager::OnlineUserData->count_all, 11);
    EXPECT_EQ(OnlineManager::OnlineUserData->count_win, 5);
    EXPECT_EQ(OnlineManager::OnlineUserData->rate, 1530);
    // The rate from before the match must survive the repeat, since the result screen shows the
    // difference between the two.
    EXPECT_EQ(OnlineManager::OnlineUserDataOld->rate, 1500);
}

TEST_F(OnlineMatchTest, TheMatchScenesResultPlaysTheRateAndLeagueChangesBeforeTheButtons) {
    // Set before the match starts, so that the old rate is 1480: the result then shows 1530 - 1480
    // = +50, and the step crosses a league boundary.
    OnlineManager::OnlineUserData->rate = 1480;
    StartMatch();
    UntilServe();
    Result* result = static_cast<MatchScenePieces&>(controller->Pieces()).result;
    ASSERT_NE(result, nullptr);
    // The match scene's dialog has every online piece, and the result screen's buttons wait
    // behind the sequence.
    ASSERT_TRUE(result->onlineParent && result->rateUpAnimator && result->rateUpText && result->rateUpPlusText &&
                result->rateDownAnimator && result->ratePerfectBonus && result->gradeChangeAnimator &&
                result->gradeChangeBeforeImage && result->gradeChangeAfterImage && result->leagueUpAnimator &&
                result->leagueUpBeforeImage && result->leagueDownAnimator && result->buttonParent);
    Relay({Command(0, CommandType::FallHit, [](ReproductionAction& a) {
        a.point = "1_1_1_0,0,0_1_21,21,0_3,5,0";
        a.scoreTurn = 0;
        a.resultData = "1530_1490_0_1_21,21_3,5";  // this device's player moves up into the next league
    })});
    bool buttonsHeld = false;
    bool rateShown = false;
    bool leagueShown = false;
    std::string leagueBefore;
    // The animations are hidden again by the time the buttons appear, so what was seen is noted
    // frame by frame. The loop ends once the rate has been shown and the buttons are up, or after
    // 1500 frames.
    for (int frame = 0; frame < 60 * 25 && !(rateShown && result->buttonParent->ActiveSelf()); ++frame) {
        Step();
        if (result->onlineParent->ActiveSelf() && !result->buttonParent->ActiveSelf()) buttonsHeld = true;
        if (result->rateUpAnimator->GetGameObject().ActiveSelf()) rateShown = true;
        if (result->leagueUpAnimator->GetGameObject().ActiveSelf()) {
            leagueShown = true;
            // Read while the league animation is showing, the moment at which the old league's
            // icon has to be right.
            leagueBefore = result->leagueUpBeforeImage->Sprite();
        }
    }
    EXPECT_TRUE(buttonsHeld);
    EXPECT_TRUE(rateShown);
    EXPECT_TRUE(leagueShown);
    EXPECT_TRUE(result->buttonParent->ActiveSelf());
    EXPECT_TRUE(result->onlineParent->ActiveSelf());
    EXPECT_EQ(result->rateUpText->Text(), "1530");
    EXPECT_EQ(result->rateUpPlusText->Text(), "+50");
    EXPECT_FALSE(result->rateDownAnimator->GetGameObject().ActiveSelf());
    EXPECT_FALSE(result->ratePerfectBonus->ActiveSelf());
    EXPECT_FALSE(result->leagueUpAnimator->GetGameObject().ActiveSelf());
    if (const ModelInfomation* catalogue = ModelInfomation::Instance()) {
        EXPECT_EQ(leagueBefore, catalogue->GetLeagueIcon(2));
    }
    EXPECT_FALSE(log.ContainsError("Result Error"));
}

// The first score list has four numbers where three belong. The whole text is refused before
// anything is changed, so the rally stays open and the score turn stays 0 for a readable landing.
TEST_F(OnlineMatchTest, AnUnreadableLandingIsNotConfirmed) {
    StartMatch();
    UntilServe();
    controller->FallHitReceive("0_1_1_0,0,0_0_1,2,3,4_0", true);
    EXPECT_FALSE(controller->rallyEnd);
    EXPECT_EQ(coordinator->ScoreTurn, 0);
    EXPECT_TRUE(log.ContainsError("refused"));
}

// The record lists the first mover's scores before the second mover's, so on this device the lists
// change places: 18,21,5 is Player1 and 21,15,3 is Player2. The first game was lost 18 to 21 and
// the second won 21 to 15, hence false, true. Game index 2 is the third game, standing at 5 to 3.
TEST_F(OnlineMatchTest, TheRestoreRecordRebuildsTheMatchOnTheSecondMover) {
    manager->isSente = false;
    OnlineGameController::kifuData = "1_2_0_21,15,3_18,21,5_140_38";
    StartMatch();
    EXPECT_TRUE(controller->serverIsPlayer1);
    EXPECT_TRUE(controller->hitIsPlayer1);
    MatchPieces& pieces = controller->Pieces();
    EXPECT_EQ(pieces.NowGame(), 2);
    EXPECT_EQ(*pieces.Player1GameScores(), (std::vector<int>{18, 21, 5}));
    EXPECT_EQ(*pieces.Player2GameScores(), (std::vector<int>{21, 15, 3}));
    EXPECT_EQ(*pieces.GameGetIsPlayer1(), (std::vector<bool>{false, true}));
    EXPECT_EQ(pieces.Player1Score(), 5);
    EXPECT_EQ(pieces.Player2Score(), 3);
    EXPECT_EQ(coordinator->HitTurn, 140);
    EXPECT_EQ(coordinator->ScoreTurn, 38);
    // The record is used up by the restore, so the next match does not start from it.
    EXPECT_TRUE(OnlineGameController::kifuData.empty());
}

// A game index of 5 is out of range in a match of three games. The restore gives up, nothing of
// the record reaches the pieces, and the player is taken to the title.
TEST_F(OnlineMatchTest, ARestoreRecordThatDoesNotReadGoesToTheTitle) {
    OnlineGameController::kifuData = "1_5_0_21,15,3_18,21,5_140_38";
    StartMatch();
    EXPECT_TRUE(log.ContainsError("OnlineRestoreSet"));
    ASSERT_FALSE(manager->scenes.empty());
    EXPECT_EQ(manager->scenes.back(), "Title fade");
    EXPECT_EQ(controller->Pieces().NowGame(), 0);
}

TEST_F(OnlineMatchTest, TheReplayWaitsAtMost200FramesForTheLocalShuttle) {
    StartMatch();
    UntilServe();
    controller->hitIsPlayer1 = false;
    platform::Transform* shuttle = controller->GetShuttle();
    ASSERT_NE(shuttle, nullptr);
    shuttle->SetPosition({0.0f, 10.0f, 0.0f});
    controller->ReceiveHitData(std::string("3_") + kTrajectory);
    EXPECT_EQ(coordinator->rallyLastHitData, kTrajectory);
    for (int frame = 0; frame < Racket::kReplayWaitFrames - 1; ++frame) {
        // The shuttle is lifted again before every frame, since its own flight would bring it down
        // and end the wait early.
        shuttle->SetPosition({0.0f, 10.0f, 0.0f});
        Step();
    }
    EXPECT_TRUE(controller->ReplayRunning());
    // The warp is measured when the replay takes over the shuttle, so nothing is added while it
    // still waits.
    EXPECT_FLOAT_EQ(coordinator->warpPosYSum, 0.0f);
    shuttle->SetPosition({0.0f, 10.0f, 0.0f});
    Step(2);
    EXPECT_FALSE(controller->ReplayRunning());
    // The start (−1, 2, 3) here lies below the waiting shuttle: a downward warp.
    EXPECT_LT(coordinator->warpPosYAllMax, 0.0f);
    EXPECT_GT(coordinator->warpPosYSum, 0.0f);
    EXPECT_EQ(coordinator->HitTurn, 1);
}

// Passing height and stamina are optional fields after the trajectory, in this order. Without them
// the racket keeps its values, as the first shot shows. The height is taken over on receipt,
// before the waiting replay hits.
TEST_F(OnlineMatchTest, TheOpponentsStaminaAndPassingHeightComeWithItsShot) {
    StartMatch();
    UntilServe();
    Racket* enemy = controller->player2;
    ASSERT_NE(enemy, nullptr);
    // The local shuttle stays high, so each replay waits before its hit.
    platform::Transform* shuttle = controller->GetShuttle();
    ASSERT_NE(shuttle, nullptr);
    shuttle->SetPosition({0.0f, 10.0f, 0.0f});
    const float stamina = enemy->stamina;
    const float passing = enemy->GetShuttlePassingPoint().y;
    controller->ReceiveHitData(std::string("3_") + kTrajectory);
    EXPECT_FLOAT_EQ(enemy->stamina, stamina);
    EXPECT_FLOAT_EQ(enemy->GetShuttlePassingPoint().y, passing);

    controller->ReceiveHitData(std::string("3_") + kTrajectory + "_tall");
    // A height that does not read becomes 0 and does not stop the shot; the replay still runs.
    EXPECT_FLOAT_EQ(enemy->GetShuttlePassingPoint().y, 0.0f);
    EXPECT_TRUE(controller->ReplayRunning());

    // A stamina beyond the racket's is held to it.
    controller->ReceiveHitData(std::string("3_") + kTrajectory + "_1.5_1000000");
    EXPECT_FLOAT_EQ(enemy->stamina, enemy->DefaultStamina());
    EXPECT_FLOAT_EQ(enemy->GetShuttlePassingPoint().y, 1.5f);
}

TEST_F(OnlineMatchTest, AnOwnHitIsSentWithItsCountersAndAResignationEndsTheMatch) {
    StartMatch();
    UntilServe();
    coordinator->HitTurn = 4;
    coordinator->ScoreTurn = 2;
    controller->HitDataSend(55.0f);
    EXPECT_TRUE(log.Contains("HitDataSend"));
    EXPECT_FALSE(coordinator->rallyLastHitData.empty());
    EXPECT_EQ(manager->PendingCommands(), 1u);

    coordinator->senteScore = "3,0,0";
    coordinator->goteScore = "5,0,0";
    // A relayed resignation waits in this field until the next frame, which ends the match and
    // sets it back to -1. The value 1 gives win number 1, the opponent's win.
    coordinator->NetResign = 1;
    Step();
    EXPECT_TRUE(log.Contains("投了確定"));
    EXPECT_EQ(coordinator->NetResign, -1);
    EXPECT_TRUE(coordinator->ServerResult);
    // This device moves first, so the second mover's score list, goteScore, is taken for player 2.
    EXPECT_EQ(coordinator->player2GameScores, (std::vector<int>{5, 0, 0}));
    StepSeconds(0.1);
    EXPECT_TRUE(controller->BattleEnd());
    EXPECT_EQ(controller->WinNumber(), 1);
    // Once the match has ended, a relayed resignation is no longer acted on.
    coordinator->NetResign = 0;
    Step();
    EXPECT_EQ(log.Count("投了確定"), 1);
}

}  // namespace
