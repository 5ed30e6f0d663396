#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Object.h"
#include "platform/Vector.h"

struct CpuMst;
struct MatchRallyState;
class CameraRigLink;
class CpuThinking;
class GimmickManager;
class MatchShuttleLink;
class RacketSkillAction;
class ShuttleDummy;
class ShuttleTrajectoryPrediction;
class StaminaGaugeLink;

namespace platform {
class Animator;
class Camera;
class PhysicsWorld;
}  // namespace platform

// The racket's skill fields: what the skill in force adds or changes (type, name, initial).
// The hit, stamina, aim and input logic read them; only RacketSkillAction writes them.
#define RACKET_SKILL_FIELDS(X)                    \
    X(float, SkillAddPower, 0.0f)                 \
    X(float, SkillAddSpeed, 0.0f)                 \
    X(float, SkillAddStamina, 0.0f)               \
    X(float, SkillAddControl, 0.0f)               \
    X(float, SkillStaminaAdjustPercent, 0.0f)     \
    X(float, SkillNetCheckDown, 0.0f)             \
    X(float, SkillMinStamina, 0.0f)               \
    X(float, SkillAddStaminaRecovery, 0.0f)       \
    X(float, SkillEnemyStaminaDown, 0.0f)         \
    X(float, SkillHairpinAddValue, 0.0f)          \
    X(float, SkillAddLobRecovery, 0.0f)           \
    X(float, SkillSmashStaminaAdjustPercent, 0.0f) \
    X(float, SkillMoveStaminaAdjustPercent, 0.0f) \
    X(bool, SkillShortServeNotFault, false)       \
    X(bool, SkillLongServeNotFault, false)        \
    X(float, SkillServeAddPower, 0.0f)            \
    X(float, SkillOutPredictionValue, 0.0f)       \
    X(int, SkillStartTurn, 0)                     \
    X(int, SkillEndTurn, 0)                       \
    X(bool, SkillOn, false)

// One side's racket in the match scene: the player's (side 1), the CPU's, or the online
// opponent's. It has no frame callback: the match controller calls Initialize at set-up and
// RacketUpdate / RacketForceUpdate every frame.
//
// This class is split by responsibility: Racket.cpp holds the status and stats,
// RacketTouchInput.cpp the player's finger and the swipe, RacketAim.cpp reach, aim, passing
// height and the control pull, RacketSkills.cpp the skill-driven adjustments of a shot,
// RacketHit.cpp the hit and the per-serve reset, RacketStamina.cpp stamina loss, recovery and
// the recovery ceiling, RacketCpu.cpp the CPU's running, judging and swinging.
class Racket : public platform::Component {
public:
    Racket();
    ~Racket() override;

