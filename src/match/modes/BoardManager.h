#pragma once

#include "data/BoardMissionMst.h"
#include "data/BoardMst.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

class BoardMatchLink;
class GimmickManager;
class Racket;
class ScoreManager;

// Applies a battle-board stage to a match: the stage's rules, opponent and court gimmick, the
// mission at the start (time limit, handicap, stamina cut, skill seals, a weakened CPU), the
// mission's condition or the remaining time during play, the time-up loss, and after a won
// match the board experience with its animated gauge. The match controller calls every
// operation; nothing here runs on its own frame callback.
class BoardManager : public platform::Component {
public:
    // The stage the selection screen chose; 1 until a screen sets it.
    static int BoardId;

    // A sealed skill's turn window starts and ends this far out, so no serve count reaches it.
    static constexpr int kSealedSkillTurn = 100000;
    // Frames of filling after which the gauge animation gives up, wherever the fill has got to.
    static constexpr int kMaxGaugeSteps = 500;
    static constexpr float kGaugeStartWait = 2.0f;
    static constexpr float kGaugeShownWait = 1.0f;
    static constexpr float kLevelUpWait = 0.5f;
    static constexpr float kLevelUpEffectTime = 1.5f;
    static constexpr float kGaugeEndWait = 1.5f;

    // ---- scene data and state, in declaration order ----
    BoardMatchLink* gameController = nullptr;
    GimmickManager* gimmickManager = nullptr;
    ScoreManager* scoreManager = nullptr;
    Racket* player1 = nullptr;
    Racket* player2 = nullptr;
    bool timeCheck = false;
    platform::Handle<platform::GameObject> battleBoardUiParent;
    platform::Handle<platform::GameObject> timerParent;
    platform::Handle<platform::GameObject> conditionsParent;
    platform::Handle<platform::ui::Label> restTimeCheckText;
    platform::Handle<platform::ui::Label> conditionCheckText;
    platform::Handle<platform::GameObject> resultExpDialog;
    platform::Handle<platform::ui::Label> levelText;
    platform::Handle<platform::ui::Picture> addMeter;
    platform::Handle<platform::ui::Picture> meter;
    float expGaugeSpeed = 1.0f;
    platform::Handle<platform::GameObject> levelUpParticle;
    const BoardMst* boardMst = nullptr;
    const BoardMissionMst* boardMissionMst = nullptr;
    int oldExp = 0;
    int oldLevel = 0;
    int nowLevel = 0;

    // Loads the stage of BoardId, sets the match's rules and the CPU, shows this object and
    // starts the stage's gimmick. The solver argument is not used.
    void Initialize(bool useTrajectoryPrediction, int& cpuId);
    // Applies the mission once the first serve is placed.
    void StartCheck();
    // The remaining time, then the gimmicks.
    void BoardUpdate();
    // At a rally end that did not decide the match: true (and the match ends as a loss) once
    // a time limit has run out.
    bool MissionFailureCheck();
    void GetAddAcore(bool pointIsPlayer1, int& player1Score, int& player2Score);
    // Hides the mission panels at the end of the match.
    void Result();
    // After a won match: the stage's experience and the level it reaches.
    void ExpAdd();
    // After the result dialog opened for a won match: the gauge animation.
    void WinResult();
    platform::Coroutine ExpGaugeSet(int oldExp, int nowExp, int oldLevel, int nowLevel);

    // The experience range of a board level: lo where it begins, hi where the next one begins.
    // The top level (and any level beyond the table) has hi = lo; a level below 1 reads as 1.
    struct LevelRange {
        int lo = 0;
        int hi = 0;
    };
    static LevelRange LevelRangeOf(int level);
    // The part of the range the value has filled; a range of no width (the top level) is full.
    static float GaugeFraction(float value, LevelRange range);

    // The mission's kind, Normal before a stage is loaded.
    MissionType Mission() const { return boardMissionMst ? boardMissionMst->missionType : MissionType::Normal; }

    static void ResetStatics();

private:
    void SealSkill(Racket* racket);
    void SetRestTime(int seconds);
    void FillRange(LevelRange range, float value, platform::ui::Picture* picture);
    void ShowLevel(int level);
    void PlayLevelUpEffect();
};
