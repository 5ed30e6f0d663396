#pragma once

#include <string>

#include "platform/Component.h"

// Starts the second ad network with the game's app key when its scene starts, and passes the
// app's pause state on to it. The second network's views read the key through GetAppKey.
class IronSourceManager : public platform::Component {
public:
    struct AppKey {
        std::string android;
        std::string ios;
        const std::string& key() const { return android; }
    };

    AppKey appKey;

    // The running manager's key, or an empty text when there is none.
    static std::string GetAppKey();
    static IronSourceManager* instance();
    static void ResetStatics();

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
};
