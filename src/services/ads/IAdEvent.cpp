/*
 * Delivers one ad event to a list of listeners, working from a copy of that list.
 */
#include "services/ads/IAdEvent.h"

#include <algorithm>
#include <string>

#include "platform/Guarded.h"

namespace QM::Ad {

void ExecuteAdEvent(AdListeners& list, const char* what, const std::function<void(IAdEvent&)>& action) {
    const AdListeners held = list;
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        IAdEvent* target = it->Get();
        if (!target) {
            // Searches the live list afresh, because a listener may have changed it since the copy
            // was made, and removes one matching entry.
            if (auto gone = std::find(list.begin(), list.end(), *it); gone != list.end()) list.erase(gone);
            continue;
        }
        platform::Guarded([&] { action(*target); }, [what] { return std::string("An ad listener of ") + what; });
    }
}

}  // namespace QM::Ad
