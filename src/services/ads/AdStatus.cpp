/*
 * Gives the name of an ad status as text.
 */
#include "services/ads/AdStatus.h"

namespace QM::Ad {

const char* ToString(AdStatus status) {
    switch (status) {
        case AdStatus::None: return "None";
        case AdStatus::Loading: return "Loading";
        case AdStatus::FailedToLoad: return "FailedToLoad";
        case AdStatus::Loaded: return "Loaded";
        case AdStatus::Show: return "Show";
    }
    // Reached only by a value outside the enumeration, such as 5 cast to AdStatus.
    return "?";
}

}  // namespace QM::Ad
