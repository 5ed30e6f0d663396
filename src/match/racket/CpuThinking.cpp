/*
 * Chooses where a CPU racket sends the shuttle and how high it crosses the net. GetAimPos stores
 * the call's inputs in members, picks the landing point through ServeCheck or AimCheck, then the
 * height through GetPassingPoint, and last remembers the aim for the next shot. The helpers read
 * those members, so they depend on GetAimPos having filled them first. In AimCheck the depth is
 * drawn before the side, whose spread depends on it, and depth stays positive until the return
 * applies the sign for the racket's half.
 */
#include "match/racket/CpuThinking.h"

#include <algorithm>
#include <cmath>

#include "match/controller/MatchRallyState.h"
#include "platform/Random.h"
#include "platform/Services.h"

using platform::Vector3;

namespace {

constexpr int kTutorial = MatchRallyState::kTutorial;
constexpr int kBonusMode = MatchRallyState::kBonusMode;

// Serves go 1.5 to the side, diagonally, 4.5 deep (5.5 in the tutorial).
constexpr float kServeSide = 1.5f;
constexpr float kServeDepth = 4.5f;
constexpr float kTutorialServeDepth = 5.5f;

// Depth ranges of the three buckets.
struct DepthRange {
    float lo;
    float hi;
};
// Indexed in the order of CpuThinking::AimPosZ, so rows and enum must change together.
constexpr DepthRange kDepthRanges[3] = {{1.0f, 2.0f}, {2.0f, 4.0f}, {4.0f, 7.0f}};

// A missed smash reply goes this far out to the far side.
constexpr float kWideMissNear = 2.7f;
constexpr float kWideMissFar = 3.5f;
// A passing height of 1 puts the shuttle into the net.
constexpr float kIntoTheNet = 1.0f;
// Of the low shots after the serve, this many in 101 go into the net.
constexpr int kLowNetErrors = 10;

platform::RandomSource& Rng() { return platform::Services::Random(); }

bool CoinFlip() { return Rng().Range(0, 2) == 0; }

}  // namespace

void CpuThinking::GetAimPos(Vector3 shuttlePos, int level, bool serveEndCheck, bool isPlayer1Side,
                            float passingPointLow, float passingPointNormal, float passingPointHigh, bool smashMissIn,
                            const std::vector<Vector3>& targets, Vector3& aimPos, Vector3& passingPoin,
                            bool outOfStamina, int battleType) {
    isPlayer1 = isPlayer1Side;
    smashMiss = smashMissIn;
    hitPos = shuttlePos;
    forceNearNet = false;
    smashAim = false;
    aimPosZCheck.fill(0);
    // The aim must come before the height: AimCheck may use up smashMiss by aiming wide, and
    // GetPassingPoint puts the shuttle into the net only if the flag is still set.
    aimPos = serveEndCheck ? AimCheck(level, targets) : ServeCheck(battleType);
    passingPoin = GetPassingPoint(level, serveEndCheck, passingPointLow, passingPointNormal, passingPointHigh,
                                  outOfStamina, battleType);
    // Stored last, because NormalSideAim reads the previous aim during this call.
    oldAimPos = {aimPos.x, aimPos.y, std::fabs(aimPos.z)};
}

Vector3 CpuThinking::ServeCheck(int battleType) const {
    // A shuttle at exactly x = 0 is served to the positive side.
    float x = hitPos.x > 0.0f ? -kServeSide : kServeSide;
    if (battleType == kBonusMode) x = 0.0f;
    const float z = battleType == kTutorial ? kTutorialServeDepth : kServeDepth;
    return {x, 0.0f, isPlayer1 ? z : -z};
}

Vector3 CpuThinking::AimCheck(int level, const std::vector<Vector3>& targets) {
    Vector3 aim;
    aim.z = GetAimPosZ();
    aim.x = AimeSideCheck(aim.z, targets);
    LevelFix(level, aim);
    // Runs after LevelFix, whose side limits would otherwise pull the wide shot back in. An aim at
    // x = 0.8 becomes a draw between -3.5 and -2.7. When the coin says no, the flag stays set for
    // GetPassingPoint.
    if (smashMiss && CoinFlip()) {
        aim.x = aim.x > 0.0f ? Rng().Range(-kWideMissFar, -kWideMissNear) : Rng().Range(kWideMissNear, kWideMissFar);
        smashMiss = false;
    }
    return {aim.x, 0.0f, isPlayer1 ? aim.z : -aim.z};
}

