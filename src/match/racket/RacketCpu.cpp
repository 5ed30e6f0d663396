#include <algorithm>
#include <cmath>
#include <vector>

#include "data/CpuMst.h"
#include "match/racket/CpuThinking.h"
#include "match/modes/GimmickBase.h"
#include "match/modes/GimmickManager.h"
#include "match/controller/MatchRallyState.h"
#include "match/shuttle/MatchShuttleLink.h"
#include "match/racket/Racket.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Time.h"

using platform::Vector3;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// The swing pivot leans 20 degrees per metre sideways, at most 35.
constexpr float kLeanPerMetre = 20.0f;
constexpr float kMaxLean = 35.0f;
// Height the CPU runs at while the shot is not its own to return.
constexpr float kIdleRunHeight = 1.0f;
constexpr float kMinRunHeight = 0.8f;
constexpr float kMaxRunHeight = 2.5f;
// While the online room pairs, the stand-in CPU runs at this speed.
constexpr float kPairingMoveSpeed = 4.0f;
// A training CPU swings at every shuttle that comes down to this height.
constexpr float kTrainingSwingHeight = 1.0f;
// Swing heights of the receive plan: flat shots, shots over the normal passing height.
constexpr float kFlatSwingHeight = 1.3f;
constexpr float kHighSwingHeight = 2.0f;
// Shots landing within this many points are too fast for the CPU now and then.
constexpr int kFastShotPoints = 12;
constexpr float kFastMissPercentPerStep = 8.0f;
constexpr float kSmashReturnLossPerSmash = 10.0f;

platform::RandomSource& Rng() { return platform::Services::Random(); }

// Whether a CPU of this level misjudges a landing d from the nearest line, given its draw r of 0..99.
bool Misjudges(int level, float d, int r) {
    switch (level) {
        case 1:
            return d <= 0.3f && r <= 50;
        case 2:
        case 3:
            return d <= 0.2f && r <= 10;
        case 4:
        case 5:
            return d <= 0.1f && r <= 10;
        default:
            return false;
    }
}

// Where the court's gimmick targets stand that are live and not being removed.
std::vector<Vector3> LiveGimmickTargets(const GimmickManager* manager) {
    std::vector<Vector3> targets;
    if (!manager) return targets;
    for (const platform::Handle<GimmickBase>& handle : manager->InsGimmickList()) {
        const GimmickBase* target = handle.Get();
        if (target && !target->GetDeleteNow()) targets.push_back(target->GetTransform().Position());
    }
    return targets;
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    const Vector3 d = to - from;
    const float length = d.Magnitude();
    if (length <= maxStep || length == 0.0f) return to;
    return from + d * (maxStep / length);
}

}  // namespace

void Racket::CpuUpdate() {
    CpuRotationCheck();
    CpuRun();
    CpuHitDecision();
}

void Racket::CpuRotationCheck() {
    if (!racketRotation || !racketModelParent) return;
    const float lean = std::clamp(kLeanPerMetre * GetTransform().Position().x, -kMaxLean, kMaxLean);
    const float z = isPlayer1 ? -lean : lean;
    racketRotation->SetLocalEulerAngles({0.0f, 0.0f, z});
    const float theta = (z + 90.0f) * kDegreesToRadians;
    // cos 90 degrees as single precision gives it (-4.371139e-8), so the model sits a hair off centre.
    const float cos90 = std::cos(90.0f * kDegreesToRadians);
    racketModelParent->SetLocalPosition({radius * (cos90 - std::cos(theta)), radius * (1.0f - std::sin(theta)), 0.0f});
}

void Racket::CpuRun() {
    if (!moveChase || !gameController) return;
    float height = kIdleRunHeight;
    if (gameController->hitIsPlayer1 == isPlayer1) {
        const float pivot = racketRotation ? racketRotation->LocalPosition().y : 0.0f;
        height = std::clamp(hitShuttleY + pivot, kMinRunHeight, kMaxRunHeight);
    }
    if (gameController->OnlineIsMatching()) moveSpeed = kPairingMoveSpeed;
    const Vector3 own = GetTransform().Position();
    const Vector3 target{moveToPos.x, height, moveToPos.z};
    float step = moveSpeed * platform::Time::DeltaTime();
    if (std::fabs(target.z) > std::fabs(own.z)) step *= backSpeedFix;
    GetTransform().SetPosition(MoveTowards(own, target, step));
}

