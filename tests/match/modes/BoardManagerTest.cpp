/*
 * Drives BoardManager through a battle-board match without a real match controller, from loading a
 * stage to paying out experience. The fixture wires the board to a recording controller, two
 * racket stands, score and gimmick managers and bare UI objects, and tests then read back what the
 * board did to them. Stages come either from the master data by mission or gimmick kind, or as
 * hand-built rows for cases with chosen numbers. Control runs from Initialize to StartCheck, then
 * BoardUpdate and MissionFailureCheck during play, and ExpAdd followed by WinResult at the end.
 * ExpAdd has to come before WinResult, since it works out the levels the gauge animates.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Language.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "match/modes/BoardManager.h"
#include "match/modes/BoardMatchLink.h"
#include "match/modes/GimmickManager.h"
#include "match/racket/RacketTestStand.h"
#include "match/controller/ScoreManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "support/HostTestFixture.h"

using platform::GameObject;

namespace {

// The match controller as the board sees it, recording what it is told.
struct RecordingBoardMatch : BoardMatchLink {
    void SetMatchRules(int points, int games) override {
        pointCount = points;
        maxGameCount = games;
    }
    float GetPlayTime() const override { return playTime; }
    bool BattleEnd() const override { return battleEnd; }
    void Result(int winNumber) override { results.push_back(winNumber); }

    int pointCount = 0;
    int maxGameCount = 0;
    float playTime = 0.0f;
    bool battleEnd = false;
    // One entry per Result call, so a comparison with a one-element list checks both the winner
    // passed and that the match was ended a single time.
    std::vector<int> results;
};

// The first stage whose mission has this kind and parameter (any parameter for -1).
int StageWith(MissionType type, int clearCount = -1) {
    for (const BoardMst& row : MstData::BoardMsts()) {
        const BoardMissionMst& mission = MstData::GetBoardMissionMstFromId(row.boardMissionId);
        if (mission.missionType == type && (clearCount < 0 || mission.clearCount == clearCount)) return row.id;
    }
    // 0 means nothing matched, which is why tests that need a particular stage assert against it
    // before starting.
    return 0;
}

int StageWithGimmick(int kind) {
    for (const BoardMst& row : MstData::BoardMsts())
        if (row.gimmickNum == kind) return row.id;
    return 0;
}

// Owns the stands and the recording match for the length of a test, while the board holds
// references to them. Tests set the board's fields directly when they need to enter part-way
// through the flow.
class BoardManagerTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        stand1 = std::make_unique<RacketStand>(true);
        stand2 = std::make_unique<RacketStand>(false, true);
        board = GameObject::Create("BoardManager")->AddComponent<BoardManager>();
        board->gameController = &match;
        score = GameObject::Create("Score")->AddComponent<ScoreManager>();
        board->scoreManager = score;
        // The gimmicks without their templates: a kind shows the manager but places nothing.
        gimmick = GameObject::Create("Gimmick")->AddComponent<GimmickManager>();
        gimmick->gimmickParent = GameObject::Create("GimmickParent");
        board->gimmickManager = gimmick;
        board->player1 = stand1->racket;
        board->player2 = stand2->racket;
        board->battleBoardUiParent = GameObject::Create("BoardUi");
        board->timerParent = GameObject::Create("Timer");
        board->conditionsParent = GameObject::Create("Conditions");
        board->restTimeCheckText = GameObject::Create("RestTime")->AddComponent<platform::ui::Label>();
        board->conditionCheckText = GameObject::Create("Condition")->AddComponent<platform::ui::Label>();
        board->resultExpDialog = GameObject::Create("ExpDialog");
        // Hidden from the start, so a later active state can only come from the result sequence.
        board->resultExpDialog->SetActive(false);
        board->levelText = GameObject::Create("Level")->AddComponent<platform::ui::Label>();
        board->addMeter = GameObject::Create("AddMeter")->AddComponent<platform::ui::Picture>();
        board->meter = GameObject::Create("Meter")->AddComponent<platform::ui::Picture>();
        // The effect template gets a parent of its own, so the parent's child count measures
        // nothing but the template and its copies.
        particleParent = GameObject::Create("ParticleParent");
        GameObject* particle = GameObject::Create("LevelUp", &particleParent->GetTransform());
        particle->GetTransform().SetLocalPosition({1, 2, 0});
        particle->SetActive(false);
        board->levelUpParticle = particle;
    }

    // Loads and applies the stage the way the match set-up does.
    int Start(int stageId) {
        // The stage is passed through this static rather than as an argument, so it has to be set
        // before Initialize. Initialize hands the opponent back through cpuId, and StartCheck then
        // applies the mission's rules.
        BoardManager::BoardId = stageId;
        int cpuId = 0;
        board->Initialize(false, cpuId);
        board->StartCheck();
        return cpuId;
    }

    // Applies a mission that no stage of the catalogue carries.
    void StartMission(const BoardMissionMst& mission) {
        // The board receives the address, not a copy. A temporary argument lives until this call
        // returns, so StartCheck can still read it.
        board->boardMissionMst = &mission;
        board->StartCheck();
    }

    // The label is rewritten by BoardUpdate, so the play time is set first and the text is read
    // afterwards.
    std::string RestTimeAt(float playTime) {
        match.playTime = playTime;
        board->BoardUpdate();
        return board->restTimeCheckText->Text();
    }

    // Level-up effects alive under the template's parent (the template itself not counted).
    int LevelUpEffects() const { return particleParent->GetTransform().ChildCount() - 1; }

    RecordingBoardMatch match;
    std::unique_ptr<RacketStand> stand1;
    std::unique_ptr<RacketStand> stand2;
    BoardManager* board = nullptr;
    ScoreManager* score = nullptr;
    GimmickManager* gimmick = nullptr;
    GameObject* particleParent = nullptr;
};

}  // namespace

TEST_F(BoardManagerTest, StageSetsRulesOpponentAndGimmickOfEachKind) {
    for (int kind : {0, 1, 2}) {
        const int stage = StageWithGimmick(kind);
        ASSERT_NE(stage, 0) << kind;
        const BoardMst& row = MstData::GetBoardMstFromId(stage);
        // Switched off first, so the active check below shows that starting a stage turns the
        // board on and not that it was on already.
        board->GetGameObject().SetActive(false);
        EXPECT_EQ(Start(stage), row.cpuId);
        EXPECT_TRUE(board->GetGameObject().ActiveSelf());
        EXPECT_EQ(match.pointCount, row.pointCount);
        EXPECT_EQ(match.maxGameCount, row.gameCount);
        EXPECT_EQ(gimmick->gimmick, kind);
        // A stage without a gimmick hides the gimmicks.
        EXPECT_EQ(gimmick->GetGameObject().ActiveSelf(), kind != 0) << kind;
    }
}

TEST_F(BoardManagerTest, GimmickStockGoesToTheRallyWinner) {
    Start(StageWithGimmick(1));
    gimmick->PointStockAction(3);
    // Starting at -1 shows that both outputs are written, including the zero for the side that
    // gets nothing. The false passed below means player 1 lost the rally, so the stock of 3 goes
    // to p2.
    int p1 = -1, p2 = -1;
    board->GetAddAcore(false, p1, p2);
    EXPECT_EQ(p1, 0);
    EXPECT_EQ(p2, 3);
    // Without gimmicks nobody gets a bonus.
    board->gimmickManager = nullptr;
    // p2 still holds 3 from the call above, so the zero expected here shows that old output values
    // are overwritten even without a gimmick manager.
    board->GetAddAcore(true, p1, p2);
    EXPECT_EQ(p1, 0);
    EXPECT_EQ(p2, 0);
}

TEST_F(BoardManagerTest, NinetySecondLimitCountsDownAndEndsAsALossAtARallyEndThatDoesNotDecide) {
    const int stage = StageWith(MissionType::TimeLimit, 90);
    ASSERT_NE(stage, 0);
    Start(stage);
    EXPECT_TRUE(board->timeCheck);
    EXPECT_TRUE(board->timerParent->ActiveSelf());
    EXPECT_FALSE(board->conditionsParent->ActiveSelf());
    EXPECT_TRUE(board->battleBoardUiParent->ActiveSelf());
    // The full time is on display straight after StartCheck, before the first BoardUpdate.
    EXPECT_EQ(board->restTimeCheckText->Text(), "01:30");

    // The remaining time is rounded up to whole seconds: 90 - 0.5 = 89.5 shows as 01:30, 90 - 60.2
    // = 29.8 as 00:30, and half a second left still shows 00:01. Past the limit it is held at
    // zero, so 95 s does not go negative.
    EXPECT_EQ(RestTimeAt(0.5f), "01:30");
    EXPECT_EQ(RestTimeAt(1.5f), "01:29");
    EXPECT_EQ(RestTimeAt(60.2f), "00:30");
    EXPECT_EQ(RestTimeAt(89.5f), "00:01");
    // Play time is 89.5 here, so half a second remains and a rally end does not fail the mission
    // yet.
    EXPECT_FALSE(board->MissionFailureCheck());
    EXPECT_EQ(RestTimeAt(90.0f), "00:00");
    EXPECT_EQ(RestTimeAt(95.0f), "00:00");

    // A rally end after the match was decided takes no second end.
    match.battleEnd = true;
    EXPECT_FALSE(board->MissionFailureCheck());
    EXPECT_TRUE(match.results.empty());
    match.battleEnd = false;
    // The clock alone ends nothing: the 95 s reached above only counts when a rally end calls this
    // check while the match is undecided. It then reports the result itself, with 1 as the winner
    // number for a loss.
    EXPECT_TRUE(board->MissionFailureCheck());
    EXPECT_EQ(match.results, std::vector<int>{1});

    board->Result();
    EXPECT_FALSE(board->timerParent->ActiveSelf());
    EXPECT_FALSE(board->conditionsParent->ActiveSelf());
    EXPECT_FALSE(board->battleBoardUiParent->ActiveSelf());
}

TEST_F(BoardManagerTest, MissionsWithoutATimeLimitNeverFailOnTime) {
    Start(StageWith(MissionType::Normal));
    // Far beyond the 90 second limit used above, so a time check applied to this mission by
    // mistake would show.
    match.playTime = 100000.0f;
    EXPECT_FALSE(board->MissionFailureCheck());
    EXPECT_FALSE(board->timeCheck);
    EXPECT_TRUE(match.results.empty());
}

TEST_F(BoardManagerTest, ConditionShowsTheMissionTextInTheCurrentLanguage) {
    const int stage = StageWith(MissionType::Handicap, 5);
    ASSERT_NE(stage, 0);
    const BoardMissionMst& mission =
        MstData::GetBoardMissionMstFromId(MstData::GetBoardMstFromId(stage).boardMissionId);
    // Holds references to the mission's strings, which stay valid because the mission is itself a
    // reference into the master data.
    struct Case {
        Language::LANGUAGE language;
        const std::string& text;
    };
    const Case cases[] = {{Language::LANGUAGE::Japanese, mission.missionTextJp},
                          {Language::LANGUAGE::English, mission.missionTextEn},
                          {Language::LANGUAGE::Chinese, mission.missionTextCn}};
    for (const Case& c : cases) {
        // Set before Start, because the text is chosen while the stage is being applied.
        Language::NowLanguage = c.language;
        Start(stage);
        EXPECT_EQ(board->conditionCheckText->Text(), c.text);
        EXPECT_TRUE(board->conditionsParent->ActiveSelf());
        EXPECT_FALSE(board->timerParent->ActiveSelf());
    }
}

TEST_F(BoardManagerTest, HandicapOfFiveStartsEveryGameOfAThreeGameStageAtZeroToFive) {
    const int stage = StageWith(MissionType::Handicap, 5);
    ASSERT_NE(stage, 0);
    // The three game scores have to exist before Start, which writes the handicap into each of
    // them and not just the first.
    score->Initialize(21, 3);
    Start(stage);
    EXPECT_EQ(score->Player1GameScores(), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(score->Player2GameScores(), (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(score->Player1Score(), 0);
    EXPECT_EQ(score->Player2Score(), 5);
}

TEST_F(BoardManagerTest, StaminaDownThirtyStartsAtSeventyPercentWithTheGaugeJumpingThere) {
    stand1->racket->defaultStamina = 80.0f;
    stand1->racket->stamina = 80.0f;
    // The second argument is the mission's parameter and the third its kind. Kind 3 takes 30
    // percent off player 1's stamina: 80 * 0.7 = 56.
    StartMission(BoardMissionMst(1, 30, 3, "", "", ""));
    EXPECT_FLOAT_EQ(stand1->racket->GetStamina(), 56.0f);
    // A single jump means the gauge is put straight at the reduced value instead of sliding down
    // from 80.
    EXPECT_EQ(stand1->gauge->jumps, 1);
    EXPECT_FLOAT_EQ(stand1->gauge->shown, 56.0f);
    EXPECT_FLOAT_EQ(stand2->racket->GetStamina(), 1.0f);
}

TEST_F(BoardManagerTest, CpuWeakeningLowersTheCpuBaseStats) {
    stand2->racket->defaultPower = 10.0f;
    stand2->racket->defaultStamina = 50.0f;
    // Kind 5 takes the parameter as a percentage off the base stats of player 2: power 10 * 0.8 =
    // 8 and stamina 50 * 0.8 = 40. Player 1's power is checked as well, to show the cut stays on
    // one side.
    StartMission(BoardMissionMst(1, 20, 5, "", "", ""));
    EXPECT_FLOAT_EQ(stand2->racket->defaultPower, 8.0f);
    EXPECT_FLOAT_EQ(stand2->racket->defaultStamina, 40.0f);
    EXPECT_FLOAT_EQ(stand1->racket->defaultPower, 1.0f);
}

TEST_F(BoardManagerTest, SealedSkillNeverTurnsOnWhateverTheTurnWindow) {
    struct Case {
        int kind;
        bool sealsPlayer1;
    };
    // Kind 4 seals player 1 and kind 6 seals player 2. The other racket has the same turn window
    // and acts as the control: if its skill never came on, the sealed one staying off would prove
    // nothing.
    for (const Case c : {Case{4, true}, Case{6, false}}) {
        // Both rackets are set up again on each pass, because the one sealed in the first case is
        // the free one in the second and must be able to turn on.
        for (RacketStand* stand : {stand1.get(), stand2.get()}) {
            stand->racket->SetSkillStartTurn(1);
            stand->racket->SetSkillEndTurn(3);
            stand->racket->SetSkillOn(false);
        }
        const BoardMissionMst mission(1, 0, c.kind, "", "", "");
        StartMission(mission);
        Racket* sealed = c.sealsPlayer1 ? stand1->racket : stand2->racket;
        Racket* free = c.sealsPlayer1 ? stand2->racket : stand1->racket;
        // The results are gathered over all turns, since a skill that is on only inside its window
        // would be missed by a look after the last turn.
        bool everOn = false;
        bool freeOn = false;
        // Far more serves than the longest match can have.
        for (int turn = 0; turn <= 2000; ++turn) {
            sealed->ServeSkillTurnCheck(turn);
            free->ServeSkillTurnCheck(turn);
            everOn = everOn || sealed->SkillOn();
            freeOn = freeOn || free->SkillOn();
        }
        EXPECT_FALSE(everOn) << c.kind;
        EXPECT_TRUE(freeOn) << c.kind;
    }
}

TEST_F(BoardManagerTest, NormalMissionChangesNothing) {
    // The same starting stamina as in the stamina mission, so 80 with no gauge jump shows that the
    // reduction is tied to the mission kind.
    stand1->racket->defaultStamina = 80.0f;
    stand1->racket->stamina = 80.0f;
    score->Initialize(21, 3);
    Start(StageWith(MissionType::Normal));
    EXPECT_EQ(score->Player2GameScores(), (std::vector<int>{0, 0, 0}));
    EXPECT_FLOAT_EQ(stand1->racket->GetStamina(), 80.0f);
    EXPECT_EQ(stand1->gauge->jumps, 0);
    EXPECT_TRUE(board->conditionsParent->ActiveSelf());
    EXPECT_FALSE(board->timerParent->ActiveSelf());
}

TEST_F(BoardManagerTest, ExpAddStoresExperienceLevelAndClearsTheBoardList) {
    SaveData::SetBattleBoardPlayerExp(25);
    SaveData::SetBattleBoardPlayerLevel(2);
    SaveData::SetBoardPlayList("1~2~3~");
    SaveData::SetBoardUpdateTime("2026-12-27");
    // The last argument is the experience the stage pays, here 50, giving 25 + 50 = 75. The row is
    // a local that outlives the calls below, as the board keeps only its address.
    const BoardMst stage(1, 1, 1, 1, 0, 3, 1, 0, 100, 50);
    board->boardMst = &stage;
    board->ExpAdd();
    // The values from before the win are kept on the board, because the gauge animation starts
    // from them after the save data has already moved on.
    EXPECT_EQ(board->oldExp, 25);
    EXPECT_EQ(board->oldLevel, 2);
    EXPECT_EQ(SaveData::BattleBoardPlayerExp(), 75);
    EXPECT_EQ(board->nowLevel, 4);  // 65 begins level 4
    EXPECT_EQ(SaveData::BattleBoardPlayerLevel(), 4);
    EXPECT_EQ(SaveData::BoardPlayList(), "");
    EXPECT_EQ(SaveData::BoardUpdateTime(), "");
}

TEST_F(BoardManagerTest, LevelRangesStayInsideTheTableAndTheTopLevelGaugeIsFull) {
    const auto& need = MstData::BattleBoardNeedExp();
    const int top = static_cast<int>(need.size());
    struct Case {
        int level;
        int lo;
        int hi;
    };
    // A level's range runs from its own entry in the table to the next one. The top level has no
    // next entry, so both ends are its own value, and higher levels are treated like it. Zero and
    // negative levels fall back to level 1.
    const Case cases[] = {{1, need[0], need[1]},         {2, need[1], need[2]},       {top - 1, need[top - 2], need[top - 1]},
                          {top, need[top - 1], need[top - 1]}, {top + 5, need[top - 1], need[top - 1]},
                          {0, need[0], need[1]},         {-3, need[0], need[1]}};
    for (const Case& c : cases) {
        const BoardManager::LevelRange range = BoardManager::LevelRangeOf(c.level);
        EXPECT_EQ(range.lo, c.lo) << c.level;
        EXPECT_EQ(range.hi, c.hi) << c.level;
    }
    // The top level's range has no width, so the fraction is defined as full instead of being
    // divided by zero.
    EXPECT_FLOAT_EQ(BoardManager::GaugeFraction(0.0f, BoardManager::LevelRangeOf(top)), 1.0f);
    EXPECT_FLOAT_EQ(BoardManager::GaugeFraction(5.0f, BoardManager::LevelRangeOf(1)), 0.5f);
}

TEST_F(BoardManagerTest, GaugeFillsAndPlaysTheLevelUpEffectOncePerLevelGained) {
    SaveData::SetBattleBoardPlayerExp(5);
    SaveData::SetBattleBoardPlayerLevel(1);
    const BoardMst stage(1, 1, 1, 1, 0, 3, 1, 0, 100, 30);  // 5 + 30 = 35: levels 1 -> 3
    board->boardMst = &stage;
    board->ExpAdd();
    ASSERT_EQ(board->nowLevel, 3);
    board->WinResult();

    // The dialog opens about two seconds after WinResult, so it is checked just before and just
    // after that point.
    StepSeconds(1.9);
    EXPECT_FALSE(board->resultExpDialog->ActiveSelf());
    StepSeconds(0.2);
    ASSERT_TRUE(board->resultExpDialog->ActiveSelf());
    EXPECT_EQ(board->levelText->Text(), "1");
    EXPECT_FLOAT_EQ(board->meter->FillAmount(), 0.5f);     // 5 of 0..10
    EXPECT_FLOAT_EQ(board->addMeter->FillAmount(), 1.0f);  // 35 is past the level's end

    std::vector<std::string> levelsAtEffect;
    int effects = 0;
    // The frame limit keeps the test from hanging if the dialog never closes; the check after the
    // loop then reports it.
    for (int frame = 0; frame < 600 && board->resultExpDialog->ActiveSelf(); ++frame) {
        Step();
        if (LevelUpEffects() > effects) levelsAtEffect.push_back(board->levelText->Text());
        // The count is stored every frame, also when it drops, so an effect that has expired does
        // not hide the start of the next one.
        effects = LevelUpEffects();
    }
    // Each effect starts before its level is shown, once the gauge reached the level's start.
    EXPECT_EQ(levelsAtEffect, (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(board->resultExpDialog->ActiveSelf());
    EXPECT_EQ(board->levelText->Text(), "3");
    EXPECT_FLOAT_EQ(board->meter->FillAmount(), 5.0f / 35.0f);  // 35 in 30..65
    // Long enough for the copies to remove themselves, leaving only the template under the parent.
    StepSeconds(2.0);
    EXPECT_EQ(LevelUpEffects(), 0);
}

TEST_F(BoardManagerTest, GaugeAtTheTopLevelShowsFullAndEnds) {
    const int topExp = MstData::BattleBoardNeedExp().back();
    // Already past the last threshold, so the 40 experience gained cannot raise the level and the
    // gauge has nothing left to fill.
    SaveData::SetBattleBoardPlayerExp(topExp + 100);
    SaveData::SetBattleBoardPlayerLevel(20);
    const BoardMst stage(1, 1, 1, 1, 0, 3, 1, 0, 100, 40);
    board->boardMst = &stage;
    board->ExpAdd();
    EXPECT_EQ(board->nowLevel, 20);
    board->WinResult();
    StepSeconds(2.1);
    EXPECT_FLOAT_EQ(board->meter->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(board->addMeter->FillAmount(), 1.0f);
    StepSeconds(4.0);
    EXPECT_FALSE(board->resultExpDialog->ActiveSelf());
    EXPECT_EQ(board->levelText->Text(), "20");
    EXPECT_EQ(LevelUpEffects(), 0);
}

TEST_F(BoardManagerTest, GaugeStopsAfterFiveHundredFramesOfFilling) {
    board->expGaugeSpeed = 0.01f;
    // ExpAdd is not called in this test, so the values it would have stored are set by hand and
    // the gauge coroutine is started directly.
    board->oldExp = 0;
    board->oldLevel = 1;
    board->nowLevel = 1;
    board->StartCoroutine(board->ExpGaugeSet(0, 9, 1, 1));
    StepSeconds(3.0);
    ASSERT_TRUE(board->resultExpDialog->ActiveSelf());
    // Filling from 0 to 9 at 0.01 a frame would take 900 frames, so the step limit is what ends
    // it. The extra 20 frames make sure the limit has been reached.
    Step(BoardManager::kMaxGaugeSteps + 20);
    // 500 frames of 0.01 fill 5 of the level's 10.
    EXPECT_NEAR(board->meter->FillAmount(), 0.5f, 0.01f);
    StepSeconds(1.6);
    EXPECT_FALSE(board->resultExpDialog->ActiveSelf());
}
