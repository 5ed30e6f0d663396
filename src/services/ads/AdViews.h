#pragma once

#include <memory>
#include <vector>

#include "services/ads/AdSpotTable.h"

namespace platform {
class GameObject;
}

namespace QM::Ad {

class AdEventBase;
class AdLauncher;
class AdViewBase;

// The configured ad views of the run, one per kind, made from the spot table on first use and
// shared by every launcher that lists them (their status and listeners outlive scene changes).
class AdViews {
public:
    static std::shared_ptr<AdViewBase> Of(AdSpotTable::ViewKind kind);
    // The spot's view list in index order; empty for a spot the table does not know.
    static std::vector<std::shared_ptr<AdViewBase>> ForSpot(int spot);
    // A launcher on the object for the spot, with the spot's views, relaying to the placement.
    static AdLauncher* AddLauncher(platform::GameObject& object, int spot, AdEventBase* placement);
    static void ResetStatics();
};

}  // namespace QM::Ad
