/*
 * Prepares the serve and keeps track of whose turn it is to hit. ServeSet fixes the server and the
 * service court, then ServeSetAction waits, shows banners, places shuttle, rackets and camera, and
 * finally opens the rally by clearing rallyEnd and setting hitCheck. From there HitAction and
 * HitPlayerCheck alternate: a hit clears hitCheck, and the shuttle's crossing of the net hands the
 * turn over and sets it again. These methods share hitIsPlayer1, hitCheck and reachCheck, which
 * together decide whether the hit marker shows.
 */
#include "match/controller/GameController.h"

#include "data/SaveData.h"
#include "match/racket/Racket.h"
#include "online/OnlineGameController.h"
#include "online/OnlineManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {

// The camera looks at the serve from 2 m behind player 1's serve, and from deep in player 1's
// half towards player 2's.
constexpr float kPlayer1ServeCameraBack = 2.0f;
constexpr float kPlayer2ServeCameraZ = -7.0f;
// Extra pause when a banner or a change of ends shows, and after a game ended.
constexpr float kBannerWait = 1.5f;
constexpr float kGameChangeWait = 2.5f;
// Offline, the CPU's serve comes a little later than the player's.
constexpr float kCpuServeWait = 1.0f;
constexpr float kPlayerServeWait = 0.5f;

}  // namespace

// ---- placing the serve ----

platform::Vector3 GameController::ServePosition(platform::Vector3 anchor, bool serverIsPlayer1, int serverScore,
                                                float sideMaxPos, bool& serveIsRight) {
    // The server stands halfway out to the side: with anchor.x 0 and sideMaxPos 3, player 1 on an
    // even score serves from x 1.5, and player 2 on an odd score, from its left court, also from
    // 1.5.
    const float h = sideMaxPos * 0.5f;
    // Player 2 faces the other way, so its right court lies at -x.
    const float rightX = serverIsPlayer1 ? anchor.x + h : anchor.x - h;
    const float leftX = serverIsPlayer1 ? anchor.x - h : anchor.x + h;
    serveIsRight = serverScore % 2 == 0;
    return {serveIsRight ? rightX : leftX, anchor.y, anchor.z};
}

// A change of game replaces the server's wait, while a banner adds to either: a banner before an
// offline CPU serve gives 1.5 + 1.0 = 2.5 s, a banner with a game change 1.5 + 2.5 = 4 s, and an
// online serve with neither 0 s.
float GameController::ServeReadyWait(bool banner, bool gameChange, bool online, bool nextServeIsPlayer1) {
    float wait = banner ? kBannerWait : 0.0f;
    if (gameChange) {
        wait += kGameChangeWait;
    } else if (!online) {
        wait += nextServeIsPlayer1 ? kPlayerServeWait : kCpuServeWait;
    }
    return wait;
}

void GameController::ServeSet(bool nextServeIsPlayer1, bool gameChange, bool waitSkip) {
    if (IsOnlineMode()) OnlineManager::IsServeSetEnd = false;
    Pieces().ShuttleModelActive(false);
    Pieces().ShuttleStop();
    // Compared before serverIsPlayer1 is overwritten below, or a change of server would go
    // unnoticed.
    if (serverIsPlayer1 != nextServeIsPlayer1) Pieces().ServeChangeEffe();
    serverIsPlayer1 = hitIsPlayer1 = nextServeIsPlayer1;
    serveIsRight_ = false;

    const platform::Transform* anchor = nextServeIsPlayer1 ? player1ServePos : player2ServePos;
    const platform::Vector3 anchorPos = anchor ? anchor->Position() : platform::Vector3{};
    // Read at the call, before any wait, so the point just won must already be in the score.
    const int serverScore = nextServeIsPlayer1 ? Pieces().Player1Score() : Pieces().Player2Score();
    const platform::Vector3 servePos =
        ServePosition(anchorPos, nextServeIsPlayer1, serverScore, defaultSideMaxPos, serveIsRight_);

    // A newer serve replaces one still being prepared.
    if (serveSetAction) StopCoroutine(serveSetAction);
    serveSetAction = {};
    serveSetAction = StartCoroutine(ServeSetAction(nextServeIsPlayer1, servePos, serveIsRight_, gameChange, waitSkip));
}

