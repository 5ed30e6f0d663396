/*
 * Solves the shuttle's flight as a list of points at equal time steps and searches for the shot
 * that lands at an aim while just clearing the net. The flight formula is split into factors per
 * point, which depend on drag and settings alone and are cached by PrepareFactors, and a launch
 * vector that scales them, so TrajectoryCheck can try many shots cheaply. MathTrajectory fills a
 * path from a known power and angle, DummyTrajectoryCheck bends another solver's path, and
 * ReceiveSetTrajectoryData rebuilds a shot from text, turned to the other side of the court.
 * MathTrajectory leaves finding the landing point to a following SetTrajectoryLine.
 */
#include "match/shuttle/ShuttleTrajectoryPrediction.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>
#include <string>

#include "match/shuttle/TrajectoryShotRecord.h"
#include "platform/Log.h"
#include "platform/Services.h"

using platform::Vector3;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// Farthest a net point may lie past the net in the direction of play.
constexpr float kNetPointReach = 0.5f;
// Angle range a search may move through, per side.
constexpr float kSide1AngleMin = -80.0f;
constexpr float kSide1AngleMax = 70.0f;
// Side 2 mirrors side 1: 180 - 70 = 110 and 180 + 80 = 260. The cosine is negative over this
// range, so the launch goes towards -z.
constexpr float kSide2AngleMin = 110.0f;
constexpr float kSide2AngleMax = 260.0f;
// Feint drift: the lowest height offset a height-drifting dummy may end at.
constexpr float kDummyLowestDrop = -0.6f;

struct FlightFactors {
    float distance;  // q: multiplies the launch velocity x h
    float gravity;   // subtracted from the height
};

// Per-step velocity keep factor b of the flight formula.
float KeepFactor(float h, float drag) { return std::clamp(1.0f - h * drag, 0.0f, 1.0f); }

// The closed form of a body stepped every h seconds whose velocity gets the pull g added and
// is then multiplied by b, after n (a real number) steps. Without drag (b == 1) the general
// form divides 0 by 0; its limit is q = n and a gravity term of g h^2 n (n + 1) / 2.
FlightFactors FactorsAt(float b, float n, float g, float h) {
    if (b == 1.0f) return {n, g * (h * h) * (n * (n + 1.0f)) * 0.5f};
    // For b = 0.5 and n = 2, q is 0.5 x 0.75 / 0.5 = 0.75, the same as the steps 0.5 + 0.25 added
    // up; the gravity term is then (2 - 0.75) g h^2 = 1.25 g h^2.
    const float q = b * (1.0f - std::pow(b, n)) / (1.0f - b);
    return {q, (b * g * (h * h) / (1.0f - b)) * (n - q)};
}

// Seen from above the shuttle flies on the line from the start towards the aim. An aim level
// with the start in z gives that line no slope to follow, so there is no sideways drift.
float SidewaysDrift(Vector3 start, Vector3 aim, float dz) {
    const float run = aim.z - start.z;
    if (run == 0.0f) return 0.0f;
    // From x 0, z -4 to an aim at x 2, z 4, a dz of 2 gives 2 x 2 / 8 = 0.5 sideways.
    return (aim.x - start.x) * dz / run;
}

bool SettingsAreUsable(const ShuttleTrajectorySettings& s, std::string& why) {
    if (s.positionCountMax < 2) {
        why = "a path needs at least 2 points, got " + std::to_string(s.positionCountMax);
    } else if (!(std::isfinite(s.fixedTimeStep) && s.fixedTimeStep > 0.0f)) {
        why = "the physics step must be a positive number";
    } else if (!(std::isfinite(s.checkTimeDifference) && s.checkTimeDifference > 0.0f)) {
        why = "the point spacing must be a positive number";
    } else if (!std::isfinite(s.clearDifference) || !std::isfinite(s.gravity)) {
        why = "tolerance and gravity must be finite";
    } else {
        return true;
    }
    return false;
}

}  // namespace

ShuttleTrajectoryPrediction::ShuttleTrajectoryPrediction() { ResizeToSettings(); }

ShuttleTrajectoryPrediction::ShuttleTrajectoryPrediction(const Settings& settings) {
    SetSettings(settings);
    // Needed when SetSettings refuses: the default settings then stay and the arrays still have to
    // be sized for them.
    ResizeToSettings();
}

bool ShuttleTrajectoryPrediction::SetSettings(const Settings& settings) {
    std::string why;
    if (!SettingsAreUsable(settings, why)) {
        platform::Log::Error("Trajectory settings refused, keeping the previous ones: " + why);
        return false;
    }
    settings_ = settings;
    ResizeToSettings();
    return true;
}

