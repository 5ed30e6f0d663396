#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

class ShuttleTrajectoryPrediction;

// What the rackets and the feint dummies need of the match's one shuttle: where it is (its
// object's transform), its colour for the out prediction, the drag of its flight and the
// solver that holds the real path. The shuttle component implements it.
class MatchShuttleLink : public platform::Component {
public:
    virtual void ModelColorChange(platform::Color color) = 0;
    virtual float GetDrag() const = 0;
    virtual ShuttleTrajectoryPrediction& TrajectoryPrediction() = 0;
};
