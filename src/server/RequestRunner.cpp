/*
 * Drives web requests as small state machines on the main loop. RequestRunner::Start runs a task
 * up to its first wait and lists it; Tick then resumes the listed tasks, and a task leaves the
 * list once it is done or has thrown. A reply travels through a shared slot that the HTTP
 * completion fills and a later Resume reads, so the finish callback runs from Tick and not from
 * the completion. FinishAll replaces the frame loop when the application quits.
 */
#include "server/RequestRunner.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/Object.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "platform/Time.h"
#include "server/WebRequestExtensions.h"

namespace QM3::Mvc::Core {

namespace {

RequestRunner& Runner() {
    static RequestRunner runner;
    return runner;
}

// Clear goes through Runner() and not Instance(), so a reset of static state does not create a
// driver object.
const bool g_registered = platform::StaticState::Register([] { Runner().Clear(); });

bool Reachable() {
    return platform::HttpClient::Reachability() != platform::NetworkReachability::NotReachable;
}

// Returns false when the step threw. The exception stops here, so one failing task cannot keep the
// others from their step in the same Tick.
template <typename F>
bool Guarded(F&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("RequestRunner: a send task failed: ") + e.what());
    } catch (...) {
        platform::Log::Error("RequestRunner: a send task failed");
    }
    return false;
}

}  // namespace

SendTask::SendTask(std::shared_ptr<WebRequestExtensions> request, int timeoutSeconds, Finish finish)
    : request_(std::move(request)), timeoutSeconds_(timeoutSeconds), finish_(std::move(finish)) {}

void SendTask::Start() { CheckNetwork(); }

void SendTask::Resume() {
    switch (state_) {
        case State::CheckingNetwork:
            // The frame after an unreachable check.
            if (--countdown_ < 0) {
                request_->Error = WebRequestExtensions::NotConnectedError;
                platform::Log::Error(request_->ToString());
                EndInnerSender();
                return;
            }
            CheckNetwork();
            return;
        case State::WaitingForReply:
            // An empty slot means that no answer has arrived yet; the task stays in this state and
            // looks again in the next frame.
            if (!reply_->has_value()) return;
            request_->EndTime = platform::Services::Clock().Now();
            request_->request = std::move(**reply_);
            // Both outcomes go on to the finish callback, which has to tell them apart by the
            // request's Error.
            if (request_->request->Failed()) {
                request_->Error = request_->request->error;
                platform::Log::Error(request_->ToString());
            } else {
                platform::Log::Info(request_->ToString());
            }
            EndInnerSender();
            return;
        case State::Done: return;
    }
}

void SendTask::CheckNetwork() {
    ++checks_;
    // When the network is unreachable the state stays CheckingNetwork, which is what makes the
    // next Resume count down and try again.
    if (Reachable()) Post();
}

void SendTask::Post() {
    reply_ = std::make_shared<std::optional<platform::HttpResponse>>();
    // The completion holds only a weak reference. If the task is destroyed first, for instance by
    // Clear, lock() yields null and the late answer is dropped instead of being written to freed
    // memory.
    std::weak_ptr<std::optional<platform::HttpResponse>> slot = reply_;
    request_->StartTime = platform::Services::Clock().Now();
    state_ = State::WaitingForReply;
    platform::HttpClient::PostForm(request_->Url, request_->Form.Fields(), timeoutSeconds_,
                                   [slot](platform::HttpResponse response) {
                                       if (auto target = slot.lock()) *target = std::move(response);
                                   });
}

void SendTask::EndInnerSender() {
    // Set before the callback, so the task already counts as done while the callback runs, even if
    // that throws.
    state_ = State::Done;
    if (finish_) finish_(*request_);
}

RequestRunner& RequestRunner::Instance() {
    (void)g_registered;
    RequestRunner& runner = Runner();
    runner.EnsureFrameDriver();
    return runner;
}

namespace {

// The runner's frame step on the host's main loop.
class RequestRunnerDriver : public platform::Component {
protected:
    void Update() override { RequestRunner::Instance().Tick(); }
};

platform::Handle<platform::GameObject> g_driver;

}  // namespace

void RequestRunner::EnsureFrameDriver() {
    // A host that has shut down runs no frames: whoever drains the runner then ticks it.
    platform::Host* host = platform::Host::Current();
    if (g_driver || host == nullptr || host->IsShutDown()) return;
    platform::GameObject* object = platform::GameObject::Create("WebRequestRunner");
    object->AddComponent<RequestRunnerDriver>();
    platform::Object::DontDestroyOnLoad(object);
    g_driver = object;
}

std::int64_t RequestRunner::CurrentFrame() const {
    return platform::Host::Current() != nullptr ? platform::Time::FrameCount() : ticks_;
}

void RequestRunner::Start(std::unique_ptr<SendTask> task) {
    EnsureFrameDriver();
    // A task that throws in its first step is never listed; it is destroyed on return, and its
    // finish callback does not run.
    if (!Guarded([&] { task->Start(); })) return;
    if (!task->IsDone()) tasks_.push_back({std::move(task), CurrentFrame()});
}

void RequestRunner::Tick() {
    if (platform::Host::Current() == nullptr) ++ticks_;
    const std::int64_t frame = CurrentFrame();
    // Index loop over the tasks present now: a callback may start new tasks, which join the
    // list and, started in this frame, wait for the next.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tasks_[i].startFrame >= frame) continue;
        // Refers to the task on the heap, not to its Entry: a callback that starts a request may
        // reallocate tasks_, which moves the entries but not the tasks. For the same reason the
        // entry is indexed afresh after Resume.
        SendTask& task = *tasks_[i].task;
        if (!Guarded([&] { task.Resume(); })) tasks_[i].task.reset();
    }
    // Removal waits until the loop is over, because erasing inside it would shift the indices
    // still to be visited.
    std::erase_if(tasks_, [](const Entry& t) { return !t.task || t.task->IsDone(); });
}

std::size_t RequestRunner::FinishAll(double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    // A steady clock keeps the limit independent of changes to the system time. With maxSeconds at
    // 0 the loop body never runs.
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(maxSeconds));
    constexpr auto FrameLength = std::chrono::microseconds(16667);
    while (Running() > 0 && Clock::now() < end) {
        platform::MainThreadDispatcher::Drain();
        // No frames run any more: each pass counts as the next frame for every task present,
        // those the quit callbacks started included.
        const std::int64_t frame = CurrentFrame();
        // Tick skips entries whose startFrame is not below the current frame, and a stopped host's
        // frame number no longer grows. With frame 500, a task started in 500 is set back to 499
        // and so gets its step.
        for (Entry& entry : tasks_) entry.startFrame = std::min(entry.startFrame, frame - 1);
        Tick();
        if (Running() > 0) std::this_thread::sleep_for(FrameLength);
    }
    return Running();
}

// Drops the tasks without running their finish callbacks.
void RequestRunner::Clear() {
    tasks_.clear();
    ticks_ = 0;
}

}  // namespace QM3::Mvc::Core
