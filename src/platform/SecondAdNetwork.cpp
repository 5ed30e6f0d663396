/*
 * Keeps the listener list shared by implementations of the second ad network and hands events to
 * it. An implementation calls Deliver, which walks a snapshot of listener ids and runs each
 * callback through Guarded. ToString supplies the event names used in the text for a failing
 * listener.
 */
#include "platform/SecondAdNetwork.h"

#include <algorithm>

#include "platform/Guarded.h"

namespace platform {

const char* ToString(SecondAdEventKind kind) {
    switch (kind) {
        case SecondAdEventKind::InterstitialReady: return "InterstitialAdReadyEvent";
        case SecondAdEventKind::InterstitialLoadFailed: return "InterstitialAdLoadFailedEvent";
        case SecondAdEventKind::InterstitialShowSucceeded: return "InterstitialAdShowSucceededEvent";
        case SecondAdEventKind::InterstitialShowFailed: return "InterstitialAdShowFailedEvent";
        case SecondAdEventKind::InterstitialClicked: return "InterstitialAdClickedEvent";
        case SecondAdEventKind::InterstitialOpened: return "InterstitialAdOpenedEvent";
        case SecondAdEventKind::InterstitialClosed: return "InterstitialAdClosedEvent";
        case SecondAdEventKind::RewardedVideoOpened: return "RewardedVideoAdOpenedEvent";
        case SecondAdEventKind::RewardedVideoClosed: return "RewardedVideoAdClosedEvent";
        case SecondAdEventKind::RewardedVideoAvailabilityChanged: return "RewardedVideoAvailabilityChangedEvent";
        case SecondAdEventKind::RewardedVideoStarted: return "RewardedVideoAdStartedEvent";
        case SecondAdEventKind::RewardedVideoEnded: return "RewardedVideoAdEndedEvent";
        case SecondAdEventKind::RewardedVideoRewarded: return "RewardedVideoAdRewardedEvent";
        case SecondAdEventKind::RewardedVideoShowFailed: return "RewardedVideoAdShowFailedEvent";
    }
    return "?";
}

int SecondAdNetwork::AddListener(Listener listener) {
    // Ids count up from 1 and are not reused, so a stale id cannot remove a later listener.
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void SecondAdNetwork::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void SecondAdNetwork::Deliver(const SecondAdEvent& event) {
    // A snapshot of ids lets callbacks add or remove listeners. If listener 1 removes 2, the
    // lookup below skips 2 and 3 still hears the event; one added meanwhile waits for the next
    // event.
    std::vector<int> ids;
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& entry) { return entry.first == id; });
        if (it == listeners_.end() || !it->second) continue;
        // Called through a copy, because a callback that changes the list could destroy or move
        // the stored function while it runs.
        Listener listener = it->second;
        Guarded([&] { listener(event); },
                [&] { return std::string("SecondAdNetwork: a listener of ") + ToString(event.kind); });
    }
}

}  // namespace platform
