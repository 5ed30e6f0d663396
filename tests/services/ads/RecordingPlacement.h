#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "services/ads/IAdEvent.h"

// A placement that writes each event it hears, with its own name and the number of arguments,
// to a shared list; it can be told to throw on every event.
class RecordingPlacement : public QM::Ad::AdEventBase {
public:
    std::string label;
    std::vector<std::string>* heard = nullptr;
    bool throws = false;

    void OnAdLoaded(const Args& args) override { Note("Loaded", args); }
    void OnAdFailedToLoad(const Args& args) override { Note("FailedToLoad", args); }
    void OnAdOpening(const Args& args) override { Note("Opening", args); }
    void OnAdClosed(const Args& args) override { Note("Closed", args); }
    void OnAdLeavingApplication(const Args& args) override { Note("LeavingApplication", args); }
    void OnAdRewarded(const Args& args) override { Note("Rewarded", args); }

private:
    void Note(const char* event, const Args& args) {
        if (heard) heard->push_back(label + " " + event + (args.empty() ? "" : " +" + std::to_string(args.size())));
        if (throws) throw std::runtime_error(label + " broke");
    }
};
