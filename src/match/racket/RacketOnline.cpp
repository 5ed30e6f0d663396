// The online half of the racket: the timed replay of the opponent's shot.
#include <cmath>
#include <string>

#include "match/controller/MatchRallyState.h"
#include "match/racket/Racket.h"
#include "match/shuttle/MatchShuttleLink.h"
#include "match/shuttle/ShuttleTrajectoryPrediction.h"
#include "match/shuttle/TrajectoryShotRecord.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

using platform::Vector3;

// Changes the height only and keeps x and z; without a passing point it does nothing.
void Racket::SetShuttlePassintPontY(float y) {
    if (!shuttlePassingPoint) return;
    const Vector3 p = shuttlePassingPoint->Position();
    shuttlePassingPoint->SetPosition({p.x, y, p.z});
}

// Replays a received shot. The text is taken by value, so the coroutine keeps its own copy across
// the frames it waits; text that can't be parsed ends it before any waiting.
platform::Coroutine Racket::HitActionRoutine(float receivePower, bool isReseive, std::string trajectoryText) {
    if (!gameController || !shuttle || !trajectoryPrediction) {
        platform::Log::Error("HitActionRoutine: the racket is not wired to the match");
        co_return;
    }
    const auto record = TrajectoryShotRecord::Parse(trajectoryText);
    if (!record) co_return;
    const Vector3 start = record->startPos;
    if (isReseive) {
        // Waits for the shuttle to come down to within kReplayWaitHeight of the shot's starting
        // height; the frame limit keeps the replay from waiting forever.
        for (int count = 0; count < kReplayWaitFrames; ++count) {
            const float difference = shuttle->GetTransform().Position().y - start.y;
            if (difference <= kReplayWaitHeight) break;
            if (gameController->DebugOn()) {
                platform::Log::Info("受信した射出の待機: " + std::to_string(count) + ", " + std::to_string(difference));
            }
            co_await platform::NextFrame{};
        }
        // The warp is measured in this device's frame: the start as the rebuilt path begins.
        const Vector3 local = shuttle->GetTransform().Position();
        // The opponent's court is turned half round, so x and z change sign: a start of (1, 2, -3)
        // becomes (-1, 2, 3).
        const Vector3 mirrored{-start.x, start.y, -start.z};
        const float dx = mirrored.x - local.x;
        const float dy = mirrored.y - local.y;
        const float dz = mirrored.z - local.z;
        const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
        // The sign tells the direction: the distance is negative when the shot starts below the
        // local shuttle.
        gameController->ShuttleWarpCheck(start.y < local.y ? -distance : distance);
    }
    shuttle->MoveSpeedSet(power);
    Vector3 aim;
    // The path must be rebuilt before HitAction, which skips solving for received shots and reads
    // this path for its landing point and stamina cost. If rebuilding fails, no hit is played.
    if (!trajectoryPrediction->ReceiveSetTrajectoryData(trajectoryText, shuttle->GetDrag(), aim)) co_return;
    if (aimPoint) aimPoint->SetPosition(aim);
    HitAction(receivePower, true);
}
