#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The three ad formats of the outside ad mediation service.
enum class AdFormat { Banner, Interstitial, RewardedVideo };

// Where one format's ad stands, as the service sees it.
enum class AdState { None, Loading, Loaded, FailedToLoad, Showing };

enum class AdEventKind { Loaded, FailedToLoad, Opening, FailedToShow, Closed, Rewarded, LeavingApplication };

// Where an anchored banner sits on the screen.
enum class AdPosition { Top, Bottom };

struct AdEvent {
    AdFormat format = AdFormat::Interstitial;
    AdEventKind kind = AdEventKind::Loaded;
    // The reason of a failure, or the type of a reward.
    std::string message;
    int rewardAmount = 0;
};

// One ad network adapter of the mediation, as its start-up ends.
struct AdapterStatus {
    std::string name;
    bool ready = false;
    std::string description;
};

const char* ToString(AdFormat format);
const char* ToString(AdEventKind kind);

// The outside ad mediation service: start-up with per-adapter readiness, an anchored banner
// (loaded hidden, then shown and hidden), interstitials and rewarded videos. Calls are made
// on the main thread and return at once; every answer comes later as an event, delivered on
// the main thread at the start of a frame (never inside the call that caused it).
class AdMediationService {
public:
    using Listener = std::function<void(const AdEvent&)>;
    using AdapterListener = std::function<void(const AdapterStatus&)>;

    virtual ~AdMediationService() = default;

    // Starts the service; adapterReady hears each adapter once its start-up has ended.
    virtual void Initialize(AdapterListener adapterReady) = 0;
    // Asks for an ad of the format (a banner is loaded hidden).
    virtual void Load(AdFormat format) = 0;
    // Shows the loaded ad of the format; a banner becomes visible and reports nothing more.
    virtual void Show(AdFormat format) = 0;
    // Hides the banner; it stays loaded and can be shown again.
    virtual void HideBanner() = 0;
    virtual AdState State(AdFormat format) const = 0;
    virtual bool BannerVisible() const = 0;

    // The ad objects behind the formats, as the SDK hands them out. Creating one replaces the
    // format's object held before (whose answers not yet given are dropped); destroying it
    // drops its answers and leaves the format at None. Load then loads the new object.
    // An anchored adaptive banner of the unit, `width` density-independent pixels wide.
    virtual void CreateBanner(const std::string& unitId, int width, AdPosition position) = 0;
    virtual void DestroyBanner() = 0;
    virtual bool HasBanner() const = 0;
    // A fresh interstitial object of the unit (one per load).
    virtual void CreateInterstitial(const std::string& unitId) = 0;
    virtual void DestroyInterstitial() = 0;
    virtual bool HasInterstitial() const = 0;
    // Loads the SDK's one shared rewarded-video object with the unit, naming test devices.
    virtual void LoadRewardedVideo(const std::string& unitId, const std::vector<std::string>& testDevices) = 0;
    // Device pixels per density-independent pixel, and the width of the screen's safe area in
    // pixels (0 when the platform does not know it).
    virtual float DisplayScale() const = 0;
    virtual int SafeAreaWidth() const = 0;

    // Listeners hear every event of every format, in the order added. Returns an id for
    // RemoveListener; removing during delivery is safe.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    std::size_t ListenerCount() const { return listeners_.size(); }

protected:
    // Implementations hand each event here on the main thread. A listener that throws is
    // logged and the others still hear the event.
    void Deliver(const AdEvent& event);

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace platform
