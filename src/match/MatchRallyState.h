#pragma once

#include "match/CourtTargetArea.h"

// What a racket reads of the match controller's rally state: whose turn it is, whether that
// side may hit and reach the shuttle, whether the serve has been hit, the serve counter and
// the target area of the shot being hit. The match controller owns these values (it derives
// from this struct); tests and scripted stands set them directly.
struct MatchRallyState {
    bool hitIsPlayer1 = true;   // the side whose turn it is to hit
    bool hitCheck = false;      // that side may hit now
    bool reachCheck = false;    // the shuttle is within that side's reach
    bool serveEndCheck = false; // the serve of this rally has been hit
    bool rallyEnd = true;       // no rally is in play
    int nowTurn = 0;            // serves that became playable in this match
    // True while a networked online match runs (GameController.IsOnlineMode).
    bool onlineMode = false;
    // The match mode (GameController.BattleTypeSet): 2 tutorial and 3 bonus stage hide the
    // stamina gauges.
    int battleType = 1;
    CourtTargetArea targetArea;
};
