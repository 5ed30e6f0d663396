/*
 * Simulates an ad service by turning calls into scripted answers that are delivered later. A call
 * is journaled, checked against the format's state and, if accepted, takes its outcome from the
 * script; Answer then queues the resulting events through Schedule. A pump posted to the
 * main-thread dispatcher fires the answers that have fallen due, updating state and journal before
 * listeners hear of them. All state sits in one shared Impl, so Reset can swap it whole and work
 * left from the old one can tell that it is stale.
 */
#include "platform/SimulatedAdMediation.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "platform/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/Time.h"
#include "platform/WorkerTasks.h"

namespace platform {

const char* ToString(AdCallKind kind) {
    switch (kind) {
        case AdCallKind::Initialize: return "Initialize";
        case AdCallKind::Load: return "Load";
        case AdCallKind::Show: return "Show";
        case AdCallKind::HideBanner: return "HideBanner";
        case AdCallKind::CreateBanner: return "CreateBanner";
        case AdCallKind::DestroyBanner: return "DestroyBanner";
        case AdCallKind::CreateInterstitial: return "CreateInterstitial";
        case AdCallKind::DestroyInterstitial: return "DestroyInterstitial";
        case AdCallKind::LoadRewardedVideo: return "LoadRewardedVideo";
        case AdCallKind::CloseByPlayer: return "CloseByPlayer";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

namespace {

constexpr std::size_t FormatCount = 3;

// The enumerator's value is used as an array index without a check, so a new format needs
// FormatCount raised with it.
std::size_t Slot(AdFormat format) { return static_cast<std::size_t>(format); }

}  // namespace

// Holds the scripts, ad states, queue and journal together. Anything added here is put back to its
// initial value by Reset without further code.
struct SimulatedAdMediation::Impl {
    struct Format {
        AdState state = AdState::None;
        AdLoadOutcome defaultLoad;
        std::deque<AdLoadOutcome> loads;
        AdShowOutcome defaultShow;
        std::deque<AdShowOutcome> shows;
        // The object behind the format: its unit, whether one is held, and a count that
        // grows whenever it is replaced or destroyed, so the old object's answers are dropped.
        std::string unitId;
        bool hasObject = false;
        std::uint64_t generation = 0;
    };
    // Script for one ad unit. The default is optional so that a unit with only queued answers
    // falls back to the format's script once they run out.
    struct Unit {
        std::optional<AdLoadOutcome> defaultLoad;
        std::deque<AdLoadOutcome> loads;
    };
    // One queued answer, due once both its frame and its time have been reached. The sequence
    // number settles the order of answers due in the same frame.
    struct Pending {
        std::int64_t dueFrame;
        double dueTime;
        std::uint64_t sequence;
        std::function<void()> fire;
    };

    std::array<Format, FormatCount> formats;
    std::map<std::string, Unit> units;
    int bannerWidth = 0;
    AdPosition bannerPosition = AdPosition::Bottom;
    std::vector<std::string> testDevices;
    float displayScale = 1.0f;
    int safeAreaWidth = 0;
    std::vector<SimulatedAdapter> adapters{{"SimulatedAdapter", true, {}}};
    bool initialized = false;
    bool startUpOnWorker = false;
    std::string startUpFailure;
    bool bannerVisible = false;
    std::vector<Pending> pending;
    std::uint64_t nextSequence = 0;
    // True while a posted pump has yet to run, which keeps it to one pump at a time however many
    // answers are scheduled.
    bool pumpPosted = false;
    std::vector<AdCall> calls;
    std::vector<AdEvent> events;

    Format& Of(AdFormat format) { return formats[Slot(format)]; }
    const Format& Of(AdFormat format) const { return formats[Slot(format)]; }

    void Journal(AdCallKind kind, AdFormat format, bool refused, int width = 0) {
        // Records the unit held at this moment, so where a caller journals relative to changing
        // the unit decides which unit is logged.
        calls.push_back({kind, format, Time::FrameCount(), refused, Of(format).unitId, width});
    }

    // The unit's scripted answer first, then the format's.
    AdLoadOutcome NextLoad(Format& f) {
        // The order is unit queue, unit default, format queue, format default. The empty outcome
        // passed to Next is not used here, since the queue was just found to hold an entry.
        if (auto it = units.find(f.unitId); it != units.end()) {
            if (!it->second.loads.empty()) return Next(it->second.loads, AdLoadOutcome{});
            if (it->second.defaultLoad) return *it->second.defaultLoad;
        }
        return Next(f.loads, f.defaultLoad);
    }

    // A new object (or none) behind the format: answers of the old one are dropped.
    void Replace(Format& f, bool hasObject, std::string unitId) {
        f.hasObject = hasObject;
        f.unitId = std::move(unitId);
        f.state = AdState::None;
        // Answers compare this count with the one they were scheduled under, so raising it cancels
        // those in flight without searching the queue.
        ++f.generation;
    }

    template <typename T>
    static T Next(std::deque<T>& queue, const T& fallback) {
        // An empty queue leaves the fallback in force for any number of calls, while a queued
        // entry serves one call.
        if (queue.empty()) return fallback;
        T next = std::move(queue.front());
        queue.pop_front();
        return next;
    }
};

SimulatedAdMediation::SimulatedAdMediation() : impl_(std::make_shared<Impl>()) {}

SimulatedAdMediation::~SimulatedAdMediation() = default;

// Scripts, adapters and display values go back to their defaults along with the ads and journal.
void SimulatedAdMediation::Reset() {
    // A pump already posted finds the new state empty and stops.
    impl_ = std::make_shared<Impl>();
}

void SimulatedAdMediation::Schedule(AdDelay delay, std::function<void()> fire) {
    Impl& impl = *impl_;
    // At least one frame is added, so an answer cannot fall due in the frame of its call: a delay
    // of 0 frames asked in frame 10 is due in frame 11. The seconds are counted on the real-time
    // clock from the same moment.
    impl.pending.push_back({Time::FrameCount() + std::max(1, delay.frames), Time::RealtimeSinceStartup() + delay.seconds,
                            impl.nextSequence++, std::move(fire)});
    PostPump();
}

void SimulatedAdMediation::Answer(AdDelay delay, AdEvent event) {
    // Taken when the answer is scheduled, not when it fires. If a banner load starts at generation
    // 4 and CreateBanner raises it to 5, the load's answer finds a mismatch and neither changes
    // state nor reaches listeners.
    const std::uint64_t generation = impl_->Of(event.format).generation;
    Schedule(delay, [this, generation, event = std::move(event)] {
        Impl& impl = *impl_;
        auto& format = impl.Of(event.format);
        if (format.generation != generation) return;  // its object was replaced or destroyed
        switch (event.kind) {
            // State changes before Deliver, so a listener that asks for State sees the result of
            // the event it is handling.
            case AdEventKind::Loaded: format.state = AdState::Loaded; break;
            case AdEventKind::FailedToLoad: format.state = AdState::FailedToLoad; break;
            case AdEventKind::FailedToShow:
                // A show refused during a load leaves the state at Loading, so the load can still
                // finish normally.
                if (format.state == AdState::Showing) format.state = AdState::None;
                break;
            case AdEventKind::Closed: format.state = AdState::None; break;
            case AdEventKind::Opening:
            case AdEventKind::Rewarded:
            case AdEventKind::LeavingApplication: break;
        }
        // Journaled before delivery, so a listener reading Events finds the current event there,
        // and events raised later follow it.
        impl.events.push_back(event);
        Deliver(event);
    });
}

void SimulatedAdMediation::PostPump() {
    if (impl_->pumpPosted) return;
    impl_->pumpPosted = true;
    // Weak, so the posted closure does not keep the state alive; a strong pointer would make the
    // liveness test below succeed even after the service was destroyed.
    std::weak_ptr<Impl> weak = impl_;
    MainThreadDispatcher::Post([this, weak] {
        // Only this object holds its state: a live state means a live service. A state that
        // was reset since has no answers left to give.
        if (auto alive = weak.lock(); alive && alive == impl_) Pump();
    });
}

void SimulatedAdMediation::Pump() {
    // This local owner keeps the old state valid if a listener calls Reset while answers are
    // firing.
    std::shared_ptr<Impl> impl = impl_;
    // Cleared before firing, so that answers scheduled by listeners can post the next pump.
    impl->pumpPosted = false;
    const std::int64_t frame = Time::FrameCount();
    const double now = Time::RealtimeSinceStartup();
    // Due answers are moved out first because firing one may schedule more, which would change the
    // pending list during the walk. New answers wait for a later pump.
    std::vector<Impl::Pending> due;
    std::erase_if(impl->pending, [&](Impl::Pending& p) {
        if (p.dueFrame > frame || p.dueTime > now) return false;
        due.push_back(std::move(p));
        return true;
    });
    // Orders by due frame, then by scheduling order; due time is not compared. If real seconds
    // held back answers due in frames 12 and 11, the one for 11 fires first even if it was
    // scheduled second.
    std::sort(due.begin(), due.end(), [](const Impl::Pending& a, const Impl::Pending& b) {
        if (a.dueFrame != b.dueFrame) return a.dueFrame < b.dueFrame;
        return a.sequence < b.sequence;
    });
    for (auto& p : due) {
        if (impl != impl_) return;  // a listener reset the service
        p.fire();
    }
    // Posts again while answers are waiting, which is how delays in seconds get rechecked. If a
    // listener's call has already posted a pump, this does nothing.
    if (impl == impl_ && !impl->pending.empty()) PostPump();
}

void SimulatedAdMediation::Initialize(AdapterListener adapterReady) {
    Impl& impl = *impl_;
    impl.Journal(AdCallKind::Initialize, AdFormat::Banner, impl.initialized);
    // A repeated call is journaled as refused and its listener hears nothing.
    if (impl.initialized) return;
    // Thrown before initialized is set, so a later call can succeed once the failure text is
    // cleared.
    if (!impl.startUpFailure.empty()) throw std::runtime_error(impl.startUpFailure);
    impl.initialized = true;
    for (const SimulatedAdapter& adapter : impl.adapters) {
        AdapterStatus status{adapter.name, adapter.ready, adapter.ready ? "Ready" : "Adapter failed to start"};
        if (impl.startUpOnWorker) {
            // As the SDK does: the start-up's answer comes on its own thread, after real seconds.
            WorkerTasks::RunAfter(adapter.delay.seconds, [adapterReady, status] {
                if (adapterReady) adapterReady(status);
            });
            continue;
        }
        // Uses Schedule directly, as adapter answers belong to no ad format: they have no
        // generation check and do not appear in Events.
        Schedule(adapter.delay, [adapterReady, status] {
            if (adapterReady) adapterReady(status);
        });
    }
}

void SimulatedAdMediation::Load(AdFormat format) {
    Impl& impl = *impl_;
    auto& f = impl.Of(format);
    // One load at a time, and none over an ad on the screen.
    const bool refused = f.state == AdState::Loading || f.state == AdState::Showing;
    impl.Journal(AdCallKind::Load, format, refused);
    // A refused load raises no event and leaves the script untouched, since the outcome is taken
    // only after this point.
    if (refused) return;
    const AdLoadOutcome outcome = impl.NextLoad(f);
    f.state = AdState::Loading;
    if (format == AdFormat::Banner) impl.bannerVisible = false;
    switch (outcome.result) {
        case AdLoadOutcome::Result::Loaded: Answer(outcome.delay, {format, AdEventKind::Loaded, {}, 0}); break;
        case AdLoadOutcome::Result::Failed:
            Answer(outcome.delay, {format, AdEventKind::FailedToLoad, outcome.message, 0});
            break;
        // The state stays at Loading, so further loads of the format are refused until its object
        // is replaced or the service is reset.
        case AdLoadOutcome::Result::NoAnswer: break;
    }
}

void SimulatedAdMediation::Show(AdFormat format) {
    Impl& impl = *impl_;
    auto& f = impl.Of(format);
    if (format == AdFormat::Banner) {
        // Showing a banner that is already on the screen is accepted. Banner shows take effect at
        // once and raise no events, unlike the full-screen formats below.
        const bool refused = f.state != AdState::Loaded && f.state != AdState::Showing;
        impl.Journal(AdCallKind::Show, format, refused);
        if (refused) return;
        f.state = AdState::Showing;
        impl.bannerVisible = true;
        return;
    }
    const bool refused = f.state != AdState::Loaded;
    impl.Journal(AdCallKind::Show, format, refused);
    if (refused) {
        // Unlike a refused load, a refused full-screen show is answered with an event, in a later
        // frame.
        Answer({}, {format, AdEventKind::FailedToShow, "not ready", 0});
        return;
    }
    const AdShowOutcome outcome = Impl::Next(f.shows, f.defaultShow);
    // Set at once, before Opening is delivered, so a load or second show made in the same frame is
    // refused.
    f.state = AdState::Showing;
    if (!outcome.opens) {
        Answer({}, {format, AdEventKind::FailedToShow, outcome.failMessage, 0});
        return;
    }
    // With the default outcome, a rewarded video shown in frame 10 opens in 11, grants its reward
    // in 12 and closes in 13. When delays coincide, scheduling order keeps opening before reward
    // and reward before close.
    Answer({}, {format, AdEventKind::Opening, {}, 0});
    // The format test is needed because outcomes are marked rewarded by default, including those
    // used for interstitials.
    if (outcome.rewarded && format == AdFormat::RewardedVideo)
        Answer(outcome.rewardAfter, {format, AdEventKind::Rewarded, outcome.rewardType, outcome.rewardAmount});
    // Without a scripted close the ad stays Showing until CloseByPlayer ends it.
    if (outcome.closes) Answer(outcome.closeAfter, {format, AdEventKind::Closed, {}, 0});
}

void SimulatedAdMediation::HideBanner() {
    Impl& impl = *impl_;
    auto& f = impl.Of(AdFormat::Banner);
    const bool refused = f.state != AdState::Showing;
    impl.Journal(AdCallKind::HideBanner, AdFormat::Banner, refused);
    if (refused) return;
    // Back to Loaded rather than None, so the banner can be shown again without a new load.
    f.state = AdState::Loaded;
    impl.bannerVisible = false;
}

void SimulatedAdMediation::CreateBanner(const std::string& unitId, int width, AdPosition position) {
    Impl& impl = *impl_;
    // Replaced before journaling, so the entry names the new unit.
    impl.Replace(impl.Of(AdFormat::Banner), true, unitId);
    impl.bannerWidth = width;
    impl.bannerPosition = position;
    impl.bannerVisible = false;
    impl.Journal(AdCallKind::CreateBanner, AdFormat::Banner, false, width);
}

void SimulatedAdMediation::DestroyBanner() {
    Impl& impl = *impl_;
    auto& f = impl.Of(AdFormat::Banner);
    // Journaled before Replace, which clears the hasObject flag that the refusal is judged by. The
    // unit id is kept, so it can still be read after the banner is gone.
    impl.Journal(AdCallKind::DestroyBanner, AdFormat::Banner, !f.hasObject);
    impl.Replace(f, false, f.unitId);
    impl.bannerVisible = false;
}

bool SimulatedAdMediation::HasBanner() const { return impl_->Of(AdFormat::Banner).hasObject; }

void SimulatedAdMediation::CreateInterstitial(const std::string& unitId) {
    Impl& impl = *impl_;
    // Any load or show still pending for the previous interstitial loses its answers here, and the
    // new object starts with nothing loaded.
    impl.Replace(impl.Of(AdFormat::Interstitial), true, unitId);
    impl.Journal(AdCallKind::CreateInterstitial, AdFormat::Interstitial, false);
}

void SimulatedAdMediation::DestroyInterstitial() {
    Impl& impl = *impl_;
    auto& f = impl.Of(AdFormat::Interstitial);
    // Destroying when no object is held is journaled as refused, yet the state is still cleared
    // and the generation raised.
    impl.Journal(AdCallKind::DestroyInterstitial, AdFormat::Interstitial, !f.hasObject);
    impl.Replace(f, false, f.unitId);
}

bool SimulatedAdMediation::HasInterstitial() const { return impl_->Of(AdFormat::Interstitial).hasObject; }

void SimulatedAdMediation::LoadRewardedVideo(const std::string& unitId, const std::vector<std::string>& testDevices) {
    Impl& impl = *impl_;
    auto& f = impl.Of(AdFormat::RewardedVideo);
    // The shared object keeps its answers: only its unit changes.
    f.unitId = unitId;
    f.hasObject = true;
    impl.testDevices = testDevices;
    impl.Journal(AdCallKind::LoadRewardedVideo, AdFormat::RewardedVideo, false);
    // Adds its own Load entry, so one call leaves two in the journal; a refusal shows up on the
    // second.
    Load(AdFormat::RewardedVideo);
}

float SimulatedAdMediation::DisplayScale() const { return impl_->displayScale; }
int SimulatedAdMediation::SafeAreaWidth() const { return impl_->safeAreaWidth; }

void SimulatedAdMediation::CloseByPlayer(AdFormat format, bool rewarded) {
    Impl& impl = *impl_;
    // Banners have no player close, so they are refused whatever their state.
    const bool refused = format == AdFormat::Banner || impl.Of(format).state != AdState::Showing;
    impl.Journal(AdCallKind::CloseByPlayer, format, refused);
    if (refused) return;
    // Scheduled before the close, so both arrive in the same frame with the reward first. The
    // state stays Showing until Closed is delivered.
    if (rewarded && format == AdFormat::RewardedVideo) Answer({}, {format, AdEventKind::Rewarded, "coin", 1});
    Answer({}, {format, AdEventKind::Closed, {}, 0});
}

const std::string& SimulatedAdMediation::BannerUnit() const { return impl_->Of(AdFormat::Banner).unitId; }
int SimulatedAdMediation::BannerWidth() const { return impl_->bannerWidth; }
AdPosition SimulatedAdMediation::BannerPosition() const { return impl_->bannerPosition; }
const std::vector<std::string>& SimulatedAdMediation::TestDevices() const { return impl_->testDevices; }

void SimulatedAdMediation::SetDisplayScale(float scale) { impl_->displayScale = scale; }
void SimulatedAdMediation::SetSafeAreaWidth(int pixels) { impl_->safeAreaWidth = pixels; }
void SimulatedAdMediation::SetDefaultLoad(const std::string& unitId, AdLoadOutcome outcome) {
    // Indexing creates the unit's entry on first use, so units need no registration before being
    // scripted.
    impl_->units[unitId].defaultLoad = std::move(outcome);
}
void SimulatedAdMediation::QueueLoad(const std::string& unitId, AdLoadOutcome outcome) {
    impl_->units[unitId].loads.push_back(std::move(outcome));
}

AdState SimulatedAdMediation::State(AdFormat format) const { return impl_->Of(format).state; }
bool SimulatedAdMediation::BannerVisible() const { return impl_->bannerVisible; }

// Adapters are read when Initialize runs, so later changes do not affect a start-up already made.
void SimulatedAdMediation::SetAdapters(std::vector<SimulatedAdapter> adapters) { impl_->adapters = std::move(adapters); }
void SimulatedAdMediation::SetStartUpOnWorkerThread(bool onWorker) { impl_->startUpOnWorker = onWorker; }
void SimulatedAdMediation::SetStartUpFailure(std::string why) { impl_->startUpFailure = std::move(why); }
void SimulatedAdMediation::SetDefaultLoad(AdFormat format, AdLoadOutcome outcome) { impl_->Of(format).defaultLoad = std::move(outcome); }
void SimulatedAdMediation::QueueLoad(AdFormat format, AdLoadOutcome outcome) { impl_->Of(format).loads.push_back(std::move(outcome)); }
void SimulatedAdMediation::SetDefaultShow(AdFormat format, AdShowOutcome outcome) { impl_->Of(format).defaultShow = std::move(outcome); }
void SimulatedAdMediation::QueueShow(AdFormat format, AdShowOutcome outcome) { impl_->Of(format).shows.push_back(std::move(outcome)); }

// The reference points into the current state, so it must not be kept across a Reset.
const std::vector<AdCall>& SimulatedAdMediation::Calls() const { return impl_->calls; }

int SimulatedAdMediation::CallCount(AdCallKind kind, AdFormat format) const {
    // Refused calls are counted too.
    return static_cast<int>(std::count_if(impl_->calls.begin(), impl_->calls.end(),
                                          [&](const AdCall& c) { return c.kind == kind && c.format == format; }));
}

const std::vector<AdEvent>& SimulatedAdMediation::Events() const { return impl_->events; }

int SimulatedAdMediation::EventCount(AdFormat format, AdEventKind kind) const {
    // Counts delivered events; answers dropped because their object was replaced are not among
    // them.
    return static_cast<int>(std::count_if(impl_->events.begin(), impl_->events.end(),
                                          [&](const AdEvent& e) { return e.format == format && e.kind == kind; }));
}

// Answers in the batch now firing have already left the queue and are not counted.
std::size_t SimulatedAdMediation::PendingAnswers() const { return impl_->pending.size(); }

// Clears the record alone: ad states, scripts and pending answers carry on, so later events still
// arrive and are journaled.
void SimulatedAdMediation::ClearJournal() {
    impl_->calls.clear();
    impl_->events.clear();
}

}  // namespace platform
