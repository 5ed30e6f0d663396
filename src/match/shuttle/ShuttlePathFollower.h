#pragma once

#include <optional>
#include <vector>

#include "platform/Vector.h"

class ShuttleTrajectoryPrediction;

// The host-free part of the shuttle's flight: following a solved path segment by segment at
// a speed the hitter's power sets and that falls off along the way, and the net test of each
// segment. The shuttle (and the feint dummies, without the net test) drive it once a frame and
// put their model where it says.
//
// A segment is 0.05 s of flight (the solver's point spacing) and counts as done at 90 % of
// it, so it takes 0.9 x spacing / (moveSpeed x changeSpeedValue x smashSpeedFix) seconds of game
// time; every segment is 0.02 slower than the one before, down to minMoveSpeed.
class ShuttlePathFollower {
public:
    // Height of the net's top.
    static constexpr float kNetHeight = 1.4f;

    enum class Outcome {
        Moving,   // on the path
        Landed,   // reached the landing point: Position() is exactly that point
        NetHit,   // the segment just loaded crosses the net too low: Position() is the crossing
        Idle,     // not following a path
    };

    float minMoveSpeed = 1.25f;
    float moveSpeed = 1.0f;
    float smashSpeedFix = 1.0f;
    float changeSpeedValue = 1.0f;
    // Feint dummies fly through the net.
    bool netTest = true;

    // moveSpeed from the hitter's power.
    void MoveSpeedSet(float power);

    // Starts following the solver's path (shared, not copied) from point 0. A first segment
    // that already crosses the net too low gives NetHit at once.
    Outcome MoveStart(const ShuttleTrajectoryPrediction& path);
    // Advances by one frame of scaled game time.
    Outcome ShuttleUpdate(float frameTime);
    void Stop() { moveCheck_ = false; }
    // Carries on along the current segment (after a net hit with nothing to fall onto).
    void SetMoveCheck(bool moveCheck) { moveCheck_ = moveCheck && movePositonList_ != nullptr; }
    // Neither following a path nor at the end of one (the shuttle waits for the serve).
    void ResetFlight() {
        moveCheck_ = false;
        moveEnd_ = false;
    }

    platform::Vector3 Position() const { return position_; }
    bool MoveCheck() const { return moveCheck_; }
    bool MoveEnd() const { return moveEnd_; }
    int MoveCount() const { return moveCount_; }
    platform::Vector3 MoveStartPos() const { return moveStartPos_; }
    platform::Vector3 MoveEndPos() const { return moveEndPos_; }
    // Impulse along z that knocks a net-hit shuttle back towards its hitter.
    float NetKnockBack() const { return moveEndPos_.z - moveStartPos_.z > 0.0f ? -0.01f : 0.01f; }

    // Where a segment passes the net plane below the net's top, if it does. The ends lie on
    // different sides when their z signs differ, 0 counting as positive.
    static std::optional<platform::Vector3> NetCrossing(platform::Vector3 start, platform::Vector3 end);

private:
    Outcome MovePosCheck();

    const std::vector<platform::Vector3>* movePositonList_ = nullptr;
    float segmentTime_ = 0.05f;
    int lastPoint_ = 0;
    float moveTime_ = 0.0f;
    int moveCount_ = 0;
    bool moveCheck_ = false;
    bool moveEnd_ = false;
    platform::Vector3 moveStartPos_;
    platform::Vector3 moveEndPos_;
    platform::Vector3 position_;
};
