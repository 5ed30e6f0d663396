/*
 * Steps the racket once a frame and turns the pointer into movement and hits. RacketUpdate first
 * runs the CPU or the player branch; in the latter, PlayerTapCheck follows a press, a drag across
 * the shuttle and a release, and raises hitCheck, which RacketUpdate consumes in the same frame
 * through HitAction. The shadow, the feint dummies and the stamina recovery follow. A swipe spans
 * several frames, so its progress lives in racket members such as tapMoveCheck, hitMoveCeck and
 * swipeTime.
 */
#include "data/SoundManager.h"
#include "data/SoundName.h"
#include "match/controller/MatchRallyState.h"
#include "match/racket/Racket.h"
#include "match/shuttle/ShuttleDummy.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/EventSystem.h"

using platform::Vector2;
using platform::Vector3;

namespace {

// A swipe fires its hit at the release or this long into the swipe, whichever comes first.
constexpr float kSwipeTimeLimit = 0.2f;
// The idle racket drifts this share of the way towards its rest below the camera each frame.
constexpr float kDriftShare = 0.025f;
constexpr float kRestBelowCamera = 1.5f;
constexpr float kHideHeight = 0.5f;
constexpr float kShadowHeight = 0.02f;

Vector3 WorldPointUnder(const platform::Camera* camera, Vector2 screen, float depth) {
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, depth}) : Vector3{};
}

// Only the first touch counts. With no touches, as with a plain mouse, the answer is false and the
// interface does not block a press.
bool FirstTouchOverInterface() {
    if (platform::Input::TouchCount() == 0) return false;
    platform::Host* host = platform::Host::Current();
    return host && host->Ui().TopmostAt(platform::Input::GetTouch(0).position) != nullptr;
}

}  // namespace

void Racket::RacketUpdate(Vector2 pointerPosition, bool pointerHeld) {
    if (isCpu) {
        CpuUpdate();
    } else {
        PlayerUpdate(pointerPosition, pointerHeld);
    }

    // The online opponent never hits from here: its hits arrive from online play.
    if (hitCheck && (isPlayer1 || !gameController || !gameController->onlineMode)) {
        // Cleared before the call so that one swipe gives one hit, and so that a request raised
        // inside HitAction would survive.
        hitCheck = false;
        HitAction(0.0f, false);
    }

    if (shadow) {
        const Vector3 p = GetTransform().Position();
        shadow->SetPosition({p.x, kShadowHeight, p.z});
    }
    UpdateFeintDummies();
    EnemyHitWaitRecovery();
}

void Racket::UpdateFeintDummies() {
    // Walking from the back lets an entry be erased without shifting those still to be visited. An
    // empty reference means the dummy is gone, and its slot is dropped here.
    for (std::size_t i = shuttleDummyList.size(); i-- > 0;) {
        if (ShuttleDummy* dummy = shuttleDummyList[i].Get()) {
            dummy->ShuttleDummyUpdate();
        } else {
            shuttleDummyList.erase(shuttleDummyList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Racket::PlayerUpdate(Vector2 pointerPosition, bool pointerHeld) {
    // This runs before the held test because it must see the release frame, and because a new
    // press sets tapNow in time for the racket to jump to the pointer this frame.
    PlayerTapCheck(pointerPosition);
    if (!pointerHeld) {
        tapNow = false;
        if (hitActionEnd.IsRunning()) StopCoroutine(hitActionEnd);
    }
    if (tapNow) {
        if (racketModelParent && !racketModelParent->GetGameObject().ActiveSelf()) ModelActiveChange(true);
        GetTransform().SetPosition(WorldPointUnder(mainCamera, pointerPosition, isPlayer1 ? 1.0f : -1.0f));
    } else {
        RacketTapMove();
    }
}

void Racket::RacketTapMove() {
    if (!mainCamera) return;
    const Vector3 camera = mainCamera->GetTransform().Position();
    const Vector3 own = GetTransform().Position();
    // The depth restarts from camera.z + 1 each frame, so it stays at camera.z + 0.975 instead of
    // creeping closer. Only x and y build up, closing 2.5 % of the gap per frame, so the drift's
    // speed follows the frame rate.
    const Vector3 from{own.x, own.y, camera.z + 1.0f};
    const Vector3 rest{camera.x, camera.y - kRestBelowCamera, camera.z};
    GetTransform().SetPosition(Vector3::Lerp(from, rest, kDriftShare));
    const bool shown = racketModelParent && racketModelParent->GetGameObject().ActiveSelf();
    if (shown && GetTransform().Position().y <= kHideHeight) ModelActiveChange(false);
}

bool Racket::SwipeRayHitsShuttle(Vector2 screenPoint) const {
    if (!mainCamera || !physicsWorld) return false;
    const platform::Ray ray = mainCamera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    return physicsWorld->Raycast(ray.origin, ray.direction, shuttleLayer).has_value();
}

void Racket::PlayerTapCheck(Vector2 pointerPosition) {
    // While the other side is to hit, nothing below advances, not even the time of a swipe already
    // begun.
    if (!gameController || gameController->hitIsPlayer1 != isPlayer1) return;
    // A running swipe is handled before a new press, so a press is first tested against the
    // shuttle in the next frame.
    if (tapMoveCheck) {
        swipeTime += platform::Time::DeltaTime();
        // One crossing in any frame is enough: the flag stays set until the swipe ends, even if
        // the pointer has left the shuttle by then.
        if (SwipeRayHitsShuttle(pointerPosition)) hitMoveCeck = true;
        if (platform::Input::GetMouseButtonUp(0) || swipeTime >= kSwipeTimeLimit) {
            tapMoveCheck = false;
            if (hitMoveCeck) {
                hitMoveCeck = false;
                tapUpPos = WorldPointUnder(canvasCamera, pointerPosition, 0.0f);
                hitCheck = true;
                SoundManager::PlaySe(SoundName::Se::SE_Shake);
            } else {
                // Only a miss resets the time here; after a hit it keeps the swipe's duration
                // until the next press.
                swipeTime = 0.0f;
            }
        }
    }
    // Placed after the running swipe on purpose of order: a swipe that ends over a button still
    // counts, and only new presses are blocked.
    if (FirstTouchOverInterface()) return;
    if (platform::Input::GetMouseButtonDown(0) && gameController->reachCheck) {
        swipeTime = 0.0f;
        tapDownPos = WorldPointUnder(canvasCamera, pointerPosition, 0.0f);
        tapMoveCheck = true;
        tapNow = true;
    }
}
