/*
 * Turns a player's swipe into a shot target and tests whether the shuttle is within a racket's
 * reach. PlayerAimCheck reads the tap positions and swipe time, works out a sideways and a depth
 * target from them, and passes that through ControlAdjust, which can pull an aim outside the court
 * back in. HairpinHeightLimit decides which contacts near the net get the lowest passing height.
 * The results stay in the aim and passing point transforms, where the shot solver's caller picks
 * them up.
 */
#include <algorithm>
#include <cmath>

#include "match/court/CameraRigLink.h"
#include "match/controller/MatchRallyState.h"
#include "match/shuttle/MatchShuttleLink.h"
#include "match/racket/Racket.h"
#include "match/racket/RacketMath.h"
#include "platform/GameObject.h"

using platform::Vector3;

namespace {

// Reach is measured at this height, from the racket (CPU) or 2 m ahead of the camera rig.
constexpr float kReachHeight = 1.1f;
constexpr float kRigToPlayer = 2.0f;

// Swipes: the longest swipe time that counts, the vertical length below which a swipe is
// flat, and the top of the speed scale (world units of the interface camera per second).
constexpr float kSwipeTimeCap = 0.2f;
constexpr float kFlatSwipe = 0.5f;
constexpr float kSwipeSpeedTop = 20.0f;
constexpr float kSideReach = 3.5f;
constexpr float kAimXLimit = 4.0f;
constexpr float kFlatDepth = 4.5f;
constexpr float kHighContact = 1.55f;
constexpr float kNearNet = 2.0f;

// Eases a rate of 0 to 1 at both ends: 0.25 gives about 0.16, while 0.5 stays 0.5.
float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

Vector3 Racket::GetAimPos() const { return aimPoint ? aimPoint->Position() : Vector3{}; }

Vector3 Racket::GetShuttlePassingPoint() const {
    return shuttlePassingPoint ? shuttlePassingPoint->Position() : Vector3{};
}

// The distance includes height, so a shuttle straight above can be out of reach: at height 2.7 it
// is 1.6 away, too far for a reach of 1.5.
bool Racket::ReachCheck() const {
    if (!shuttle) return false;
    Vector3 from;
    if (isCpu) {
        const Vector3 own = GetTransform().Position();
        from = {own.x, kReachHeight, own.z};
    } else {
        if (!mainCameraMove) return false;
        const Vector3 rig = mainCameraMove->GetTransform().Position();
        from = {rig.x, kReachHeight, rig.z + kRigToPlayer};
    }
    return Vector3::Distance(shuttle->GetTransform().Position(), from) < reach;
}

// Control up to 100 gives m itself, since rise is then not positive. Control 200 adds 0.25, so a
// downward swipe gets 1.0 instead of 0.75.
float Racket::HairpinHeightLimit(float w) const {
    const float m = w < -kFlatSwipe ? 0.75f : 0.3f;
    const float top = std::max(1.5f - SkillNetCheckDown_, 1.0f);
    // No control at all (a fully weakened racket) gives the lowest limit, as control falling
    // towards 0 does, instead of dividing by 0.
    const float rise = control > 0.0f ? (1.0f - 100.0f / control) * 0.5f : -INFINITY;
    return ClampValue(m + rise, m, top);
}

void Racket::PlayerAimCheck() {
    // A zero vector stands for a missing tap; the previous aim and passing points then stay.
    if (tapDownPos == Vector3{} || tapUpPos == Vector3{}) return;
    if (!aimPoint || !shuttlePassingPoint || !shuttle || !gameController) return;
    const float keptHeight = aimPoint->Position().y;
    const Vector3 passing = shuttlePassingPoint->Position();
    const Vector3 down = tapDownPos;
    const Vector3 up = tapUpPos;
    const Vector3 s = shuttle->GetTransform().Position();

    const float v = std::fabs(down.y - up.y);
    float sideRate = 0.0f;
    float depthRate = 0.0f;
    // A swipe of 1 unit sideways in 0.1 s has speed 10, half the scale, and shifts the aim 1.75.
    // Zero time leaves both rates at 0.
    if (swipeTime != 0.0f) {
        swipeTime = std::min(swipeTime, kSwipeTimeCap);
        sideRate = std::clamp(std::fabs(down.x - up.x) / swipeTime, 0.0f, kSwipeSpeedTop) / kSwipeSpeedTop;
        depthRate = std::clamp((v - kFlatSwipe) / swipeTime, 0.0f, kSwipeSpeedTop) / kSwipeSpeedTop;
    }

    float x = s.x;
    if (up.x > down.x) {
        x = s.x + kSideReach * sideRate;
    } else if (up.x < down.x) {
        x = s.x - kSideReach * sideRate;
    }
    x = std::clamp(x, -kAimXLimit, kAimXLimit);

    float d;
    if (v < kFlatSwipe) {
        d = kFlatDepth;
        if (!gameController->serveEndCheck) x = gameController->targetArea.fallAreaCenter().x;
    } else {
        d = 1.0f + 6.0f * SmoothStep(depthRate);
    }
    // High contact shortens the shot: a flat swipe at height 2.55 goes 4.5 - 1.5 = 3.0 deep.
    if (s.y > kHighContact) d -= 1.5f * (s.y - kHighContact);
    const float depth = std::max(d, 1.0f);
    const Vector3 aim = ControlAdjust({x, keptHeight, isPlayer1 ? depth : -depth});

    const float w = up.y - down.y;
    const float limit = HairpinHeightLimit(w);
    const bool nearNet = std::fabs(s.z) < kNearNet;
    float height;
    if (nearNet && s.y <= limit) {
        height = passingPointLow - 0.5f;
    } else if (nearNet) {
        height = passingPointLow;
    } else if (outOfStamina_) {
        height = passingPointHigh;
    } else {
        const float chosen = w > kFlatSwipe ? passingPointHigh : (w < -kFlatSwipe ? passingPointLow : passingPointNormal);
        height = chosen + (1.0f - staminaNowPercent_) * 0.2f;
    }
    shuttlePassingPoint->SetPosition({passing.x, std::clamp(height, 1.0f, 3.0f), passing.z});
    aimPoint->SetPosition(aim);
}

Vector3 Racket::ControlAdjust(Vector3 aim) const {
    if (!gameController) return aim;
    CourtTargetArea& area = gameController->targetArea;
    if (!area.OutCheck(aim)) return aim;
    const float c = control / 100.0f;
    const float dx1 = ClampValue(-2.0f * c, area.HorizontalPlusFix(aim.x), 0.0f);
    const float dx2 = ClampValue(2.0f * c, 0.0f, area.HorizontalMinusFix(aim.x + dx1));
    const float dz1 = ClampValue(-1.3f * c, area.VerticalPlusFix(aim.z), 0.0f);
    const float dz2 = ClampValue(1.3f * c, 0.0f, area.VerticalMinusFix(aim.z + dz1));
    return {aim.x + dx1 + dx2, aim.y, aim.z + dz1 + dz2};
}