void ShuttleTrajectoryPrediction::ResizeToSettings() {
    const auto count = static_cast<std::size_t>(settings_.positionCountMax);
    movePositonList_.resize(count);
    distanceFactor_.resize(count);
    gravityFactor_.resize(count);
    // Keeps GetMoveLastPos inside the list when the path gets shorter.
    moveLastPoint_ = std::min(moveLastPoint_, settings_.positionCountMax - 1);
    // The factors depend on step, spacing and gravity, so new settings make them stale even for
    // the same drag.
    factorsValid_ = false;
}

void ShuttleTrajectoryPrediction::Initialize() {
    movePositonList_.assign(static_cast<std::size_t>(settings_.positionCountMax), Vector3::Zero());
    if (platform::LineDisplay* line = trajectory.Get()) {
        line->SetPositions(movePositonList_);
    }
}

bool ShuttleTrajectoryPrediction::DragIsUsable(float fixedTimeStep, float drag) {
    // A product of 1 or more would make the keep factor 0: with a step of 0.02, drag 50 is refused
    // while drag 3 keeps 0.94 of the velocity. A negative drag passes and flies as if there were
    // none, because KeepFactor clamps to 1.
    return std::isfinite(drag) && fixedTimeStep * drag < 1.0f;
}

bool ShuttleTrajectoryPrediction::RefuseDrag(float drag) const {
    if (DragIsUsable(settings_.fixedTimeStep, drag)) return false;
    platform::Log::Error("Trajectory refused: drag " + std::to_string(drag) + " with physics step " +
                         std::to_string(settings_.fixedTimeStep) + " would stop the shuttle at every step");
    return true;
}

void ShuttleTrajectoryPrediction::PrepareFactors(float drag) {
    // A feint path may have taken another solver's length; a launch always fills the full one.
    const auto count = static_cast<std::size_t>(settings_.positionCountMax);
    if (movePositonList_.size() != count) movePositonList_.resize(count);
    const unsigned bits = std::bit_cast<unsigned>(drag);
    // Power and angle play no part in the factors, so the rounds of one search, and later shots
    // with the same drag, reuse them.
    if (factorsValid_ && bits == factorDragBits_) return;
    const float h = settings_.fixedTimeStep;
    const float b = KeepFactor(h, drag);
    for (int i = 0; i < settings_.positionCountMax; ++i) {
        const float t = settings_.checkTimeDifference * static_cast<float>(i);
        // The step count may be fractional: points 0.05 s apart with a step of 0.02 put point 1 at
        // 2.5 steps.
        const FlightFactors f = FactorsAt(b, t / h, settings_.gravity, h);
        distanceFactor_[static_cast<std::size_t>(i)] = f.distance;
        gravityFactor_[static_cast<std::size_t>(i)] = f.gravity;
    }
    factorDragBits_ = bits;
    factorsValid_ = true;
}

ShuttleTrajectoryPrediction::Launch ShuttleTrajectoryPrediction::LaunchOf(float power, float degAngle) {
    const float a = degAngle * kDegreesToRadians;
    return {power * std::sin(a), power * std::cos(a)};
}

// Fills the points from "from" up to but not including "to", and needs PrepareFactors to have run
// for the shot's drag.
void ShuttleTrajectoryPrediction::WritePoints(const Launch& launch, Vector3 start, Vector3 aim, int from, int to) {
    const float h = settings_.fixedTimeStep;
    const float velocityY = launch.forceY * h;
    const float velocityZ = launch.forceZ * h;
    for (int i = from; i < to; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const float q = distanceFactor_[slot];
        const float dz = velocityZ * q;
        const float dy = velocityY * q - gravityFactor_[slot];
        const float dx = SidewaysDrift(start, aim, dz);
        movePositonList_[slot] = {start.x + dx, start.y + dy, start.z + dz};
    }
}

void ShuttleTrajectoryPrediction::UpdateMaxHeight(int from, int to) {
    // Raises the stored maximum without resetting it, so callers set it to 0 first; a path that
    // stays below the floor then reports 0.
    for (int i = from; i < to; ++i) {
        const float y = movePositonList_[static_cast<std::size_t>(i)].y;
        if (y > maxHeightPoint_) maxHeightPoint_ = y;
    }
}

void ShuttleTrajectoryPrediction::StoreShotRecord(float power, float degAngle, Vector3 start, Vector3 aim) {
    sendPower_ = power;
    sendAngle_ = degAngle;
    sendStartPos_ = start;
    sendAimPos_ = aim;
}

void ShuttleTrajectoryPrediction::WriteStandingPath(Vector3 start) {
    // A refused shot still leaves a full list, with the shuttle resting at its start and landing
    // at point 0.
    std::fill(movePositonList_.begin(), movePositonList_.end(), start);
    maxHeightPoint_ = std::max(0.0f, start.y);
    moveLastPoint_ = 0;
}