void Racket::CpuHitDecision() {
    const bool inReach = ReachCheck();
    if (!gameController || !shuttle) return;
    MatchRallyState& match = *gameController;
    if (!match.hitCheck || match.hitIsPlayer1 != isPlayer1) return;
    const bool trainingSwing = IsTrainingCpu() && shuttle->GetTransform().Position().y <= kTrainingSwingHeight;
    if (!trainingSwing) {
        if (speedFastMiss || outCheck) {
            hitCheck = false;
            return;
        }
        if (hitActionEnd.IsRunning()) StopCoroutine(hitActionEnd);
        if (hitCheck) return;
        if (inReach) {
            CpuRallyHitCheck();
            return;
        }
        // Out of reach only the CPU's own serve is swung at (its racket stands behind the shuttle).
        if (match.serverIsPlayer1 != isPlayer1 || match.serveEndCheck) return;
    }
    hitCheck = true;
    CpuHitAnimOn();
}

void Racket::CpuRallyHitCheck() {
    if (!gameController) return;
    if (InPracticeMode() && gameController->serveEndCheck) return;
    if (!hitCheck && CpuHitYCheck()) {
        hitCheck = true;
        CpuHitAnimOn();
    }
}

bool Racket::CpuHitYCheck() const {
    return speedFastMiss || (shuttle && shuttle->GetTransform().Position().y <= hitShuttleY);
}

void Racket::CpuHitAnimOn() {
    if (motionAnimator) motionAnimator->SetInteger("HitNumber", 1);
}

void Racket::TakeBackMotion() {
    if (!motionAnimator) return;
    motionAnimator->SetInteger("HitNumber", 0);
    motionAnimator->SetEnabled(true);
    motionAnimator->Play("Racket_1_1", 0, 0.0f);
}

void Racket::CpuReceivePlan(bool staminaDownCheck) {
    if (!gameController || !trajectoryPrediction || !cpuMst) return;
    CourtTargetArea& area = gameController->targetArea;
    const Vector3 landing = trajectoryPrediction->GetMoveLastPos();
    outCheck = area.OutCheck(landing);
    const float d = area.GetNearOutDifference(landing);
    const int r = Rng().Range(0, 100);
    if (Misjudges(cpuMst->level, d, r)) outCheck = !outCheck;

    moveChase = true;
    moveToPos = lastToMovePos;

    const float top = trajectoryPrediction->MaxHeightPoint();
    hitShuttleY = kFlatSwingHeight;
    if (top >= passingPointHigh) {
        hitShuttleY = reach;
    } else if (top >= passingPointNormal) {
        hitShuttleY = reach < kHighSwingHeight ? reach : kHighSwingHeight;
    }

    if (staminaDownCheck) TakeBackMotion();

    speedFastMiss = false;
    const int c = trajectoryPrediction->GetMoveLastPoint() + 1;
    if (c <= kFastShotPoints) {
        const int k = std::clamp(kFastShotPoints + 1 - std::max(c, 3), 0, 10);
        if (Rng().Range(0.0f, 100.0f) <= kFastMissPercentPerStep * static_cast<float>(k)) speedFastMiss = true;
    }
}

void Racket::CpuAimThinking() {
    if (!gameController || !shuttle || !cpuMst) return;
    MatchRallyState& match = *gameController;
    bool smashMiss = false;
    if (shuttle->SmashHit()) {
        ++smashGetCount;
        if (match.serveEndCheck) {
            const float keep = cpuMst->notMissPercent - kSmashReturnLossPerSmash * static_cast<float>(smashGetCount);
            smashMiss = keep < static_cast<float>(Rng().RangeInclusive(10, 100));
        }
    }
    const std::vector<Vector3> targets = LiveGimmickTargets(gimmickManager);
    if (!cpuThinking) return;
    Vector3 aim;
    Vector3 passing;
    cpuThinking->GetAimPos(shuttle->GetTransform().Position(), cpuMst->level, match.serveEndCheck, isPlayer1,
                           passingPointLow, passingPointNormal, passingPointHigh, smashMiss, targets, aim, passing,
                           outOfStamina_, match.battleType);
    if (!smashMiss) aim = ControlAdjust(aim);
    if (shuttlePassingPoint) shuttlePassingPoint->SetPosition({0.0f, passing.y, 0.0f});
    if (aimPoint) aimPoint->SetPosition(aim);
}
