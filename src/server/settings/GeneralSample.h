#pragma once

#include "platform/Component.h"

// A test screen of the settings call: fetches the rows when it starts and logs "Success" or
// "Failure".
class GeneralSample : public platform::Component {
public:
    static constexpr const char* SceneName = "GeneralSample";

    void Start() override;

    // The screen as a scene of its own (reachable with --scene GeneralSample).
    static void BuildScene();
};