// Gives the position at one moment without touching the stored path or the cached factors. The x
// of force is ignored, since the sideways part comes from the aim; an unusable drag gives the
// start back.
Vector3 ShuttleTrajectoryPrediction::TrajectoryCheckAction(Vector3 force, float time, Vector3 startPosition,
                                                           Vector3 aimPos, float drag) const {
    const float h = settings_.fixedTimeStep;
    if (!DragIsUsable(h, drag)) return startPosition;
    const FlightFactors f = FactorsAt(KeepFactor(h, drag), time / h, settings_.gravity, h);
    const float dz = force.z * h * f.distance;
    const float dy = force.y * h * f.distance - f.gravity;
    const float dx = SidewaysDrift(startPosition, aimPos, dz);
    return {startPosition.x + dx, startPosition.y + dy, startPosition.z + dz};
}

void ShuttleTrajectoryPrediction::MathTrajectory(float power, float degAngle, Vector3 startPosition, Vector3 aimPos,
                                                 float drag) {
    StoreShotRecord(power, degAngle, startPosition, aimPos);
    if (RefuseDrag(drag)) {
        WriteStandingPath(startPosition);
        return;
    }
    PrepareFactors(drag);
    WritePoints(LaunchOf(power, degAngle), startPosition, aimPos, 0, settings_.positionCountMax);
    maxHeightPoint_ = 0.0f;
    UpdateMaxHeight(0, settings_.positionCountMax);
}

bool ShuttleTrajectoryPrediction::NearNetCheck(Vector3 target, Vector3 checkPos, bool side1p) {
    // For side 1, a point at z 0.4 replaces one at -0.6, but a point at 0.6 doesn't replace one at
    // -0.8, as it is past the reach. At equal distance the later point wins.
    const bool notPastReach = side1p ? target.z <= kNetPointReach : target.z >= -kNetPointReach;
    return notPastReach && std::fabs(target.z) <= std::fabs(checkPos.z);
}

// Corrects the shot by one unit of power or one degree per round: first until it lands within the
// tolerance of the aim's z, then until it passes the net between 0 and the tolerance above
// checkPos. An angle change may upset the depth again, which later rounds then correct.
void ShuttleTrajectoryPrediction::TrajectoryCheck(float power, Vector3 startPosition, Vector3 checkPos, Vector3 aimPos,
                                                  float degAngle, bool side1p, float drag, int checkCount,
                                                  int /*powerAddCount*/) {
    lastSearchIterations_ = 0;
    lastSearchSolved_ = false;
    if (RefuseDrag(drag)) {
        StoreShotRecord(power, degAngle, startPosition, aimPos);
        WriteStandingPath(startPosition);
        return;
    }
    PrepareFactors(drag);

    const int count = settings_.positionCountMax;
    const float tolerance = settings_.clearDifference;
    float p = power;
    float a = degAngle;
    // Starting from checkCount charges rounds the caller has already used to the same limit; at
    // least one round still runs.
    int spent = checkCount;
    while (true) {
        // Stored before the corrections, so the record describes the path that is kept even when
        // the limit ends the search.
        StoreShotRecord(p, a, startPosition, aimPos);
        const Launch launch = LaunchOf(p, a);

        // Only the points up to the landing point matter to the corrections, so they are
        // computed one by one during the scan; the rest only for the path that is kept.
        int netIndex = 0;
        // A path that never comes down within the list is judged by its last point.
        int landing = count - 1;
        for (int i = 0; i < count; ++i) {
            WritePoints(launch, startPosition, aimPos, i, i + 1);
            const Vector3& point = movePositonList_[static_cast<std::size_t>(i)];
            if (i < 2 || NearNetCheck(point, movePositonList_[static_cast<std::size_t>(netIndex)], side1p)) {
                netIndex = i;
            }
            if (point.y <= 0.0f) {
                landing = i;
                break;
            }
        }

        bool solved = false;
        const float depthError = movePositonList_[static_cast<std::size_t>(landing)].z - aimPos.z;
        if (std::fabs(depthError) > tolerance) {
            // Side 1 plays towards +z. With an aim at z 5 and a tolerance of 0.3, landing at 5.8
            // takes 1 off the power and landing at 4.5 adds 1; for side 2 the signs are reversed.
            const bool tooLong = side1p ? depthError > 0.0f : depthError < 0.0f;
            p += tooLong ? -1.0f : 1.0f;
        } else {
            const float clearance = movePositonList_[static_cast<std::size_t>(netIndex)].y - checkPos.y;
            if (clearance >= 0.0f && clearance <= tolerance) {
                solved = true;
            } else if (clearance > tolerance) {
                // Too high over the net, so the launch gets flatter: a smaller angle for side 1, a
                // larger one for side 2.
                a += side1p ? -1.0f : 1.0f;
            } else if ((side1p && a >= kSide1AngleMax) || (!side1p && a <= kSide2AngleMin)) {
                // Too low, but the angle is already at its upward limit, so power is the value
                // left to change.
                p -= 1.0f;
            } else {
                a += side1p ? 1.0f : -1.0f;
            }
        }
        a = side1p ? std::clamp(a, kSide1AngleMin, kSide1AngleMax) : std::clamp(a, kSide2AngleMin, kSide2AngleMax);
        ++spent;
        ++lastSearchIterations_;

        if (solved || spent >= kSearchIterationLimit) {
            lastSearchSolved_ = solved;
            // The scan stopped at the landing point, so the slots after it still hold points of
            // earlier shots. launch holds this round's values, not the corrected p and a, and so
            // continues the same curve.
            WritePoints(launch, startPosition, aimPos, landing + 1, count);
            maxHeightPoint_ = 0.0f;
            UpdateMaxHeight(0, count);
            break;
        }
    }
    SetTrajectoryLine();
}

