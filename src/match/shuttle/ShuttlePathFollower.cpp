/*
 * Walks a solved path one segment at a time and reports the result of a step as an Outcome for the
 * owner to act on. MoveStart loads segment 0 through MovePosCheck, which also tests it against the
 * net; ShuttleUpdate moves within the segment and loads the next. The points stay in the solver,
 * so it must outlive the flight, and solving a new path into it changes the points being followed.
 */
#include "match/shuttle/ShuttlePathFollower.h"

#include <algorithm>

#include "match/shuttle/ShuttleTrajectoryPrediction.h"

using platform::Vector3;

namespace {
// Share of a segment after which the next one starts.
constexpr float kSegmentDone = 0.9f;
constexpr float kSlowDownPerSegment = 0.02f;
// Power 100 adds 0.5, so a minMoveSpeed of 1.25 gives 1.75.
constexpr float kSpeedPerPower = 0.005f;
}  // namespace

void ShuttlePathFollower::MoveSpeedSet(float power) {
    moveSpeed = power <= 0.0f ? minMoveSpeed : minMoveSpeed + kSpeedPerPower * power;
}

std::optional<Vector3> ShuttlePathFollower::NetCrossing(Vector3 start, Vector3 end) {
    if ((start.z >= 0.0f) == (end.z >= 0.0f)) return std::nullopt;
    // The signs differ here, so the divisor can't be zero. From y 2, z -1 to y 0.6, z 1, t is 0.5
    // and the height 1.3, which is below 1.4 and hits.
    const float t = -start.z / (end.z - start.z);
    const float height = start.y + t * (end.y - start.y);
    if (height >= kNetHeight) return std::nullopt;
    return Vector3{start.x + t * (end.x - start.x), height, 0.0f};
}

ShuttlePathFollower::Outcome ShuttlePathFollower::MoveStart(const ShuttleTrajectoryPrediction& path) {
    movePositonList_ = &path.MovePositonList();
    segmentTime_ = path.GetMoveTime();
    lastPoint_ = path.GetMoveLastPoint();
    moveTime_ = 0.0f;
    moveCount_ = 0;
    smashSpeedFix = 1.0f;
    moveCheck_ = true;
    moveEnd_ = false;
    return MovePosCheck();
}

ShuttlePathFollower::Outcome ShuttlePathFollower::MovePosCheck() {
    const auto& list = *movePositonList_;
    moveStartPos_ = list[static_cast<std::size_t>(moveCount_)];
    moveEndPos_ = list[static_cast<std::size_t>(moveCount_ + 1)];
    position_ = moveStartPos_;
    if (!netTest) return Outcome::Moving;
    const auto crossing = NetCrossing(moveStartPos_, moveEndPos_);
    if (!crossing) return Outcome::Moving;
    // The fall onto the net starts where the path meets it.
    position_ = *crossing;
    moveCheck_ = false;
    return Outcome::NetHit;
}

ShuttlePathFollower::Outcome ShuttlePathFollower::ShuttleUpdate(float frameTime) {
    if (!moveCheck_ || movePositonList_ == nullptr) return Outcome::Idle;
    moveTime_ += frameTime * moveSpeed * changeSpeedValue * smashSpeedFix;
    const float f = std::clamp(moveTime_ / segmentTime_, 0.0f, 1.0f);
    position_ = moveStartPos_ + (moveEndPos_ - moveStartPos_) * f;
    if (f < kSegmentDone) return Outcome::Moving;

    // Time beyond the segment is dropped, so one call finishes at most one segment.
    moveTime_ = 0.0f;
    ++moveCount_;
    moveSpeed = std::max(moveSpeed - kSlowDownPerSegment, minMoveSpeed);
    const int lastSegmentStart = static_cast<int>(movePositonList_->size()) - 2;
    // Segment 11 ends at point 12, so with lastPoint_ 12 the flight lands when moveCount_ becomes
    // 12. The second test keeps MovePosCheck inside the list.
    if (moveCount_ >= lastPoint_ || moveCount_ > lastSegmentStart) {
        moveCount_ = 0;
        position_ = moveEndPos_;
        moveCheck_ = false;
        moveEnd_ = true;
        return Outcome::Landed;
    }
    return MovePosCheck();
}
