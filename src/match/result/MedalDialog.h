#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Picture.h"

// The pop-up that shows the free-battle medals a win has just earned. Picture i stands for
// medal value i + 1 (bronze, silver, gold); its close button is wired where the scene is built.
class MedalDialog : public platform::Component {
public:
    std::vector<platform::Handle<platform::ui::Picture>> medals;
    platform::Handle<platform::ui::Button> closeButton;

    // Shows the pictures from oldMedal (inclusive) to getMedal (exclusive), opens the pop-up
    // and plays its jingle.
    void MedalGetInitialize(int getMedal, int oldMedal);
};
