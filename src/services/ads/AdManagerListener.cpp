/*
 * Polls the framework's status each frame and fires the matching event, and nothing while the list
 * is still loading.
 */
#include "services/ads/AdManagerListener.h"

#include "platform/Object.h"
#include "services/ads/AdManager.h"

namespace QM::Ad {

void AdManagerListener::Update() {
    const QM::Ad::AdStatus status = AdManager::AdStatus();
    bool fired = false;
    if (status == QM::Ad::AdStatus::FailedToLoad) {
        _failedToLoad.Invoke();
        fired = true;
    } else if (status == QM::Ad::AdStatus::Loaded) {
        _loaded.Invoke();
        fired = true;
    }
    if (fired && _loadedDestroy) {
        // Disabled ahead of Destroy, so that no further Update fires the event again.
        SetEnabled(false);
        platform::Object::Destroy(this);
    }
}

}  // namespace QM::Ad
