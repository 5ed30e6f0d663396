#pragma once

#include <vector>

#include <optional>
#include <string>

#include "match/shuttle/ShuttlePathFollower.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "platform/Component.h"
#include "platform/Vector.h"

class MatchShuttleLink;

// A feint: a fake shuttle that flies beside the real one for a short time, drifting away from
// its path, fully opaque for most of its life and then fading out. It has no physics, no net
// test and takes no part in scoring. The scene holds one template; the racket's skill copies
// it for each feint and the racket steps the copies every frame.
class ShuttleDummy : public platform::CopyableComponent<ShuttleDummy> {
public:
    ShuttleDummy();
    // A copy's references into its own object tree (model parent, model) point into the copy.
    ShuttleDummy(const ShuttleDummy& other);

    platform::Transform* modelParent = nullptr;
    MatchShuttleLink* shuttle = nullptr;
    platform::Transform* dummyShuttleModel = nullptr;
    ShuttleTrajectoryPrediction trajectoryPrediction{ShuttleTrajectorySettings::MatchScene()};
    // The flight along the dummy's path. Its minMoveSpeed, moveSpeed, smashSpeedFix and
    // changeSpeedValue are the dummy's speed factors (scene values 1.25, 1, 1, 1).
    ShuttlePathFollower flight;
    float activeTime = 0.0f;
    float allActiveTimeLimit = 0.5f;
    float activeMaxKeepPercent = 0.8f;
    float alphaMaxKeepTime = 0.0f;
    float alphaActiveTimeLimit = 0.0f;
    float alphaCheckTime = 0.0f;
    platform::Vector3 moveStartPos;
    // Set on the template by the match scene while the player is in online play: online
    // smashes are capped as the real shuttle's are.
    bool onlinePlay = false;

    // Sets one dummy up and starts it: lifetime moveTimeLimit seconds, the path drifting by
    // aimDifference (type 0 sideways, 1 in height, 2 both) from the real shuttle's path.
    void Initialize(float aimDifference, float moveTimeLimit, int dummyType, platform::Vector3 startPosition,
                    platform::Vector3 aimPos);
    // One frame: flight, lifetime and fade.
    void ShuttleDummyUpdate();
    // Opacity of the model's renderers.
    void MaterialAlphaDown(float alpha);
    void MoveStart();
    void MovePosCheck();
    void DummyDestroy();
    void MoveSpeedChange(float value) { flight.changeSpeedValue = value; }
    void MoveSpeedDown();

    const std::vector<platform::Vector3>& MovePositonList() const { return trajectoryPrediction.MovePositonList(); }
    int MoveCount() const { return flight.MoveCount(); }
    bool MoveCheck() const { return flight.MoveCheck(); }
    // The opacity last given to the model.
    float Alpha() const { return alpha_; }

private:
    void LookAlong(platform::Vector3 direction);
    void ResolveCopiedReferences();

    float alpha_ = 1.0f;
    // Where a copied reference into the template's own tree lies below this object ("" is the
    // object itself); resolved when the copy is first set up.
    std::optional<std::vector<int>> modelParentPath_;
    std::optional<std::vector<int>> dummyShuttleModelPath_;
};