    // ---- scene data and state (declaration order of the game's racket) ----
    bool isPlayer1 = true;
    RacketSkillAction* skillAction = nullptr;
    int racketNumber = 0;
    float defaultPower = 1.0f;
    float defaultSpeed = 1.0f;
    float defaultStamina = 1.0f;
    float defaultControl = 1.0f;
    float power = 1.0f;
    float speed = 1.0f;
    float stamina = 1.0f;
    float control = 1.0f;
    float reach = 3.5f;
    float staminaMaxPercent = 100.0f;
    platform::Handle<platform::GameObject> staminaNonObje;
    platform::Handle<platform::GameObject> sweat;
    MatchRallyState* gameController = nullptr;
    platform::Transform* racketModelParent = nullptr;
    platform::Transform* racketRotation = nullptr;
    platform::Transform* racketModel = nullptr;
    platform::Animator* motionAnimator = nullptr;
    MatchShuttleLink* shuttle = nullptr;
    ShuttleDummy* shuttleDummy = nullptr;
    std::vector<platform::Handle<ShuttleDummy>> shuttleDummyList;
    ShuttleTrajectoryPrediction* trajectoryPrediction = nullptr;
    platform::Transform* shuttlePassingPoint = nullptr;
    float passingPointHigh = 2.5f;
    float passingPointNormal = 2.0f;
    float passingPointLow = 1.6f;
    platform::Transform* aimPoint = nullptr;
    platform::Camera* canvasCamera = nullptr;
    platform::Camera* mainCamera = nullptr;
    CameraRigLink* mainCameraMove = nullptr;
    std::uint32_t shuttleLayer = 0;
    // The scene's physics, against whose colliders the swipe ray is cast.
    platform::PhysicsWorld* physicsWorld = nullptr;
    StaminaGaugeLink* staminaGauge = nullptr;
    float swingDownPosY = -0.35f;  // kept with the scene's values; nothing reads it
    platform::CoroutineHandle hitActionEnd;
    int rallyHitCount = 0;
    platform::Transform* shadow = nullptr;
    std::vector<platform::Handle<platform::GameObject>> rarityEffects;
    bool moveChase = false;
    platform::Vector3 moveToPos;
    bool hitCheck = false;
    bool tapMoveCheck = false;
    bool tapNow = false;
    platform::Vector3 tapDownPos;
    platform::Vector3 tapUpPos;
    float swipeTime = 0.0f;
    bool hitMoveCeck = false;
    platform::Vector3 defaultCenterPos{0.0f, 0.0f, -5.0f};
    platform::Vector3 defaultCenterCameraFix{0.0f, 0.0f, -2.0f};
    platform::Vector3 nowCenterPos;
    float maxCenterPosX = 1.5f;
    float maxCenterPosZ = 7.0f;  // kept with the scene's values; nothing reads it
    float minCenterPosZ = 2.0f;  // kept with the scene's values; nothing reads it
    float centerFixValue = 0.3f;
    platform::Vector3 lastToMovePos;
    bool enemyHitWait = false;
    float enemyHitWaitTime = 0.0f;
    bool isCpu = false;
    const CpuMst* cpuMst = nullptr;
    int cpuId = 1;
    CpuThinking* cpuThinking = nullptr;
    platform::Vector3 defaultRacketPos{0.0f, 0.0f, -5.0f};
    float defaultMoveSpeed = 1.0f;
    GimmickManager* gimmickManager = nullptr;
    float moveSpeed = 1.0f;
    float backSpeedFix = 0.7f;
    bool outCheck = false;
    float hitShuttleY = 1.0f;
    float radius = 1.0f;
    bool speedFastMiss = false;
    int smashGetCount = 0;
    int skillId = 0;
    std::vector<platform::Color> fallPosColor;
    int posSetNumber = 0;  // kept with the scene's values; nothing reads it

    // The swipe mapping in use; nothing changes it.
    static int swipeType;

