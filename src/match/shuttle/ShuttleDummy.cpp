/*
 * Runs the short life of a feint shuttle, from copying a template object to destroying the copy.
 * The copy constructor swaps references into the source's tree for places in that tree, and
 * Initialize turns them back into pointers inside the copy before it bends the real path, starts
 * the flight and runs a first frame. After that ShuttleDummyUpdate advances the path follower,
 * puts the object where the follower says and fades the model by age. Landing and reaching the
 * time limit both end in DummyDestroy.
 */
#include "match/shuttle/ShuttleDummy.h"

#include <algorithm>

#include "data/ServerSave.h"
#include "match/shuttle/MatchShuttleLink.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/TreePath.h"

using platform::Transform;
using platform::Vector3;

namespace {

constexpr float kSpeedDownStep = 0.02f;
// Online smash caps, as the real shuttle applies them.
constexpr float kOnlineSmashSpeedCap = 1.6f;
constexpr int kOnlineSpeedCapLastPoint = 17;
constexpr int kOnlineSmashFixLastPoint = 15;

// A copied reference into the source's tree is taken out and remembered by its place.
void TakeTreeReference(const Transform& sourceRoot, Transform*& reference, std::optional<std::vector<int>>& path) {
    path = platform::TreePathBelow(sourceRoot, reference);
    // Nulled so that the copy can't turn or fade the source's model before its own is looked up;
    // without a path the pointer stays as copied.
    if (path) reference = nullptr;
}

void ResolveTreeReference(Transform& root, Transform*& reference, std::optional<std::vector<int>>& path) {
    // The path is dropped after use, so a second Initialize leaves the resolved pointer alone.
    if (!path) return;
    reference = platform::TreePathFind(root, *path);
    path.reset();
}

}  // namespace

ShuttleDummy::ShuttleDummy() { flight.netTest = false; }

ShuttleDummy::ShuttleDummy(const ShuttleDummy& other)
    : CopyableComponent(other),
      modelParent(other.modelParent),
      shuttle(other.shuttle),
      dummyShuttleModel(other.dummyShuttleModel),
      trajectoryPrediction(other.trajectoryPrediction),
      flight(other.flight),
      activeTime(other.activeTime),
      allActiveTimeLimit(other.allActiveTimeLimit),
      activeMaxKeepPercent(other.activeMaxKeepPercent),
      alphaMaxKeepTime(other.alphaMaxKeepTime),
      alphaActiveTimeLimit(other.alphaActiveTimeLimit),
      alphaCheckTime(other.alphaCheckTime),
      moveStartPos(other.moveStartPos),
      onlinePlay(other.onlinePlay),
      alpha_(other.alpha_),
      modelParentPath_(other.modelParentPath_),
      dummyShuttleModelPath_(other.dummyShuttleModelPath_) {
    const Transform& root = other.GetTransform();
    TakeTreeReference(root, modelParent, modelParentPath_);
    TakeTreeReference(root, dummyShuttleModel, dummyShuttleModelPath_);
}

void ShuttleDummy::ResolveCopiedReferences() {
    ResolveTreeReference(GetTransform(), modelParent, modelParentPath_);
    ResolveTreeReference(GetTransform(), dummyShuttleModel, dummyShuttleModelPath_);
}

void ShuttleDummy::Initialize(float aimDifference, float moveTimeLimit, int dummyType, Vector3 startPosition,
                              Vector3 aimPos) {
    (void)aimPos;  // the drift comes from the real path, which already ends at the aim
    ResolveCopiedReferences();
    allActiveTimeLimit = moveTimeLimit;
    // With a limit of 0.5 s and a keep share of 0.8 the dummy is opaque for 0.4 s and fades over
    // the remaining 0.1 s.
    alphaMaxKeepTime = moveTimeLimit * activeMaxKeepPercent;
    alphaActiveTimeLimit = moveTimeLimit - alphaMaxKeepTime;
    moveStartPos = startPosition;
    GetGameObject().SetActive(true);
    trajectoryPrediction.Initialize();
    if (shuttle) trajectoryPrediction.DummyTrajectoryCheck(aimDifference, dummyType, shuttle->TrajectoryPrediction());
    MaterialAlphaDown(1.0f);
    MoveStart();
    ShuttleDummyUpdate();
}

