#pragma once

#include "server/content/IncentiveController.h"

// A test screen of the promotions: fetches the list when it starts, judges its spot and logs
// the chosen promotion and the whole list; its Yes button marks the chosen one accepted.
class IncentiveSample : public QM::IncentiveController {
public:
    static constexpr const char* SceneName = "IncentiveSample";

    void Start() override;
    void YesButton();

    // The screen as a scene of its own (reachable with --scene IncentiveSample).
    static void BuildScene();
};
