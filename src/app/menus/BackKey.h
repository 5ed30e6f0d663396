#pragma once

#include "platform/Component.h"

// The back key (a phone's back button, Escape on the desktop) as a press of the screen's way
// back: on the frame the key goes down, the button on this object is clicked when a finger
// could press it there (shown, switched on, not under an open dialog or a cover), so the key
// never leaves a screen a player could not leave by its button.
class BackKey : public platform::Component {
protected:
    void Update() override;
};
