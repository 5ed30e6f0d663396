/*
 * Starts coroutines at once on a live component and queues the others until it is enabled.
 */
#include "services/ads/AdThread.h"

namespace QM::Ad {

void AdThread::Run(platform::Coroutine step) {
    if (IsActiveAndEnabled()) {
        StartCoroutine(std::move(step));
        return;
    }
    waiting_.push_back(std::move(step));
}

void AdThread::OnEnable() {
    // Moved out first, so a step that calls Run while starting cannot alter the vector being
    // walked.
    std::vector<platform::Coroutine> steps = std::move(waiting_);
    waiting_.clear();
    for (platform::Coroutine& step : steps) StartCoroutine(std::move(step));
}

}  // namespace QM::Ad