    // ---- properties ----
    float DefaultStamina() const { return defaultStamina; }
    void SetDefaultStamina(float value) { defaultStamina = value; }
    float GetStamina() const { return stamina; }
    float GetReach() const { return reach; }
    float StaminaNowPercent() const { return staminaNowPercent_; }
    void SetStaminaNowPercent(float value) { staminaNowPercent_ = value; }
    bool OutOfStamina() const { return outOfStamina_; }
    void SetOutOfStamina(bool value) { outOfStamina_ = value; }
    bool RestartStaminaSet() const { return restartStaminaSet_; }
    void SetRestartStaminaSet(bool value) { restartStaminaSet_ = value; }
    int onlineEnemyRacketId() const { return onlineEnemyRacketId_; }
    void SetonlineEnemyRacketId(int value) { onlineEnemyRacketId_ = value; }
    int onlineEnemyRacketLevel() const { return onlineEnemyRacketLevel_; }
    void SetonlineEnemyRacketLevel(int value) { onlineEnemyRacketLevel_ = value; }
    int onlineEnemySkillLevel() const { return onlineEnemySkillLevel_; }
    void SetonlineEnemySkillLevel(int value) { onlineEnemySkillLevel_ = value; }

#define RACKET_SKILL_ACCESSORS(type, name, initial) \
    type name() const { return name##_; }           \
    void Set##name(type value) { name##_ = value; }
    RACKET_SKILL_FIELDS(RACKET_SKILL_ACCESSORS)
#undef RACKET_SKILL_ACCESSORS

    // The latest stamina of side 1 and side 2, kept so a resumed match starts with them.
    static float RestartUserStamina;
    static float RestartEnemyStamina;

    // ---- status and stats (Racket.cpp) ----
    void Initialize();
    void RacketStatusSet();
    void StaminaCheck();
    void DefaultStatusPercentSet(float v);
    void StaminaSet(float value, bool soonGaugeSet);
    void ModelActiveChange(bool active);
    void RacketForceUpdate();
    void GameEndSet();
    void SkillOff();
    // Turns the racket CPU-driven (taking the CPU row of cpuId: its move speed and its status)
    // or back to the player's, and rebuilds the status.
    void CpuModeChange(bool toggle);
    // The online opponent's racket as "id_level_skillLevel".
    void OnlineEnemyRacketSet(std::string_view text);
    // Writes this side's current stamina into its kept value.
    void KeepStamina() const;
    // Skill turn window, run before every serve with the controller's serve counter.
    void ServeSkillTurnCheck(int nowTurn);

    // ---- touch input (RacketTouchInput.cpp) ----
    void RacketUpdate(platform::Vector2 pointerPosition, bool pointerHeld);
    void PlayerUpdate(platform::Vector2 pointerPosition, bool pointerHeld);
    void PlayerTapCheck(platform::Vector2 pointerPosition);
    void RacketTapMove();
    // The swipe ray from the main camera through the screen point hits the shuttle's layer.
    bool SwipeRayHitsShuttle(platform::Vector2 screenPoint) const;

    // ---- reach, aim and passing height (RacketAim.cpp) ----
    bool ReachCheck() const;
    void PlayerAimCheck();
    platform::Vector3 ControlAdjust(platform::Vector3 aim) const;
    platform::Vector3 GetAimPos() const;
    platform::Vector3 GetShuttlePassingPoint() const;
    // The hairpin height limit of a swipe with signed vertical length w.
    float HairpinHeightLimit(float w) const;

    // ---- skill-driven shot adjustments (RacketSkills.cpp) ----
    void SkillAimAdjust();
    void SkillOutCheck();

    // ---- the hit and the per-serve reset (RacketHit.cpp) ----
    // An own hit (isReseive false, from RacketUpdate) or a received online shot whose path
    // online play has rebuilt (isReseive true, with the opponent's power).
    void HitAction(float receivePower, bool isReseive);
    // Aim, passing height and the solver's search for an own hit.
    void TrajectoryCheck(ShuttleTrajectoryPrediction& solver);
    // Before every serve, for both rackets; gameChange: the last rally ended a game.
    void ServeSet(bool gameChange);
    // At the end of a rally: the model's visibility, the feint dummies and the empty mark.
    void RallyEndAction();
    // Online play's correction of the shot speed for a shot landing at this index: fast shots
    // (early landings) slowed, slow ones sped up, within [0.3, 2].
    static float OnlineSpeedCorrection(int landingIndex);

    // ---- the replay of a received online shot (RacketOnline.cpp) ----
    // A received shot waits at most this many frames for the local shuttle to come down.
    static constexpr int kReplayWaitFrames = 200;
    // ... to within this height above the shot's start.
    static constexpr float kReplayWaitHeight = 0.3f;
    // The timed replay: waits for the local shuttle, measures the warp, rebuilds the path in
    // this device's frame and hits along it. A text that does not read replays nothing.
    platform::Coroutine HitActionRoutine(float receivePower, bool isReseive, std::string trajectoryText);
    // The height of the passing point (x and z stay).
    void SetShuttlePassintPontY(float y);

    // ---- stamina (RacketStamina.cpp) ----
    void StaminaDown(float value);
    void StaminaRecovery(float value);
    void StaminaMaxPercentDown(float percent);
    void StaminaMaxPercentRecovery();
    // The receiver's running cost and move target towards the hitter's aim (staminaDownCheck
    // true), or the CPU's walk back home after its own hit (false).
    void MoveCheck(platform::Vector3 target, bool staminaDownCheck);
    // The recovery while the opponent's shot flies, every frame.
    void EnemyHitWaitRecovery();

    // ---- the CPU (RacketCpu.cpp) ----
    void CpuUpdate();
    void CpuAimThinking();
    void CpuRotationCheck();
    void CpuRallyHitCheck();
    bool CpuHitYCheck() const;
    void CpuHitAnimOn();
    void TakeBackMotion();

private:
    // Base stats of the three sources; each gives the racket id and the skill level.
    struct Source {
        int racketId = 1;
        int skillLevel = 1;
    };
    Source PlayerRacketStatus();
    Source CpuRacketStatus();
    Source OnlineEnemyRacketStatus();
    bool IsOnlineEnemy() const;
    void UpdateFeintDummies();
    platform::Coroutine HitActionEnd();
    // The CPU's half of MoveCheck: judging the incoming shot and planning the return.
    void CpuReceivePlan(bool staminaDownCheck);
    void CpuRun();
    void CpuHitDecision();
    bool IsTrainingCpu() const;
    // The tutorial and the bonus stage.
    bool InPracticeMode() const;

    float staminaNowPercent_ = 1.0f;
    bool outOfStamina_ = false;
    bool restartStaminaSet_ = false;
    int onlineEnemyRacketId_ = 1;
    int onlineEnemyRacketLevel_ = 1;
    int onlineEnemySkillLevel_ = 1;

#define RACKET_SKILL_STORAGE(type, name, initial) type name##_ = initial;
    RACKET_SKILL_FIELDS(RACKET_SKILL_STORAGE)
#undef RACKET_SKILL_STORAGE
};
