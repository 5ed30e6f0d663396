#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "server/AdDto.h"
#include "server/AdJson.h"
#include "services/ads/AdStatus.h"

namespace QM::Ad {

// The ad framework: its settings asset "Ad/AdManager" (the ad server's base address, whether
// the last stored list may stand in, the built-in list), the list of entries fetched once per
// run from the ad server with its fallbacks, the framework status, the weighted choice of an
// entry per spot, and the once-per-install report of the advertising id. Main thread only.
class AdManager {
public:
    static constexpr const char* AssetName = "config/Ad/AdManager.json";
    static constexpr const char* LastDataKey = "AdManager.LastData";
    static constexpr const char* InsertAdvertisingIdKey = "QM.User.InsertAdvertisingId";
    static constexpr const char* ThreadObjectName = "Ad Thread";

    struct Environment {
        std::string _android;
        std::string _iOS;
        const std::string& Url() const { return _android; }
    };

    Environment _url;
    bool _useLastData = true;
    std::vector<std::shared_ptr<AdDto>> _useDefaultData;

    // The settings asset, loaded on first use (and again once the loaded one has gone). A
    // missing or unreadable asset is logged and gives settings with no server and no list.
    static std::shared_ptr<const AdManager> Instance();
    static void SetInstance(std::shared_ptr<const AdManager> settings);
    static std::shared_ptr<const AdManager> FromJson(const std::string& text);

    // Starts the framework once per run: the runner object, the list fetch and the
    // advertising-id report. Later calls do nothing.
    static void Initialize();
    static bool Initialized();

    // The list in force: none until the fetch has ended (and after it when nothing was usable).
    static std::shared_ptr<AdJson> AdView() { return adView_; }
    static QM::Ad::AdStatus AdStatus() { return adStatus_; }
    // The entries of the list in force when it has at least one, else none.
    static const std::vector<std::shared_ptr<AdDto>>* AdParameter();

    using LoadedHandler = std::function<void(const std::shared_ptr<AdJson>&)>;
    // Hears the list in force (possibly none) when the fetch ends; handlers are never removed.
    static void OnLoaded(LoadedHandler handler);

    // The stored text of the last list received; writing flushes the store.
    static std::string LastData();
    static void SetLastData(const std::string& text);

    // The device's advertising id, or an empty text when the platform cannot give one.
    static std::string AdvertisingId();

    // The entry chosen for the spot from the list in force, or none.
    static std::shared_ptr<AdDto> Judge(int spot);
    // The weighted choice over any list: each entry that takes part (present, active, of the
    // spot, admitting the device's language) is drawn for against the weight left.
    static std::shared_ptr<AdDto> Judge(int spot, const std::shared_ptr<AdJson>& list);

    // Ends the fetch with the reply received (none on failure): the stored and built-in lists
    // stand in as allowed, the status settles and OnLoaded fires. Once per run.
    static void FinishLoad(std::shared_ptr<AdJson> reply);

    static void ResetStatics();

private:
    static platform::Coroutine LoadList(std::string url);
    static platform::Coroutine InsertAdvertisingId(std::string url, std::string id);
    static bool HasEntries(const std::shared_ptr<AdJson>& list);

    static inline std::shared_ptr<AdJson> adView_;
    static inline QM::Ad::AdStatus adStatus_ = QM::Ad::AdStatus::Loading;
    static inline std::vector<LoadedHandler> onLoaded_;
};

}  // namespace QM::Ad