platform::Coroutine GameController::ServeSetAction(bool nextServeIsPlayer1, platform::Vector3 servePos,
                                                   bool serveIsRight, bool gameChange, bool waitSkip) {
    // rallyEnd holds through the whole preparation and is cleared only when the serve may be hit.
    rallyEnd = true;
    if (!waitSkip) co_await platform::WaitForSeconds{kServeWait};
    const bool banner = PointEffectCheck();
    if (BattleTypeSet != BattleType::BonusMode) Pieces().ServeEffect(serveIsRight, serverIsPlayer1);
    bool courtChange = false;
    if (gameChange) {
        // The side that won the game serves the next one.
        Pieces().GameWonByEffe(serverIsPlayer1 ? "You" : "CPU");
    } else {
        courtChange = CourtChange(serverIsPlayer1);
    }
    // The chairs are mirrored for a new game as well as for the change of ends within the last
    // one.
    if (courtChange || gameChange) {
        MirrorChair(prpeChair);
        MirrorChair(chair);
    }

    ShadowFallActive(false);
    Pieces().ShuttleModelActive(true);
    Pieces().ShuttleServeSet(servePos);
    if (player1) player1->ServeSet(gameChange);
    if (player2) player2->ServeSet(gameChange);

    platform::Vector3 cameraTarget;
    if (serverIsPlayer1) {
        cameraTarget = {servePos.x, 0.0f, servePos.z - kPlayer1ServeCameraBack};
    } else {
        // The serve crosses diagonally, so the camera takes the opposite side: a serve from x 1.5
        // is watched from x -1.5. Bonus mode keeps it in the middle.
        const float x = BattleTypeSet == BattleType::BonusMode ? 0.0f : -servePos.x;
        cameraTarget = {x, 0.0f, kPlayer2ServeCameraZ};
    }
    CameraMove(cameraTarget, false, false);

    co_await platform::WaitForSeconds{
        ServeReadyWait(banner || courtChange, gameChange, IsOnlineMode(), nextServeIsPlayer1)};

    // An empty handle after the wait means the preparation was called off, so the rally is not
    // opened.
    if (!serveSetAction) co_return;
    rallyCount = 0;
    serverIsPlayer1 = nextServeIsPlayer1;
    serveEndCheck = false;
    rallyEnd = false;
    // Sets hitCheck for the server; HitPlayerCheck then leaves the turn alone until the first hit
    // clears it.
    HitChange(true);
    serveSetAction = {};
    ++nowTurn;
    if (IsOnlineMode()) {
        if (OnlineGameController* coordinator = OnlineGameController::Instance()) coordinator->InitNetTime(true);
        OnlineManager::IsInitializeEnd = OnlineManager::IsServeSetEnd = true;
    }
}

// Doing this twice restores the chair: x changes its sign back and the turns add up to 360
// degrees.
void GameController::MirrorChair(platform::Transform* chairTransform) {
    if (!chairTransform) return;
    platform::Vector3 position = chairTransform->Position();
    position.x = -position.x;
    chairTransform->SetPosition(position);
    platform::Vector3 angles = chairTransform->LocalEulerAngles();
    angles.y += 180.0f;
    chairTransform->SetLocalEulerAngles(angles);
}

// ---- banners before the serve ----

bool GameController::PointEffectCheck() {
    const int p1 = Pieces().Player1Score();
    const int p2 = Pieces().Player2Score();
    // One point short of the game. With pointCount 21, 20-20 shows deuce, 20-18 game or match
    // point, and 19-19 nothing.
    const int gamePoint = pointCount - 1;
    if (p1 == p2 && p1 >= gamePoint) {
        Pieces().DeuceEffe();
        return true;
    }
    if (p1 == p2) return false;
    const bool leaderIsPlayer1 = p1 > p2;
    if ((leaderIsPlayer1 ? p1 : p2) < gamePoint) return false;
    // The leader needs just one more game: in a best of three, 3 / 2 = 1 game already won makes it
    // match point; in a single game 1 / 2 = 0 does so at once.
    if (Pieces().GetPlayerGameCount(leaderIsPlayer1) == maxGameCount / 2) {
        Pieces().MatchPointEffe();
    } else {
        Pieces().GamePointEffe();
    }
    return true;
}

bool GameController::CourtChange(bool pointIsPlayer1) {
    if (pointCount <= 3) return false;
    // NowGame counts from 0 here, so only the last game passes.
    if (Pieces().NowGame() + 1 != maxGameCount) return false;
    const int own = pointIsPlayer1 ? Pieces().Player1Score() : Pieces().Player2Score();
    const int other = pointIsPlayer1 ? Pieces().Player2Score() : Pieces().Player1Score();
    // With pointCount 21 the ends change at 11. The lead test keeps the second side to get there
    // from triggering it again: 11-9 does, 11-11 does not.
    if (own <= other || own != pointCount / 2 + 1) return false;
    Pieces().ChangeEndEffe();
    return true;
}

