#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace QM::Ad {

// Fires scene events by the ad framework's status, each frame: `_failedToLoad` while the list
// failed, `_loaded` once it is at hand; with `_loadedDestroy` it fires once and removes itself.
class AdManagerListener : public platform::Component {
public:
    platform::Event<> _loaded;
    platform::Event<> _failedToLoad;
    bool _loadedDestroy = false;

protected:
    void Update() override;
};

}  // namespace QM::Ad
