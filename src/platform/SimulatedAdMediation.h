#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdMediationService.h"

namespace platform {

// How long the simulated service takes to answer: at least `frames` frames and at least
// `seconds` real seconds after the call. Answers arrive at the start of a frame, so a delay
// of 0 frames still answers in the next frame.
struct AdDelay {
    int frames = 1;
    double seconds = 0.0;
    static AdDelay Frames(int n) { return {n, 0.0}; }
    static AdDelay Seconds(double s) { return {1, s}; }
};

// The answer to one load.
struct AdLoadOutcome {
    enum class Result { Loaded, Failed, NoAnswer };
    Result result = Result::Failed;
    AdDelay delay;
    std::string message = "no fill";

    static AdLoadOutcome Fill(AdDelay delay = {}) { return {Result::Loaded, delay, {}}; }
    static AdLoadOutcome Fail(std::string why = "no fill", AdDelay delay = {}) { return {Result::Failed, delay, std::move(why)}; }
    static AdLoadOutcome Silent() { return {Result::NoAnswer, {}, {}}; }
};

// The answer to one show of an interstitial or rewarded video: it opens (or fails to show),
// may grant its reward, and closes. Both delays count from the show.
struct AdShowOutcome {
    bool opens = true;
    std::string failMessage = "not ready";
    bool rewarded = true;
    AdDelay rewardAfter = AdDelay::Frames(2);
    AdDelay closeAfter = AdDelay::Frames(3);
    bool closes = true;
    std::string rewardType = "coin";
    int rewardAmount = 1;

    static AdShowOutcome Watched(AdDelay closeAfter = AdDelay::Frames(3)) {
        AdShowOutcome o;
        o.closeAfter = closeAfter;
        o.rewardAfter = closeAfter.frames > 1 ? AdDelay{closeAfter.frames - 1, closeAfter.seconds} : closeAfter;
        return o;
    }
    static AdShowOutcome Skipped(AdDelay closeAfter = AdDelay::Frames(3)) {
        AdShowOutcome o;
        o.rewarded = false;
        o.closeAfter = closeAfter;
        return o;
    }
    static AdShowOutcome FailsToShow(std::string why = "not ready") {
        AdShowOutcome o;
        o.opens = false;
        o.failMessage = std::move(why);
        return o;
    }
};

// A scripted adapter of the simulated mediation's start-up.
struct SimulatedAdapter {
    std::string name;
    bool ready = true;
    AdDelay delay;
};

enum class AdCallKind {
    Initialize, Load, Show, HideBanner, CreateBanner, DestroyBanner, CreateInterstitial, DestroyInterstitial,
    LoadRewardedVideo, CloseByPlayer
};

// One journaled call, with the frame in which it was made and whether it was refused
// (a load during a show, a show with nothing loaded), the unit of the format's object at the
// time, and the width asked of a banner.
struct AdCall {
    AdCallKind kind;
    AdFormat format;
    std::int64_t frame;
    bool refused = false;
    std::string unitId;
    int width = 0;
};

const char* ToString(AdCallKind kind);

// The mediation service for machines without its SDK: outcomes are scripted per format (a
// queue of answers for the next calls, then a default), answers arrive after scripted delays
// in frames or real seconds, and every call and delivered event is journaled. Unscripted,
// the start-up reports one ready adapter, every load fails with "no fill" and a show opens,
// grants its reward and closes. Main thread only; answers are delivered through the
// main-thread dispatcher, which the host drains at the start of every frame.
class SimulatedAdMediation : public AdMediationService {
public:
    SimulatedAdMediation();
    ~SimulatedAdMediation() override;

    void Initialize(AdapterListener adapterReady) override;
    void Load(AdFormat format) override;
    void Show(AdFormat format) override;
    void HideBanner() override;
    AdState State(AdFormat format) const override;
    bool BannerVisible() const override;
    void CreateBanner(const std::string& unitId, int width, AdPosition position) override;
    void DestroyBanner() override;
    bool HasBanner() const override;
    void CreateInterstitial(const std::string& unitId) override;
    void DestroyInterstitial() override;
    bool HasInterstitial() const override;
    void LoadRewardedVideo(const std::string& unitId, const std::vector<std::string>& testDevices) override;
    float DisplayScale() const override;
    int SafeAreaWidth() const override;

    // What the player does to a full-screen ad on the screen: closes it (a video that was
    // watched to the end grants its reward first). Refused when nothing of the format shows.
    void CloseByPlayer(AdFormat format, bool rewarded);

    // The banner object's unit, width and position (meaningful while HasBanner).
    const std::string& BannerUnit() const;
    int BannerWidth() const;
    AdPosition BannerPosition() const;
    // The test devices named by the last rewarded-video load.
    const std::vector<std::string>& TestDevices() const;

    // Scripting.
    void SetDisplayScale(float scale);
    void SetSafeAreaWidth(int pixels);
    // Outcomes for the loads of one unit, consulted before the format's own.
    void SetDefaultLoad(const std::string& unitId, AdLoadOutcome outcome);
    void QueueLoad(const std::string& unitId, AdLoadOutcome outcome);
    void SetAdapters(std::vector<SimulatedAdapter> adapters);
    // Adapters answer on the worker thread after their delay's seconds (frames do not count),
    // as the SDK's start-up does.
    void SetStartUpOnWorkerThread(bool onWorker);
    // Initialize throws std::runtime_error with this text (empty: it starts normally).
    void SetStartUpFailure(std::string why);
    void SetDefaultLoad(AdFormat format, AdLoadOutcome outcome);
    void QueueLoad(AdFormat format, AdLoadOutcome outcome);
    void SetDefaultShow(AdFormat format, AdShowOutcome outcome);
    void QueueShow(AdFormat format, AdShowOutcome outcome);
    // Back to the unscripted service: no ads, no pending answers, empty journal.
    void Reset();

    // Journal.
    const std::vector<AdCall>& Calls() const;
    int CallCount(AdCallKind kind, AdFormat format) const;
    const std::vector<AdEvent>& Events() const;
    int EventCount(AdFormat format, AdEventKind kind) const;
    // Answers scheduled and not yet delivered.
    std::size_t PendingAnswers() const;
    void ClearJournal();

private:
    struct Impl;
    void Schedule(AdDelay delay, std::function<void()> fire);
    void Answer(AdDelay delay, AdEvent event);
    void PostPump();
    void Pump();

    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
