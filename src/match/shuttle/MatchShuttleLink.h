#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

class ShuttleTrajectoryPrediction;

// What the rackets and the feint dummies need of the match's one shuttle: where it is (its
// object's transform), its colour for the out prediction, the drag of its flight, the solver
// that holds the real path, whether the shot in flight is a smash, and the speed a hit gives
// it. The shuttle component implements it.
class MatchShuttleLink : public platform::Component {
public:
    virtual void ModelColorChange(platform::Color color) = 0;
    virtual float GetDrag() const = 0;
    virtual ShuttleTrajectoryPrediction& TrajectoryPrediction() = 0;
    // The shot in flight goes downwards from its start.
    virtual bool SmashHit() const = 0;
    // The hitter's power sets the flight speed.
    virtual void MoveSpeedSet(float power) = 0;
    // Sets the speed factor of the rally (online play's shot-speed factor).
    virtual void MoveSpeedChange(float changeSpeed) = 0;
};