void ShuttleDummy::LookAlong(Vector3 direction) {
    // A zero direction has no heading, so the model keeps the one it has.
    if (modelParent && direction.SqrMagnitude() > 0.0f) {
        modelParent->SetRotation(platform::Quaternion::LookRotation(direction));
    }
}

void ShuttleDummy::MoveStart() {
    const auto& list = trajectoryPrediction.MovePositonList();
    // The follower indexes the first two points unchecked, so a shorter path must not reach it.
    if (list.size() < 2) return;
    flight.MoveStart(trajectoryPrediction);
    LookAlong(list[1] - list[0]);
    GetTransform().SetPosition(flight.Position());
    const int last = trajectoryPrediction.GetMoveLastPoint();
    // A first segment that goes down counts as a smash. The limits must follow flight.MoveStart,
    // which puts smashSpeedFix back to 1. Landing at point 16 gets the cap alone; landing at point
    // 12 gets the cap and a factor of 12 / 15 = 0.8, or the server value if that is larger.
    if (onlinePlay && list[0].y > list[1].y) {
        if (last <= kOnlineSpeedCapLastPoint) flight.moveSpeed = std::min(flight.moveSpeed, kOnlineSmashSpeedCap);
        if (last <= kOnlineSmashFixLastPoint) {
            flight.smashSpeedFix =
                std::max(static_cast<float>(last) / 15.0f, ServerSave::OnlineShuttleSpeedDown());
        }
    }
}

void ShuttleDummy::MovePosCheck() {
    // The flight loads each segment itself; the dummy only follows where it puts it.
    GetTransform().SetPosition(flight.Position());
}

void ShuttleDummy::ShuttleDummyUpdate() {
    if (flight.MoveCheck()) {
        const float dt = platform::Time::DeltaTime();
        activeTime += dt;
        const auto outcome = flight.ShuttleUpdate(dt);
        // Read after the update, so the model already faces along a segment loaded in this frame.
        LookAlong(flight.MoveEndPos() - flight.MoveStartPos());
        MovePosCheck();
        if (outcome == ShuttlePathFollower::Outcome::Landed) {
            DummyDestroy();
            return;
        }
    }
    if (activeTime >= allActiveTimeLimit) {
        DummyDestroy();
        return;
    }
    alphaCheckTime = activeTime - alphaMaxKeepTime;
    // With the 0.4 s and 0.1 s above, an age of 0.45 s gives 1 - 0.05 / 0.1 = 0.5. A keep share of
    // 1 leaves no fade time, but the age is then still below the keep time here, so nothing is
    // divided by zero.
    MaterialAlphaDown(alphaCheckTime > 0.0f ? std::clamp(1.0f - alphaCheckTime / alphaActiveTimeLimit, 0.0f, 1.0f)
                                            : 1.0f);
}

void ShuttleDummy::MaterialAlphaDown(float alpha) {
    alpha_ = alpha;
    if (!dummyShuttleModel) return;
    // Reaches the model's direct children; a renderer on the model itself or deeper down keeps its
    // opacity.
    for (int i = 0; i < dummyShuttleModel->ChildCount(); ++i) {
        auto* renderer = dummyShuttleModel->GetChild(i)->GetGameObject().GetComponent<platform::Renderer>();
        if (renderer) renderer->SetAlpha(alpha);
    }
}

void ShuttleDummy::MoveSpeedDown() { flight.moveSpeed = std::max(flight.moveSpeed - kSpeedDownStep, flight.minMoveSpeed); }

void ShuttleDummy::DummyDestroy() {
    flight.Stop();
    platform::Object::Destroy(&GetGameObject());
}
