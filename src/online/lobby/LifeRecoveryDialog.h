#pragma once

#include "platform/Component.h"

// Offers to refill online life for diamonds or for a watched video. One per screen that uses
// it; the screen builds it hidden with Build and opens it with Active.
class LifeRecoveryDialog : public platform::Component {
public:
    bool active = false;

    // Builds the dialog, hidden, under the screen's root.
    static LifeRecoveryDialog* Build(platform::GameObject& screen);

    // notEnoughLife shows the line saying life is short; notSceneMove hides the shop button.
    void Active(bool notEnoughLife, bool notSceneMove);
    void Close();
    // Asks the server for a video refill that did not reach it yet.
    void LifeVideoRecoveryCheck();
};
