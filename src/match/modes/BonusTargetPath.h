#pragma once

#include "platform/Component.h"
#include "platform/Vector.h"

// Carries a bonus target along its path while the target's movement animator runs: across the
// CPU's half and back once per loop of the animator's state, rising and falling a little on
// the way. A target in an odd slot sweeps the other way first, so the two targets part as soon
// as they start moving. A stopped animator (a hit target) leaves the target where it is.
class BonusTargetPath : public platform::CopyableComponent<BonusTargetPath> {
public:
    platform::Vector3 origin;  // the path's centre, in the parent's space
    float sweep = 1.8f;        // metres either side of the centre line
    float rise = 0.3f;         // metres up and down

    // Where the path is at a phase (loops of the state) for a slot.
    platform::Vector3 PositionAt(float phase, int slot) const;

protected:
    void Update() override;
};
