#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/LineDisplay.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/Vector.h"

// The scene values the solver works with. Both devices of an online match must use the same
// values, since a received shot is rebuilt from its launch alone.
struct ShuttleTrajectorySettings {
    int positionCountMax = 300;      // points in a path
    float clearDifference = 0.2f;    // tolerance for the landing depth and the net clearance
    float gravity = -9.8f;           // g of the flight formula; positive pulls down
    float checkTimeDifference = 0.05f;  // seconds between two points
    // h: the physics step the flight formula is stepped at; the host's, the same on every device.
    float fixedTimeStep = platform::Time::FixedDeltaTime();

    // The values the solver is built with.
    static ShuttleTrajectorySettings BuiltIn() { return {}; }
    // The match scene's values: the built-in gravity of -9.8 would make every path rise, so
    // the scene pulls with +9.8; h is the host's fixed physics step, the same on every device.
    static ShuttleTrajectorySettings MatchScene() {
        ShuttleTrajectorySettings s;
        s.gravity = 9.8f;
        return s;
    }
};

// Turns a hit into the shuttle's whole path before the shuttle moves: for one launch (power
// and elevation angle) the flight under gravity and linear drag in closed form, as a list of
// points `checkTimeDifference` seconds apart; for a hit, a search over power and angle until
// the path lands at the aimed depth and passes the net just above the aimed passing height.
//
// Shuttle following the path: point i is the position i x GetMoveTime() seconds after the
// hit; segment k runs from point k to point k + 1; the flight ends on the point at
// GetMoveLastPoint() (the first point on or below the floor, or the last point).
//
// A solve allocates nothing: the list is sized when the settings are set, and the per-point
// factors of the flight formula, which depend only on the settings, the drag and the index,
// are computed once per drag value.
class ShuttleTrajectoryPrediction {
public:
    using Settings = ShuttleTrajectorySettings;

    // Most iterations a search runs when the caller has spent none.
    static constexpr int kSearchIterationLimit = 300;

    ShuttleTrajectoryPrediction();
    explicit ShuttleTrajectoryPrediction(const Settings& settings);

    // Takes new scene values. Refuses (error log, values unchanged) fewer than 2 points, a
    // step h or point spacing that is not a positive finite number, or a non-finite
    // tolerance or gravity.
    bool SetSettings(const Settings& settings);
    const Settings& GetSettings() const { return settings_; }

    // Draws the predicted path when the scene wires one; every use is skipped without it.
    platform::Handle<platform::LineDisplay> trajectory;

    // Fills the list (and the line) with `positionCountMax` points at the origin.
    void Initialize();

    // The search for a hit; fills the list, the landing index and the shot record. Only the
    // height of checkPos (the passing point) is used; powerAddCount is not used; checkCount
    // is the number of iterations already spent (callers pass 0).
    void TrajectoryCheck(float power, platform::Vector3 startPosition, platform::Vector3 checkPos,
                         platform::Vector3 aimPos, float degAngle, bool side1p, float drag, int checkCount,
                         int powerAddCount);

    // One launch into the list; sets MaxHeightPoint and the shot record.
    void MathTrajectory(float power, float degAngle, platform::Vector3 startPosition, platform::Vector3 aimPos,
                        float drag);

    // The position `time` seconds after a launch with velocity `force` (only its y and z are
    // used; seen from above the shuttle travels from the start towards the aim).
    platform::Vector3 TrajectoryCheckAction(platform::Vector3 force, float time, platform::Vector3 startPosition,
                                            platform::Vector3 aimPos, float drag) const;

    // The net-point test of the search: `target` is not more than 0.5 past the net in the
    // direction of play and not farther from the net plane than `checkPos`.
    static bool NearNetCheck(platform::Vector3 target, platform::Vector3 checkPos, bool side1p);

    // Finds the landing index and draws the line up to it.
    void SetTrajectoryLine();

    platform::Vector3 GetMoveLastPos() const;

    // A feint path: this solver's list becomes the real path drifting sideways (type 0), in
    // height (type 1) or both (type 2), reaching the full drift at the real landing index.
    void DummyTrajectoryCheck(float maxDifference, int dummyType, const ShuttleTrajectoryPrediction& trueTrajectory);

    // The shot record of the last launch as text for the other device.
    std::string SendGetTrajectoryData() const;
    // Rebuilds a received shot as seen from this side (x and z negated) and gives the
    // mirrored aim. A refused text (see TrajectoryShotRecord::Parse) or a drag the flight
    // cannot use leaves the solver and outAim untouched and returns false: the caller drops
    // the hit.
    bool ReceiveSetTrajectoryData(std::string_view shotText, float drag, platform::Vector3& outAim);

    // Whether a drag can be flown with step h: at h x drag >= 1 the formula stops the
    // shuttle dead at every step, which no scene means.
    static bool DragIsUsable(float fixedTimeStep, float drag);

    const std::vector<platform::Vector3>& MovePositonList() const { return movePositonList_; }
    int GetMoveLastPoint() const { return moveLastPoint_; }
    float GetMoveTime() const { return settings_.checkTimeDifference; }
    float MaxHeightPoint() const { return maxHeightPoint_; }
    void SetMaxHeightPoint(float value) { maxHeightPoint_ = value; }

    // The shot record (the launch of the latest MathTrajectory, whoever made it).
    float SendPower() const { return sendPower_; }
    float SendAngle() const { return sendAngle_; }
    platform::Vector3 SendStartPos() const { return sendStartPos_; }
    platform::Vector3 SendAimPos() const { return sendAimPos_; }

    // What the last search did, for the statistics and the tests.
    int LastSearchIterations() const { return lastSearchIterations_; }
    bool LastSearchSolved() const { return lastSearchSolved_; }

private:
    struct Launch {
        float forceY;
        float forceZ;
    };

    void ResizeToSettings();
    // Brings the per-point factors up to date for this drag.
    void PrepareFactors(float drag);
    static Launch LaunchOf(float power, float degAngle);
    // Writes points [from, to) of a launch from the prepared factors.
    void WritePoints(const Launch& launch, platform::Vector3 start, platform::Vector3 aim, int from, int to);
    void UpdateMaxHeight(int from, int to);
    void StoreShotRecord(float power, float degAngle, platform::Vector3 start, platform::Vector3 aim);
    // A launch refused for its drag stands still at its start.
    void WriteStandingPath(platform::Vector3 start);
    bool RefuseDrag(float drag) const;

    Settings settings_;
    std::vector<platform::Vector3> movePositonList_;
    int moveLastPoint_ = 0;
    float maxHeightPoint_ = 2.0f;

    float sendPower_ = 0.0f;
    float sendAngle_ = 0.0f;
    platform::Vector3 sendStartPos_;
    platform::Vector3 sendAimPos_;

    int lastSearchIterations_ = 0;
    bool lastSearchSolved_ = false;

    // Per-point factors of the flight formula for the drag in factorDragBits_:
    // q_i and the gravity term of point i.
    std::vector<float> distanceFactor_;
    std::vector<float> gravityFactor_;
    unsigned factorDragBits_ = 0;
    bool factorsValid_ = false;
};
