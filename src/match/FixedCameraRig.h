#pragma once

#include "match/CameraRigLink.h"

// The player's camera rig standing at the player's camera home: the rackets measure reach from
// it. It stands in for the match camera, which glides the rig towards each serve and hit, until
// that joins the scene; the racket speed it is given is kept and not used.
class FixedCameraRig : public CameraRigLink {
public:
    void SetRacketSpeedStatus(float speed) override { racketSpeedStatus = speed; }
    float racketSpeedStatus = 0.0f;
};
