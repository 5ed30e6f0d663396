#pragma once

#include "platform/Component.h"

// A shown stamp's balloon goes after its time: each showing (a stamp sent or received again
// shows it afresh) hides the object once that much game time has passed.
class StampBalloonTimer : public platform::Component {
public:
    // Long enough to read a picture stamp at a glance during a rally, short enough not to
    // cover the court for the next one.
    static constexpr float ShowSeconds = 2.5f;
    float seconds = ShowSeconds;

protected:
    void OnEnable() override { shownFor_ = 0.0f; }
    void Update() override;

private:
    float shownFor_ = 0.0f;
};