float CpuThinking::GetAimPosZ() {
    std::size_t best = 0;
    for (std::size_t i = 1; i < aimPosZCheck.size(); ++i) {
        // Each tie is settled by a coin as the scan goes on, so three equal buckets are not
        // equally likely: Back wins half the time, NearNet and Center a quarter each.
        if (aimPosZCheck[i] > aimPosZCheck[best] || (aimPosZCheck[i] == aimPosZCheck[best] && CoinFlip())) best = i;
    }
    return Rng().Range(kDepthRanges[best].lo, kDepthRanges[best].hi);
}

float CpuThinking::AimeSideCheck(float aimZ, const std::vector<Vector3>& targets) {
    // The sideways spread grows with depth: with aimSidePos 2.7 a depth of 1 gives 0.54, and from
    // about 1.85 on it is held at 1.
    const float m = std::clamp(std::fabs(aimZ) / 5.0f * aimSidePos, 0.2f, 1.0f);
    return targets.empty() ? NormalSideAim(m) : TargetSideAim(m, targets);
}

float CpuThinking::NormalSideAim(float m) {
    // Without a side to avoid, both are open; otherwise the shot goes opposite to the previous
    // aim.
    if (oldAimPos.x == 0.0f) return Rng().Range(-m, m);
    const float x = Rng().Range(0.0f, m);
    return oldAimPos.x > 0.0f ? -x : x;
}

float CpuThinking::TargetSideAim(float m, const std::vector<Vector3>& targets) {
    // The chosen x is compared with the target's sideways distance from the shuttle as a
    // signed coordinate; a target on the left (negative x) is taken only while none is chosen.
    float chosen = 0.0f;
    for (const Vector3& target : targets) {
        if (chosen == 0.0f || std::fabs(target.x - hitPos.x) < chosen) chosen = target.x;
    }
    // Only the sign of the chosen x matters here; the distance comes from the spread m. With
    // nothing chosen the shot goes to the positive side.
    return chosen >= 0.0f ? Rng().Range(0.0f, m) : Rng().Range(-m, 0.0f);
}

void CpuThinking::LevelFix(int level, Vector3& aim) const {
    float sideLimit = 0.0f;
    switch (level) {
        case 1:
            aim.x = std::clamp(aim.x, -1.0f, 1.0f);
            [[fallthrough]];
        case 2:
            // Weak levels play deep: a drawn depth of 1.5 becomes 4.0, unless a short shot is
            // forced.
            if (!forceNearNet) aim.z = std::clamp(aim.z, 4.0f, 7.0f);
            return;
        case 3:
        case 4:
            sideLimit = 2.6f;
            break;
        case 5:
            sideLimit = 2.5f;
            break;
        case 6:
            sideLimit = 2.4f;
            break;
        default:
            return;
    }
    aim.x = std::clamp(aim.x, -sideLimit, sideLimit);
    if (aim.z >= 6.9f) aim.z = 6.7f;
}

Vector3 CpuThinking::GetPassingPoint(int level, bool serveEndCheck, float passingPointLow, float passingPointNormal,
                                     float passingPointHigh, bool outOfStamina, int battleType) {
    const float low = passingPointLow;
    const float normal = passingPointNormal;
    const float high = passingPointHigh;
    float h = 0.0f;
    if (battleType == kTutorial) {
        // Tested first, so in the tutorial neither a missed smash nor low stamina changes the
        // height.
        h = high;
    } else if (smashMiss) {
        smashMiss = false;
        h = kIntoTheNet;
    } else if (forceNearNet) {
        h = low;
    } else if (outOfStamina) {
        h = high;
    } else {
        smashAim = hitPos.y > normal;
        // Drawn for every level, even those that ignore it; moving it into the cases would shift
        // the random sequence of a seeded match.
        const int r = Rng().RangeInclusive(0, 100);
        const bool highUp = hitPos.y >= 2.0f;
        switch (level) {
            case 1:
            case 2:
                h = smashAim ? low : high;
                break;
            case 3:
                // Without a smash, 11 of the 101 values give low, 40 normal and 50 high.
                h = (r <= 10 || smashAim) ? low : (r <= 50 ? normal : high);
                break;
            case 4:
                h = smashAim ? low : normal;
                break;
            case 5:
                h = (r <= 30 || smashAim) ? low : (r <= 80 ? normal : (highUp ? normal : high));
                break;
            case 6:
                h = low;
                break;
            case 7:
                h = (r <= 40 || smashAim) ? low : (r <= 90 ? normal : (highUp ? normal : high));
                break;
            default:
                h = 0.0f;
                break;
        }
    }
    // The exact comparison works because h is a copy of low. A serve skips the draw altogether.
    if (h == low && serveEndCheck && Rng().RangeInclusive(0, 100) < kLowNetErrors) h = kIntoTheNet;
    return {0.0f, h, 0.0f};
}
