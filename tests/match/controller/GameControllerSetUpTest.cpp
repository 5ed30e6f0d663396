/*
 * Runs the match controller through its first frames in each battle mode and checks the state its
 * set-up leaves: rules, opponent, first server, first pause and which scene objects are active. A
 * test sets the saved selections first, then StartMatch builds the scenes, attaches the recorder
 * and steps one frame, because the controller starts in that frame. What the controller told its
 * pieces is read back from the recorder, and the rest from the controller's public fields. Tests
 * that must alter the scene before the first frame, or that want the scene's own pieces, build it
 * by hand instead.
 */
#include <gtest/gtest.h>

#include "app/MainScene.h"
#include "data/DialogOpenClose.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "match/controller/GameControllerTestStand.h"
#include "match/racket/Racket.h"
#include "online/OnlineGameController.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Label.h"
#include "services/AdInterstitial.h"

namespace {

using Mode = GameController::BattleType;
// Two and a half frames, about 0.042 s. SecondsUntilServe counts whole frames and starts after the
// one StartMatch has already run, so an exact comparison would fail.
constexpr double kFrameSlack = 2.5 / 60.0;

}  // namespace

TEST_F(GameControllerTest, EachModeSetsItsRulesOpponentFirstServerAndFirstPause) {
    // The saved selection is a zero-based row number, while the opponent is checked by its id, so
    // the expected id goes through CpuIdFromMstNumber.
    const int lastCpu = static_cast<int>(MstData::CpuMsts().size()) - 1;
    // Row 2 matches the value saved through SetFreeLastSelectGameTime in the loop, so the expected
    // points and games follow the table if its numbers change.
    const FreeBattleMst& length = MstData::FreeBattleMsts()[2];
    const int firstCpu = MstData::CpuMsts().front().id;
    struct Case {
        const char* name;
        Mode mode;
        bool tutorialServe;
        int points;
        int games;
        int cpuId;
        bool firstServerIsPlayer1;
        double firstServeSeconds;  // first pause (skipped or 1.5 s) plus the offline serve wait
    };
    const Case cases[] = {
        {"free battle", Mode::FreeBattle, false, length.pointCount, length.gameCount,
         MstData::CpuIdFromMstNumber(lastCpu), true, 0.5},
        {"tutorial from the serve", Mode::Tutorial, true, 21, 3, firstCpu, true, 1.5 + 0.5},
        {"tutorial from another step", Mode::Tutorial, false, 21, 3, firstCpu, false, 1.5 + 1.0},
        {"bonus stage", Mode::BonusMode, false, 21, 3, firstCpu, false, 1.5 + 1.0},
        {"board without its stage", Mode::Board, false, 3, 3, 1, true, 0.5},
        {"no mode", Mode::None, false, 3, 3, 1, true, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartHost();
        // The selections and the recorder's answers have to be in place before StartMatch, which
        // runs the set-up that uses them.
        SaveData::SetFreeLastSelectGameTime(2);
        SaveData::SetFreeLastSelectNumber(lastCpu);
        // A new recorder also drops the pointer to the shuttle object made for the previous case.
        // ShuttleTransform would otherwise keep handing out that object after the host was
        // restarted.
        pieces = MatchPiecesRecorder{};
        pieces.tutorialServe = c.tutorialServe;
        GameController& game = StartMatch(c.mode);
        EXPECT_EQ(game.pointCount, c.points);
        EXPECT_EQ(game.maxGameCount, c.games);
        EXPECT_EQ(pieces.scoreRules, (std::vector<int>{c.points, c.games}));
        EXPECT_EQ(game.player2->cpuId, c.cpuId);
        // The three server and hitter fields are read before SecondsUntilServe, which steps many
        // frames. They therefore show the choice made by the set-up itself.
        EXPECT_EQ(game.firstServerIsPlayer1, c.firstServerIsPlayer1);
        EXPECT_EQ(game.serverIsPlayer1, c.firstServerIsPlayer1);
        EXPECT_EQ(game.hitIsPlayer1, c.firstServerIsPlayer1);
        // For the tutorial from the serve, 1.5 + 0.5 = 2.0 s is 120 frames, and the slack accepts
        // 118 to 122. The checks after this line see the match once the serve is playable.
        EXPECT_NEAR(SecondsUntilServe(), c.firstServeSeconds, kFrameSlack);
        EXPECT_EQ(game.nowTurn, 1);
        EXPECT_TRUE(game.hitCheck);
        EXPECT_FALSE(game.pause);
        EXPECT_EQ(game.battleType, static_cast<int>(c.mode));
    }
}

TEST_F(GameControllerTest, FreeBattleCountsTheBattleAndTakesTheCpuRowsRankingPoints) {
    SaveData::SetFreeLastSelectNumber(4);
    const CpuMst& cpu = MstData::CpuMsts()[4];
    GameController& game = StartMatch(Mode::FreeBattle);
    // The battle is counted at the start of the match, not at its end: no point has been played
    // yet.
    EXPECT_EQ(SaveData::PlayDataBattleCount(), 1);
    EXPECT_EQ(game.getRankingPoint, cpu.rankingPoint);
    EXPECT_EQ(game.oldCoin, SaveData::Coin());
    EXPECT_TRUE(pieces.Shown("CPU LV." + std::to_string(cpu.id)));
    EXPECT_EQ(game.gameTimeText.front()->Text().empty(), false);
}

TEST_F(GameControllerTest, BonusStageHidesTheCourtSetAndRunsForty) {
    GameController& game = StartMatch(Mode::BonusMode);
    EXPECT_FLOAT_EQ(game.maxPlayTime, 40.0f);
    EXPECT_FALSE(game.normalStage->ActiveSelf());
    // Bonus hits stay out of the hit statistics, while the free battle in the next test answers
    // true.
    EXPECT_FALSE(game.HitDataCountCheck());
}

TEST_F(GameControllerTest, OfflineSceneSwitchesTheCoordinatorOffAndIsNotOnline) {
    GameController& game = StartMatch(Mode::FreeBattle);
    ASSERT_NE(game.onlineGameController, nullptr);
    EXPECT_FALSE(game.onlineGameController->GetGameObject().ActiveSelf());
    EXPECT_FALSE(GameController::IsOnlineMode());
    // The component still exists on its inactive object while Instance() gives null, so a non-null
    // onlineGameController field does not mean that the match is online.
    EXPECT_EQ(OnlineGameController::Instance(), nullptr);
    EXPECT_FALSE(game.TrainingCpu());
    EXPECT_TRUE(game.HitDataCountCheck());
    EXPECT_TRUE(game.adInterstitials[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(game.adInterstitials[1]->GetGameObject().ActiveSelf());
    EXPECT_EQ(game.UseAdInterStitial(), game.adInterstitials[0].Get());
}

TEST_F(GameControllerTest, SceneWithoutCoordinatorLogsAndStillPlays) {
    // StartMatch can't be used here, because the coordinator has to be gone before the
    // controller's first frame.
    GameController::BattleTypeSet = Mode::FreeBattle;
    controller = GameScene::Build();
    controller->pieces = &pieces;
    platform::Object::DestroyImmediate(&controller->onlineGameController->GetGameObject());
    // The field is cleared by hand so that the controller finds null and not a pointer to the
    // destroyed object.
    controller->onlineGameController = nullptr;
    Step();
    EXPECT_TRUE(log.Contains("OnlineGameControllerが空"));
    // SecondsUntilServe gives -1 when no serve comes within 10 s, so a positive value proves the
    // match went on.
    EXPECT_GT(SecondsUntilServe(), 0.0);
}

TEST_F(GameControllerTest, RingOfferStartsPausedWhileTheServeIsPreparedAndTheAnswerUnpauses) {
    // Has to be set before StartMatch, since the offer is already open when that call returns.
    ServerSave::SetDiamondRingParcentReward(100);
    GameController& game = StartMatch(Mode::FreeBattle);
    EXPECT_TRUE(game.pause);
    EXPECT_TRUE(game.diamondRingAdDialog->GetGameObject().ActiveSelf());
    // The opponent's banner is held back while the offer is open and appears once RingVideoCancel
    // has answered it.
    EXPECT_FALSE(pieces.Shown("CPU LV.1"));
    // One second is longer than the 0.5 s serve wait of a free battle, so the serve is ready by
    // the end of it.
    StepSeconds(1.0);
    // The serve became playable in the background, but no time was played.
    EXPECT_EQ(game.nowTurn, 1);
    EXPECT_FLOAT_EQ(game.playTime, 0.0f);

    game.RingVideoCancel();
    EXPECT_FALSE(game.pause);
    EXPECT_TRUE(pieces.Shown("CPU LV.1"));
    // Play time grows in the frame step, so a frame has to run after the pause ends before it can
    // be seen to move.
    Step();
    EXPECT_GT(game.playTime, 0.0f);
}

TEST_F(GameControllerTest, PauseStopsTheFrameStepButNotTheServePreparation) {
    GameController& game = StartMatch(Mode::FreeBattle);
    game.PauseAction(true);
    // The time is compared with its value at the pause and not with zero, as the frame in
    // StartMatch may already have added some.
    const float played = game.playTime;
    EXPECT_TRUE(game.pauseDialog->ActiveSelf());
    StepSeconds(1.0);
    EXPECT_EQ(game.nowTurn, 1);
    EXPECT_FLOAT_EQ(game.playTime, played);
    game.PauseAction(false);
    EXPECT_FALSE(game.pauseDialog->ActiveSelf());
    Step();
    EXPECT_GT(game.playTime, played);
}

TEST_F(GameControllerTest, PassingPointOfTheOtherSide) {
    GameController& game = StartMatch(Mode::FreeBattle);
    game.player1->shuttlePassingPoint->SetPosition({1.0f, 2.0f, 3.0f});
    game.player2->shuttlePassingPoint->SetPosition({-1.0f, 2.5f, -3.0f});
    // The argument names the side that asks, and the answer is the opponent's point: true gives
    // player 2's, false player 1's.
    EXPECT_EQ(game.GetShuttlePassingPoint(true), game.player2->GetShuttlePassingPoint());
    EXPECT_EQ(game.GetShuttlePassingPoint(false), game.player1->GetShuttlePassingPoint());
}

TEST_F(GameControllerTest, SceneShuttleWaitsAtThePlayersRightServiceCourt) {
    GameController::BattleTypeSet = Mode::FreeBattle;
    MainScene::Build();  // the application root, whose loading overlay the ad placements use
    // No recorder is attached here, so the scene's own pieces do the work and the shuttle comes
    // from the scene.
    controller = GameScene::Build();
    Step();
    ASSERT_GT(SecondsUntilServe(), 0.0);
    const platform::Transform* shuttle = controller->GetShuttle();
    ASSERT_NE(shuttle, nullptr);
    EXPECT_TRUE(shuttle->GetGameObject().ActiveSelf());
    const platform::Vector3 anchor = controller->player1ServePos->Position();
    // The service court's middle lies half of defaultSideMaxPos to the side of the anchor in x,
    // with z unchanged. The plus sign is the right court for player 1.
    EXPECT_NEAR(shuttle->Position().x, anchor.x + controller->defaultSideMaxPos * 0.5f, 1e-4f);
    EXPECT_NEAR(shuttle->Position().z, anchor.z, 1e-4f);
    EXPECT_TRUE(controller->ServeIsRight());
    EXPECT_TRUE(controller->player1->GetGameObject().ActiveSelf());
    EXPECT_TRUE(controller->player2->GetGameObject().ActiveSelf());
    // The scene's own banners, markers, scoreboard and camera take the set-up and the serve.
    StepSeconds(3.0);
    for (const platform::LogLine& line : log.Lines())
        EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}

TEST_F(GameControllerTest, DebugToolsStayHiddenAndTheDummyTimeTakesOnlyANumber) {
    GameController& game = StartMatch(Mode::FreeBattle);
    EXPECT_FALSE(game.debugParent->ActiveSelf());
    EXPECT_FALSE(game.subCamera->ActiveSelf());
    EXPECT_FALSE(game.trajectoryParent->ActiveSelf());
    // A refused text leaves the default 0.5 in place. "0.7s" would slip through a parser that
    // stops at the first bad character, and "nan" through one that takes whatever the standard
    // conversion accepts.
    for (const char* text : {"", "abc", "0.7s", "nan"}) {
        game.DebugDummyTimeSet(text);
        EXPECT_FLOAT_EQ(game.GetDummyShuttleTime(), 0.5f) << text;
    }
    game.DebugDummyTimeSet("0.75");
    EXPECT_FLOAT_EQ(game.GetDummyShuttleTime(), 0.75f);
    game.SubCameraActiveChange(true);
    EXPECT_TRUE(GameController::subCameraActiveOn);
    EXPECT_TRUE(game.subCamera->ActiveSelf());
}

TEST_F(GameControllerTest, WaitingMatchPlaysToNinetyNineAgainstTheLastCpuAndCountsNoHits) {
    GameController::BattleTypeSet = Mode::FreeBattle;
    controller = GameScene::Build();
    controller->pieces = &pieces;
    // The waiting match while pairing runs: the CPU plays in the absent opponent's place.
    controller->onlineGameController->netWaiting = true;
    Step();
    // The requested free battle has been replaced by the set-up, so code that reads the static
    // mode later sees None.
    EXPECT_EQ(GameController::BattleTypeSet, Mode::None);
    EXPECT_EQ(controller->pointCount, 99);
    EXPECT_EQ(controller->maxGameCount, 3);
    EXPECT_EQ(controller->player2->cpuId, MstData::CpuMsts().back().id);
    EXPECT_TRUE(controller->serverIsPlayer1);
    EXPECT_TRUE(controller->TrainingCpu());
    EXPECT_FALSE(controller->HitDataCountCheck());
    EXPECT_NEAR(SecondsUntilServe(), 0.5, 2.5 / 60.0);
    // A hit by player 1 has to leave the saved count at 0, in line with HitDataCountCheck being
    // false above.
    controller->HitAction(true);
    EXPECT_EQ(SaveData::ShuttleHitCount(), 0);
}
