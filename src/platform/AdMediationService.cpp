/*
 * Gives ad formats and event kinds their log names and passes ad events to registered listeners.
 * Registering hands out an id, and both removal and delivery find a listener by that id. Delivery
 * works from a snapshot of the ids and catches what a listener throws, so one failure does not
 * keep the event from the rest.
 */
#include "platform/AdMediationService.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"

namespace platform {

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::RewardedVideo: return "RewardedVideo";
    }
    return "?";
}

const char* ToString(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Loaded: return "Loaded";
        case AdEventKind::FailedToLoad: return "FailedToLoad";
        case AdEventKind::Opening: return "Opening";
        case AdEventKind::FailedToShow: return "FailedToShow";
        case AdEventKind::Closed: return "Closed";
        case AdEventKind::Rewarded: return "Rewarded";
        case AdEventKind::LeavingApplication: return "LeavingApplication";
    }
    return "?";
}

// Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
// listener.
int AdMediationService::AddListener(Listener listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void AdMediationService::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void AdMediationService::Deliver(const AdEvent& event) {
    // By id, so a listener may add or remove listeners while it hears the event.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    for (int id : ids) {
        // Looked up afresh for each id: a listener removed by an earlier one is skipped, and one
        // added meanwhile misses this event.
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& entry) { return entry.first == id; });
        if (it == listeners_.end() || !it->second) continue;
        // A copy, since the call may change listeners_ and so move or destroy the stored function
        // while it runs.
        Listener listener = it->second;
        try {
            listener(event);
        } catch (const std::exception& e) {
            Log::Error(std::string("AdMediationService: a listener of ") + ToString(event.format) + " " +
                       ToString(event.kind) + " threw: " + e.what());
        } catch (...) {
            Log::Error(std::string("AdMediationService: a listener of ") + ToString(event.format) + " " +
                       ToString(event.kind) + " threw");
        }
    }
}

}  // namespace platform
