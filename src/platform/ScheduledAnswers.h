#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Answers of a simulated outside service, each due after at least some frames and some real
// seconds. They are given on the main thread at the start of a frame, through the main-thread
// dispatcher, in the order they fall due (then in the order scheduled); never inside the call
// that scheduled them. Clear drops every answer not yet given.
class ScheduledAnswers {
public:
    ScheduledAnswers();
    ~ScheduledAnswers();
    ScheduledAnswers(const ScheduledAnswers&) = delete;
    ScheduledAnswers& operator=(const ScheduledAnswers&) = delete;

    void Schedule(int frames, double seconds, std::function<void()> answer);
    void Clear();
    std::size_t Pending() const;

private:
    struct State;
    static void PostPump(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
};

}  // namespace platform