// ---- turn and reach ----

void GameController::HitPlayerCheck() {
    // Player 1's half is z < 0. The turn passes once the shuttle is in the other half; hitCheck
    // then blocks further passes until the next hit, and z exactly 0 changes nothing.
    if (!hitCheck && !Pieces().ShuttleIsNet()) {
        if (const platform::Transform* shuttle = GetShuttle()) {
            const float z = shuttle->Position().z;
            if (z < 0.0f && !hitIsPlayer1) {
                hitIsPlayer1 = true;
                hitCheck = true;
                ShuttleHitCheck();
            } else if (z > 0.0f && hitIsPlayer1) {
                hitIsPlayer1 = false;
                hitCheck = true;
                ShuttleHitCheck();
            }
        }
    }
    // Uses the side just settled above, and touches the marker only when the reach changes.
    const Racket* side = hitIsPlayer1 ? player1 : player2;
    const bool reach = side && side->ReachCheck();
    if (reach != reachCheck) {
        reachCheck = reach;
        ShuttleHitCheck();
    }
}

// The marker is for player 1 alone. It is not recomputed by itself, so code that changes one of
// the three flags has to call this for the change to show.
void GameController::ShuttleHitCheck() { Pieces().ShuttleHitCheckActive(hitCheck && reachCheck && hitIsPlayer1); }

void GameController::HitChange(bool hit) {
    hitCheck = hit;
    ShuttleHitCheck();
}

void GameController::ReachCheckChange(bool reach) {
    reachCheck = reach;
    ShuttleHitCheck();
}

// ---- the hit ----

void GameController::HitAction(bool isPlayer1) {
    // hitIsPlayer1 stays with the hitter until HitPlayerCheck sees the shuttle across the net;
    // clearing hitCheck is what lets that happen.
    hitIsPlayer1 = isPlayer1;
    hitCheck = false;
    ShuttleHitCheck();
    Pieces().RacketHitEffe(isPlayer1);

    Racket* hitter = isPlayer1 ? player1 : player2;
    Racket* other = isPlayer1 ? player2 : player1;
    if (hitter && other) other->MoveCheck(hitter->GetAimPos(), true);

    if (isPlayer1) {
        if (HitDataCountCheck()) {
            stored_value::Raise(SaveData::ShuttleHitCount, SaveData::SetShuttleHitCount);
            stored_value::Raise(SaveData::PlayDataHitCount, SaveData::SetPlayDataHitCount);
            if (IsOnlineMode()) {
                stored_value::Raise(SaveData::OnlinePlayDataHitCount, SaveData::SetOnlinePlayDataHitCount);
                if (OnlineGameController* coordinator = OnlineGameController::Instance()) ++coordinator->HitCount;
            }
        }
        Pieces().ShuttleHitTypeCount();
    }

    // serveEndCheck is still false only on the serve, so it must be read here before it is set
    // below.
    Pieces().ShuttleMoveStart(!serveEndCheck);
    ++rallyCount;
    if (!serveEndCheck) {
        serveEndCheck = true;
        Pieces().StageEffectServeHit();
    }
    // Unlike hitIsPlayer1, this stays with the last hitter while the shuttle is over the other
    // half, which is what RingsHitCheck goes by.
    nowHitIsPlayer1 = isPlayer1;
    if (IsOnlineMode()) {
        if (OnlineGameController* coordinator = OnlineGameController::Instance()) {
            coordinator->TurnAdd();
            ++coordinator->HitTurn;
        }
    }
}

void GameController::AreaCheck() {
    targetArea.AreaCheck(serveEndCheck, hitIsPlayer1, Pieces().Player1Score(), Pieces().Player2Score());
}

bool GameController::OnlineFlg() const { return OnlineManager::OnlineFlg; }

// Without a manager the answer is false, as in OnlineIsMatching.
bool GameController::OnlineIsWaiting() const {
    const OnlineManager* online = OnlineManager::Instance();
    return online && online->IsWaiting();
}

bool GameController::OnlineIsMatching() const {
    const OnlineManager* online = OnlineManager::Instance();
    return online && online->IsMatching();
}

void GameController::SetLastHitAction(int value) {
    if (OnlineGameController* coordinator = OnlineGameController::Instance()) coordinator->LastHitAction = value;
}

void GameController::CameraMove(platform::Vector3 toMovePos, bool centerBack, bool staminaCheck) {
    (void)staminaCheck;  // the racket passes its stamina state; the camera does not use it
    Pieces().CameraMoveStart(toMovePos, centerBack);
}
