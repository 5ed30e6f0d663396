#pragma once

#include <string>

#include "platform/Component.h"

// Reports every loaded scene as a screen view: not the main scene, and the match scene under
// its online names during online play.
class GoogleAnalyticsManager : public platform::Component {
public:
    // The screen name a loaded scene is reported under; empty when it is not reported.
    static std::string ScreenNameFor(const std::string& sceneName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int listenerId_ = -1;
};
