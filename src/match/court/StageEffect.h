#pragma once


#include "match/court/PointEffect.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// Markers on the court: the serve marker on the server's service court until the serve is
// struck, and the landing marker of a finished rally (in, out or net, for either side).
class StageEffect : public platform::Component {
public:
    platform::Handle<platform::GameObject> changeServe;   // the serve marker
    platform::Handle<platform::GameObject> singleRServe;  // its right-court part
    platform::Handle<platform::GameObject> singleLServe;  // its left-court part
    platform::CoroutineHandle serveEffeEnd;
    platform::Handle<PointEffect> shuttleIn;
    platform::Handle<PointEffect> shuttleEnemyIn;
    platform::Handle<PointEffect> shuttleOut;
    platform::Handle<PointEffect> shuttleEnemyOut;
    platform::Handle<PointEffect> shuttleNet;
    platform::Handle<PointEffect> shuttleEnemyNet;
    platform::CoroutineHandle pointEffectEnd;
    // The landing marker shown now, hidden again when its animation ends. Kept as a handle, not
    // as an action, so a landing costs no allocation.
    platform::Handle<platform::GameObject> pointEffectShown;
    // The match runs the tutorial, whose CPU serves show no marker. The match controller sets
    // it from the match mode.
    bool tutorialMode = false;

    // The marker for the coming serve, from the right (serveIsRight) or left court.
    void ServeEffect(bool serveIsRight, bool serveIsPlayer1);
    // The landing marker: inCheck unless the shuttle landed out, netCheck when it ended in the
    // net, and who won the point.
    void PointAddeEffect(bool inCheck, bool netCheck, bool pointIsPlayer1);
    // Set by the match controller when the serve is struck: the serve marker goes.
    void SetServeHit(bool value) { serveHit = value; }

private:
    platform::Coroutine ServeEffectEnd();
    platform::Coroutine PointEffectEnd(platform::Handle<platform::Animator> animator);

    bool serveHit = false;
};
