#pragma once

#include "platform/Component.h"

// The player's camera rig as the player's racket sees it: its object's position (reach and
// the racket's home are measured from it) and the racket speed that makes it glide faster.
// The match camera mover implements it.
class CameraRigLink : public platform::Component {
public:
    virtual void SetRacketSpeedStatus(float speed) = 0;
};
