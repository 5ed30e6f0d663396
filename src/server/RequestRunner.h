#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/HttpClient.h"

namespace QM3::Mvc::Core {

class WebRequestExtensions;

// One send task of the request layer, written as an explicit state machine so a frame driver
// can advance it one step at a time: check the network (up to 11 frames), wait for the
// platform request, then decode and call back in one step.
class SendTask {
public:
    enum class State { CheckingNetwork, WaitingForReply, Done };
    using Finish = std::function<void(WebRequestExtensions&)>;

    SendTask(std::shared_ptr<WebRequestExtensions> request, int timeoutSeconds, Finish finish);

    // Runs the task up to its first wait (as a started multi-frame step does).
    void Start();
    // One frame's step.
    void Resume();
    State CurrentState() const { return state_; }
    bool IsDone() const { return state_ == State::Done; }
    int ReachabilityChecks() const { return checks_; }

private:
    void CheckNetwork();
    void Post();
    void EndInnerSender();

    std::shared_ptr<WebRequestExtensions> request_;
    int timeoutSeconds_;
    Finish finish_;
    State state_ = State::CheckingNetwork;
    int countdown_ = 10;
    int checks_ = 0;
    // Filled on the main thread by the HTTP client's completion.
    std::shared_ptr<std::optional<platform::HttpResponse>> reply_;
};

// Hosts every running send task and advances each once per frame. While a host runs, Instance
// makes the runner object "WebRequestRunner" (again, should it be gone), kept across scene
// loads, whose per-frame step calls Tick(); without a host (unit tests) the caller ticks it.
// Lives from first use to the end of the app.
class RequestRunner {
public:
    static RequestRunner& Instance();

    // Starts a task at once; it takes its next step in the frame after this one.
    void Start(std::unique_ptr<SendTask> task);
    // Advances by one step every task started in an earlier frame; finished tasks leave. An
    // error escaping a task ends that task and is logged, as any failing multi-frame step.
    void Tick();
    std::size_t Running() const { return tasks_.size(); }
    // At the app's end, after the quit callbacks: delivers posted answers and ticks about 60
    // times a second until no task runs or maxSeconds of real time have passed, so the quit
    // reports leave. Returns the tasks still running.
    std::size_t FinishAll(double maxSeconds);
    void Clear();

private:
    struct Entry {
        std::unique_ptr<SendTask> task;
        // The frame of the start: the runner's object may update before or after the caller's
        // in that frame, so the frame number, not the order of the calls, keeps a task from
        // taking two steps in its first frame.
        std::int64_t startFrame;
    };

    void EnsureFrameDriver();
    // The host's frame number; without a host, the number of ticks so far.
    std::int64_t CurrentFrame() const;

    std::vector<Entry> tasks_;
    std::int64_t ticks_ = 0;
};

}  // namespace QM3::Mvc::Core
