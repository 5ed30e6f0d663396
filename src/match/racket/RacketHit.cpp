/*
 * Carries a shot from the moment of the hit to the racket's follow-up, and resets the racket
 * between serves and rallies. HitAction checks that the hit is allowed, has TrajectoryCheck aim
 * and solve the racket's own shots, then sets the speed, informs the match, charges stamina and
 * starts HitActionEnd. A received online shot skips the aiming and solving, so its path must
 * already be in the trajectory predictor. ServeSet clears the per-rally state that hits build up,
 * and RallyEndAction removes the dummy shuttles they left.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "data/ServerSave.h"
#include "match/controller/MatchRallyState.h"
#include "match/shuttle/MatchShuttleLink.h"
#include "match/racket/Racket.h"
#include "match/racket/RacketSkillAction.h"
#include "match/shuttle/ShuttleDummy.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

using platform::Vector3;

namespace {

// The solver's search starts every shot from this power.
constexpr float kSearchStartPower = 10.0f;
constexpr float kRadiansToDegrees = 57.29578f;
// Seconds from a hit to the racket's post-hit step.
constexpr float kHitActionEndWait = 0.3f;
// A smash costs this much stamina before its skill adjustment, any other hit 1.
constexpr float kSmashStaminaCost = 6.0f;
constexpr float kHitStaminaCost = 1.0f;
// Share of the base stamina every serve gives back, before the skill's extra.
constexpr float kServeRecovery = 0.1f;
// Height at which a CPU racket waits for the serve, and its distance behind the shuttle.
constexpr float kCpuServeHeight = 1.0f;
constexpr float kCpuBehindShuttle = 1.0f;
constexpr float kShadowHeight = 0.02f;
// Landing index at which an online shot keeps its speed, and the bounds of the factor.
constexpr float kOnlineSpeedPivot = 30.0f;
constexpr float kOnlineSpeedMin = 0.3f;
constexpr float kOnlineSpeedMax = 2.0f;
// The built-in value of the server-set divisor, played when the server's value is unusable.
constexpr float kOnlineSpeedRevDefault = 100.0f;

const char* BoolText(bool value) { return value ? "True" : "False"; }

// to_chars writes the shortest text that reads back as the same float and adds no terminator, so
// the string ends at result.ptr.
std::string FloatText(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

// With a divisor of 100, landing index 30 gives 130 / 130 = 1, index 56 gives 1.2 and index 4
// gives 0.8.
float Racket::OnlineSpeedCorrection(int landingIndex) {
    float r = ServerSave::OnlineShuttleSppedRev();
    // The divisor comes from the server: a value that would divide by zero or turn the factor
    // round (r + 30 <= 0), or no number at all, plays with the built-in value instead.
    if (!std::isfinite(r) || r + kOnlineSpeedPivot <= 0.0f) {
        platform::Log::Error("OnlineShuttleSppedRev " + FloatText(r) + " unusable, playing with " +
                             FloatText(kOnlineSpeedRevDefault));
        r = kOnlineSpeedRevDefault;
    }
    return std::clamp((r + static_cast<float>(landingIndex)) / (r + kOnlineSpeedPivot), kOnlineSpeedMin,
                      kOnlineSpeedMax);
}

// With isReseive set, the caller has already set the shuttle's speed and loaded the path;
// receivePower only goes to the log here.
void Racket::HitAction(float receivePower, bool isReseive) {
    if (!gameController || !shuttle || !trajectoryPrediction) {
        platform::Log::Error("HitAction: the racket is not wired to the match");
        return;
    }
    MatchRallyState& match = *gameController;
    // The racket's own hit needs an open hit check, its own turn and a running rally. Received
    // shots pass regardless. Online, a refused hit is recorded as 1 and an admitted one as 0.
    if (!isReseive && (!match.hitCheck || match.hitIsPlayer1 != isPlayer1 || match.rallyEnd)) {
        platform::Log::Error(std::string("打てない: isReseive=") + BoolText(isReseive) +
                             ", gameController.hitCheck=" + BoolText(match.hitCheck) + ", " +
                             "gameController.hitIsPlayer1=" + BoolText(match.hitIsPlayer1) + " " +
                             BoolText(isPlayer1) + ", gameController.rallyEnd=" + BoolText(match.rallyEnd));
        if (match.onlineMode) match.SetLastHitAction(1);
        return;
    }
    if (match.onlineMode) {
        match.SetLastHitAction(0);
        if (match.OnlineNonHitCheck()) return;
    }

    // Counted before SkillFeint reads it, so the first hit after ServeSet is number 1.
    ++rallyHitCount;
    match.AreaCheck();
    if (!isReseive) TrajectoryCheck(*trajectoryPrediction);

    float speedFactor = 1.0f;
    if (match.OnlineFlg()) {
        const bool enemyShot = isReseive || (isCpu && match.OnlineIsWaiting());
        const int landingIndex = trajectoryPrediction->GetMoveLastPoint();
        const std::string mark = isReseive ? "E" : "";
        platform::Log::Info("Num: " + mark + " " + std::to_string(landingIndex));
        platform::Log::Info("Power: " + mark + " " + FloatText(isReseive ? receivePower : power));
        speedFactor = OnlineSpeedCorrection(landingIndex);
        platform::Log::Info("Correct: " + mark + " " + FloatText(speedFactor));
        // An opponent's shot takes the server's enemy factor alone, so the landing correction
        // logged above doesn't affect it. Other shots multiply the correction by the server's own
        // factor.
        if (enemyShot) {
            speedFactor = ServerSave::OnlineShuttleSppedEnemy();
        } else {
            speedFactor *= ServerSave::OnlineShuttleSpped();
        }
        shuttle->MoveSpeedChange(speedFactor);
    }

    moveChase = false;
    // The serve bonus goes into power itself, so the value sent to the match below includes it.
    if (!isReseive) {
        if (!match.serveEndCheck) power += SkillServeAddPower_;
        shuttle->MoveSpeedSet(power);
    }

    const Vector3 shuttlePos = shuttle->GetTransform().Position();
    if (skillAction) {
        for (ShuttleDummy* dummy : skillAction->SkillFeint(shuttleDummy, shuttlePos, GetAimPos(), 0, *trajectoryPrediction,
                                                          !match.serveEndCheck, rallyHitCount, speedFactor)) {
            shuttleDummyList.emplace_back(dummy);
        }
    }

    match.HitAction(isPlayer1);
    if (isPlayer1) match.HitDataSend(power);

    const auto& path = trajectoryPrediction->MovePositonList();
    float cost = kHitStaminaCost;
    // A path that falls from its very first step is a smash. It also lowers the stamina maximum,
    // and a skill adjustment of 0.25 cuts its cost from 6 to 4.5. A path with fewer than two
    // points counts as an ordinary hit.
    if (path.size() > 1 && path[0].y > path[1].y) {
        StaminaMaxPercentDown(1.0f);
        cost = (1.0f - SkillSmashStaminaAdjustPercent_) * kSmashStaminaCost;
    }

    if (isPlayer1) {
        match.CameraMove(nowCenterPos, true, false);
    } else {
        const Vector3 landing = trajectoryPrediction->GetMoveLastPos();
        // The target lies 2 below the landing point in z, matching the 2 m that ReachCheck adds to
        // the rig: a landing at z -3 gives -5.
        match.CameraMove({landing.x, landing.y, landing.z - 2.0f}, false, false);
    }

    enemyHitWaitTime = 0.0f;
    enemyHitWait = true;
    StaminaDown(cost);
    if (isCpu) CpuHitAnimOn();
    // A newer hit starts its own post-hit step without ending an older one.
    hitActionEnd = StartCoroutine(HitActionEnd());
}

// Aiming must come first, because it writes the passing and aim points read below. The shuttle is
// used unchecked, so callers must have tested it as HitAction does.
void Racket::TrajectoryCheck(ShuttleTrajectoryPrediction& solver) {
    if (isCpu) {
        CpuAimThinking();
    } else {
        PlayerAimCheck();
    }
    const Vector3 s = shuttle->GetTransform().Position();
    const Vector3 c = GetShuttlePassingPoint();
    // Launch angle in the height and z plane: a passing point 1 up and 1 ahead gives 45 degrees,
    // and 1 up towards negative z gives 135.
    const float angle = std::atan2(c.y - s.y, c.z - s.z) * kRadiansToDegrees;
    // Runs before GetAimPos is read, so a change to the aim point reaches the solver; the passing
    // point has already been copied.
    SkillAimAdjust();
    solver.TrajectoryCheck(kSearchStartPower, s, c, GetAimPos(), angle, isPlayer1, shuttle->GetDrag(), 0, 0);
    SkillOutCheck();
}

platform::Coroutine Racket::HitActionEnd() {
    co_await platform::WaitForSeconds{kHitActionEndWait};
    if (isCpu) {
        // Moves the centre part of the way to the last chase target: from x 1 towards 3 with a fix
        // value of 0.5 it becomes 2, before the limit applies.
        nowCenterPos.x -= (nowCenterPos.x - lastToMovePos.x) * centerFixValue;
        nowCenterPos.x = std::clamp(nowCenterPos.x, -maxCenterPosX, maxCenterPosX);
        MoveCheck(nowCenterPos, false);
    } else {
        tapNow = false;
    }
}

// Prepares the racket for the next serve; gameChange selects the recovery of the stamina maximum
// instead of the ordinary per-serve share.
void Racket::ServeSet(bool gameChange) {
    if (gameController) ServeSkillTurnCheck(gameController->nowTurn);
    if (shuttle && !fallPosColor.empty()) shuttle->ModelColorChange(fallPosColor[0]);

    hitCheck = false;
    tapMoveCheck = false;
    hitMoveCeck = false;
    speedFastMiss = false;
    enemyHitWait = false;
    outOfStamina_ = false;
    swipeTime = 0.0f;
    rallyHitCount = 0;
    smashGetCount = 0;

    nowCenterPos = (isPlayer1 && !isCpu) ? defaultCenterPos + defaultCenterCameraFix : defaultRacketPos;
    tapNow = false;
    moveChase = false;

    if (isCpu && shuttle && gameController) {
        const Vector3 s = shuttle->GetTransform().Position();
        const float k = isPlayer1 ? -kCpuBehindShuttle : kCpuBehindShuttle;
        // The hitter stands 1 behind the shuttle. The other side takes the point mirrored through
        // the court's origin: with the shuttle at x 1, z -2, a CPU that isn't player 1 stands at x
        // -1, z 3.
        if (gameController->hitIsPlayer1 == isPlayer1) {
            GetTransform().SetPosition({s.x, kCpuServeHeight, s.z + k});
        } else {
            GetTransform().SetPosition({-s.x, kCpuServeHeight, k - s.z});
        }
    }

    outCheck = false;
    if (gameChange) {
        StaminaMaxPercentRecovery();
    } else {
        // A base of 100 with a skill extra of 0.05 gives back 15.
        StaminaRecovery(defaultStamina * (SkillAddStaminaRecovery_ + kServeRecovery));
    }

    // The serving CPU starts its take-back, which enables the animator; any other racket has its
    // animator switched off before its rotation is reset.
    if (isCpu && gameController && gameController->serverIsPlayer1 == isPlayer1) {
        TakeBackMotion();
    } else if (motionAnimator) {
        motionAnimator->SetEnabled(false);
        motionAnimator->GetTransform().SetLocalRotation(platform::Quaternion::Identity());
    }

    // Placed last so that the shadow follows the position a CPU was just given.
    if (shadow) {
        const Vector3 p = GetTransform().Position();
        shadow->SetPosition({p.x, kShadowHeight, p.z});
    }
}

void Racket::RallyEndAction() {
    ModelActiveChange(isCpu);
    // A dummy may have gone before the rally ends, so each handle is resolved before use.
    for (const platform::Handle<ShuttleDummy>& dummy : shuttleDummyList) {
        if (ShuttleDummy* live = dummy.Get()) live->DummyDestroy();
    }
    shuttleDummyList.clear();
    if (staminaNonObje) staminaNonObje->SetActive(false);
}