void ShuttleTrajectoryPrediction::SetTrajectoryLine() {
    const int count = static_cast<int>(movePositonList_.size());
    // Stands when no point reaches the floor.
    moveLastPoint_ = count - 1;
    for (int i = 0; i < count; ++i) {
        if (movePositonList_[static_cast<std::size_t>(i)].y <= 0.0f) {
            moveLastPoint_ = i;
            break;
        }
    }
    if (platform::LineDisplay* line = trajectory.Get()) {
        // The line ends with the landing point; the + 1 includes it.
        line->SetPositions(std::span<const Vector3>(movePositonList_.data(), static_cast<std::size_t>(moveLastPoint_ + 1)));
    }
}

Vector3 ShuttleTrajectoryPrediction::GetMoveLastPos() const {
    return movePositonList_[static_cast<std::size_t>(moveLastPoint_)];
}

void ShuttleTrajectoryPrediction::DummyTrajectoryCheck(float maxDifference, int dummyType,
                                                       const ShuttleTrajectoryPrediction& trueTrajectory) {
    const int landing = trueTrajectory.moveLastPoint_;
    const int type = std::clamp(dummyType, 0, 2);
    // The drift is spread over the points before the landing point; a path that lands on its
    // first or second point still gets the whole drift by its landing point.
    const auto spread = static_cast<float>(std::max(landing - 1, 1));
    // With a drift of 1 and landing at point 11, the step is 0.1: point 10 is off by 1.0 and the
    // landing point by 1.1.
    const float sideStep = type == 1 ? 0.0f : maxDifference / spread;
    float heightStep = 0.0f;
    if (type != 0) {
        // Up to half the drift upwards, whatever its sign: a drift of -1 draws from -0.6 to 0.5.
        const float lift = platform::Services::Random().Range(kDummyLowestDrop, std::fabs(maxDifference * 0.5f));
        heightStep = lift / spread;
    }
    const auto& real = trueTrajectory.movePositonList_;
    movePositonList_.resize(real.size());
    for (std::size_t i = 0; i < real.size(); ++i) {
        const auto k = static_cast<float>(i);
        movePositonList_[i] = {real[i].x + k * sideStep, real[i].y + k * heightStep, real[i].z};
    }
    // Taken over rather than searched for, so the dummy's path ends at the same point number as
    // the real one even if its height there is not 0.
    moveLastPoint_ = landing;
}

std::string ShuttleTrajectoryPrediction::SendGetTrajectoryData() const {
    return TrajectoryShotRecord{sendPower_, sendAngle_, sendStartPos_, sendAimPos_}.ToText();
}

bool ShuttleTrajectoryPrediction::ReceiveSetTrajectoryData(std::string_view shotText, float drag, Vector3& outAim) {
    const auto record = TrajectoryShotRecord::Parse(shotText);
    if (!record) return false;
    // Checked before MathTrajectory, which would overwrite the path and shot record; a false
    // return leaves both, and outAim, as they were.
    if (RefuseDrag(drag)) return false;
    MathTrajectory(record->power, record->angle, record->startPos, record->aimPos, drag);
    // A half turn about the vertical axis shows the shot from the other end: an aim at x 1, z 5
    // becomes x -1, z -5. Heights don't change, so maxHeightPoint_ stays valid. The shot record
    // keeps the values as received.
    for (Vector3& point : movePositonList_) {
        point.x = -point.x;
        point.z = -point.z;
    }
    outAim = {-record->aimPos.x, record->aimPos.y, -record->aimPos.z};
    // Runs after the turn so that the displayed line gets the turned points.
    SetTrajectoryLine();
    return true;
}
