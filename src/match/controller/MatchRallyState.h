#pragma once

#include "match/court/CourtTargetArea.h"
#include "platform/Vector.h"

// What a racket reads of the match controller's rally state: whose turn it is, whether that
// side may hit and reach the shuttle, whether the serve has been hit, the serve counter and
// the target area of the shot being hit. The match controller owns these values (it derives
// from this struct); tests and scripted stands set them directly.
//
// The virtual members are what a racket's hit asks of the controller. Their bodies here are
// those of a bare offline rally with nothing around it (no scoreboard, no camera, no online
// play); the match controller overrides them.
struct MatchRallyState {
    virtual ~MatchRallyState() = default;

    bool hitIsPlayer1 = true;   // the side whose turn it is to hit
    bool hitCheck = false;      // that side may hit now
    bool reachCheck = false;    // the shuttle is within that side's reach
    bool serverIsPlayer1 = true; // the side that serves the current rally
    bool serveEndCheck = false; // the serve of this rally has been hit
    bool rallyEnd = true;       // no rally is in play
    int nowTurn = 0;            // serves that became playable in this match
    // True while a networked online match runs (GameController.IsOnlineMode).
    bool onlineMode = false;
    // The match mode (GameController.BattleTypeSet): 2 tutorial and 3 bonus stage hide the
    // stamina gauges, take no running cost and let the CPU only serve.
    int battleType = 1;
    CourtTargetArea targetArea;

    static constexpr int kTutorial = 2;
    static constexpr int kBonusMode = 3;
    // The tutorial and the bonus stage, in which the CPU only serves and running costs nothing.
    static bool IsPracticeMode(int type) { return type == kTutorial || type == kBonusMode; }

    // The target area of the shot about to be hit (the controller passes the running game's
    // scores, which pick the service box).
    virtual void AreaCheck() { targetArea.AreaCheck(serveEndCheck, hitIsPlayer1, 0, 0); }
    // The controller's side of a hit: the turn change, the receiver's MoveCheck, statistics
    // and the shuttle's start along the solved path.
    virtual void HitAction(bool isPlayer1) {
        hitIsPlayer1 = isPlayer1;
        hitCheck = false;
        serveEndCheck = true;
    }
    // Schedules a camera glide towards the point.
    virtual void CameraMove(platform::Vector3 toMovePos, bool centerBack, bool staminaCheck) {
        (void)toMovePos;
        (void)centerBack;
        (void)staminaCheck;
    }
    // Sends side 1's shot to the online opponent (nothing offline).
    virtual void HitDataSend(float hitPower) { (void)hitPower; }
    // The warp of a replayed online hit (the statistics of the match; nothing offline).
    virtual void ShuttleWarpCheck(float warp) { (void)warp; }
    // The debug switch (GameController.IsDebug).
    virtual bool DebugOn() const { return false; }
    // Online, the serve not yet hit and the coordinator waiting for the opponent: a hit is dropped.
    virtual bool OnlineNonHitCheck() const { return false; }
    // The waiting match, in which the CPU stands in for the absent opponent and loses no stamina.
    virtual bool TrainingCpu() const { return false; }

    // Until online play joins the match, the controller answers for the online manager and the
    // in-match coordinator: the player is in online play (OnlineManager.OnlineFlg), waits alone
    // in the room (OnlineManager.IsWaiting) or is being paired (OnlineManager.IsMatching), and
    // the coordinator's LastHitAction (1 for a refused own hit, 0 for an accepted one).
    virtual bool OnlineFlg() const { return false; }
    virtual bool OnlineIsWaiting() const { return false; }
    virtual bool OnlineIsMatching() const { return false; }
    virtual void SetLastHitAction(int value) { (void)value; }
};
