/*
 * Fetches the ad list, falls back to stored or built-in entries, and picks an entry for a spot by
 * weight. Initialize creates a runner object for two independent coroutines, the list fetch and
 * the advertising-id report. The fetch ends in FinishLoad, which settles adView_ and adStatus_ and
 * then calls the handlers; Judge reads adView_ from then on. All of this state is static, and
 * ResetStatics returns it to the start.
 */
#include "services/ads/AdManager.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Guarded.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/OutsideServices.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "server/StringFormat.h"
#include "server/WebRequestExtensions.h"
#include "services/ads/AdThread.h"

namespace QM::Ad {

namespace {

using QM3::Mvc::Core::MessagePackObjectBase;
using QM3::Mvc::Core::WebRequestExtensions;

struct Settings {
    std::shared_ptr<const AdManager> loaded;
};

// A function-local static is built on first call, so it can be used during static initialisation
// whatever the order of the source files.
Settings& Cached() {
    static Settings settings;
    return settings;
}

platform::Handle<AdThread>& Thread() {
    static platform::Handle<AdThread> thread;
    return thread;
}

const bool g_registered = platform::StaticState::Register([] { AdManager::ResetStatics(); });

// A missing key takes its default, but a key of the wrong type makes value() throw. FromJson
// catches that, so one entry with a text as its id rejects the whole settings text. Only language
// is lenient: a null or a number there leaves the field as it was.
std::shared_ptr<AdDto> EntryFromJson(const nlohmann::json& item) {
    auto entry = std::make_shared<AdDto>();
    entry->id = item.value("id", 0);
    entry->spot = item.value("spot", 0);
    entry->type = item.value("type", 0);
    entry->active = item.value("active", false);
    entry->percent = item.value("percent", 0);
    entry->reward = item.value("reward", 0);
    if (auto language = item.find("language"); language != item.end() && language->is_string())
        entry->language = language->get<std::string>();
    return entry;
}

}  // namespace

std::shared_ptr<const AdManager> AdManager::FromJson(const std::string& text) {
    try {
        // Malformed text throws here. A root that is not an object, such as an array, parses well
        // but throws at the first value() call below, so both end in the null result.
        const nlohmann::json root = nlohmann::json::parse(text);
        auto settings = std::make_shared<AdManager>();
        if (auto url = root.find("_url"); url != root.end() && url->is_object()) {
            settings->_url._android = url->value("_android", std::string{});
            settings->_url._iOS = url->value("_iOS", std::string{});
        }
        settings->_useLastData = root.value("_useLastData", true);
        if (auto list = root.find("_useDefaultData"); list != root.end() && list->is_array())
            for (const auto& item : *list)
                if (item.is_object()) settings->_useDefaultData.push_back(EntryFromJson(item));
        return settings;
    } catch (const nlohmann::json::exception& e) {
        platform::Log::Error(std::string("AdManager: the settings are not readable: ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<const AdManager> AdManager::Instance() {
    (void)g_registered;
    Settings& cache = Cached();
    if (!cache.loaded) {
        if (auto text = platform::Resources::LoadText(AssetName)) cache.loaded = FromJson(*text);
        if (!cache.loaded) {
            platform::Log::Error("AdManager: no settings asset; no ad server and no built-in list");
            // The empty settings are cached too, so a failed load is logged once and not tried
            // again on each call.
            cache.loaded = std::make_shared<AdManager>();
        }
    }
    return cache.loaded;
}

// Passing null empties the cache, and the next Instance() call loads the asset again.
void AdManager::SetInstance(std::shared_ptr<const AdManager> settings) { Cached().loaded = std::move(settings); }

bool AdManager::Initialized() { return static_cast<bool>(Thread()); }

void AdManager::Initialize() {
    (void)g_registered;
    if (Initialized()) return;
    platform::GameObject* object = platform::GameObject::Create(ThreadObjectName);
    platform::Object::DontDestroyOnLoad(object);
    AdThread* thread = object->AddComponent<AdThread>();
    // Stored before the coroutines start, so an Initialize call made from within them finds the
    // framework running and returns.
    Thread() = thread;
    const std::string base = Instance()->_url.Url();
    thread->Run(LoadList(base + "/Ad/" + "GetAdList"));
    thread->Run(InsertAdvertisingId(base + "/Ad/InsertAdvertisingId", AdvertisingId()));
}

const std::vector<std::shared_ptr<AdDto>>* AdManager::AdParameter() {
    // The pointer reaches into adView_ and owns nothing. Code that may hold it across ResetStatics
    // has to keep the AdView() pointer as well.
    return HasEntries(adView_) ? &*adView_->adList : nullptr;
}

void AdManager::OnLoaded(LoadedHandler handler) {
    (void)g_registered;
    // FinishLoad calls the handlers once, so one added after the status has settled is not called.
    // AdStatus() and AdView() give such a caller the result.
    if (handler) onLoaded_.push_back(std::move(handler));
}

std::string AdManager::LastData() { return platform::Services::Store().GetString(LastDataKey); }

void AdManager::SetLastData(const std::string& text) {
    auto& store = platform::Services::Store();
    store.SetString(LastDataKey, text);
    store.Save();
}

std::string AdManager::AdvertisingId() {
    std::string id;
    // A missing or refusing service counts as no id.
    platform::Guarded([&] { id = platform::OutsideServices::AdvertisingId().Read(); },
                      [] { return "AdManager: reading the advertising id"; });
    return id;
}

bool AdManager::HasEntries(const std::shared_ptr<AdJson>& list) {
    return list && list->adList && !list->adList->empty();
}

// The address is taken by value because the coroutine outlives the caller's temporary text.
platform::Coroutine AdManager::LoadList(std::string url) {
    struct Outcome {
        bool ended = false;
        std::shared_ptr<AdJson> reply;
    };
    // Shared by the coroutine and both callbacks, so it stays valid whichever of them goes last.
    auto outcome = std::make_shared<Outcome>();
    WebRequestExtensions::SendWebRequest<AdJson>(
        url,
        [outcome, url](std::shared_ptr<AdJson> reply) {
            std::string text;
            platform::Guarded([&] { text = StringFormat::Serialize(reply); },
                              [] { return "AdManager: writing the ad list's text"; });
            // The text stays empty when writing it failed, and the list stored earlier is then
            // kept.
            if (!text.empty()) SetLastData(text);
            platform::Log::Info("AdManager Url : " + url + "\n" + text);
            outcome->reply = std::move(reply);
            outcome->ended = true;
        },
        [outcome](const platform::HttpResponse*) { outcome->ended = true; }, 0);
    while (!outcome->ended) co_await platform::NextFrame{};
    // The reply is null here when the request failed.
    FinishLoad(std::move(outcome->reply));
}

void AdManager::FinishLoad(std::shared_ptr<AdJson> reply) {
    (void)g_registered;
    // The status settles once per run; a later end (a host that settled the list before the
    // fetch came back) changes nothing.
    if (adStatus_ != QM::Ad::AdStatus::Loading) return;
    // The reply is in force even with an empty list (the fallbacks below may replace it).
    if (reply) adView_ = std::move(reply);
    const std::shared_ptr<const AdManager> settings = Instance();
    // The sources are tried in order: reply, stored list, built-in list, each only while the list
    // in force has no entries. For example, with an empty reply, _useLastData off and two built-in
    // entries, the built-in list wins.
    if (!HasEntries(adView_) && settings->_useLastData) {
        const std::string stored = LastData();
        if (!stored.empty()) {
            std::shared_ptr<AdJson> last;
            // An unreadable stored list counts as none; the built-in list may still apply.
            if (platform::Guarded([&] { last = StringFormat::Deserialize<std::shared_ptr<AdJson>>(stored); },
                                  [] { return "AdManager: reading the stored ad list"; }) &&
                last)
                adView_ = std::move(last);
        }
    }
    if (!HasEntries(adView_) && !settings->_useDefaultData.empty())
        adView_ = std::make_shared<AdJson>(AdJson::AdList{settings->_useDefaultData});
    if (HasEntries(adView_)) {
        const auto empty = std::count(adView_->adList->begin(), adView_->adList->end(), nullptr);
        if (empty > 0)
            platform::Log::Error("AdManager: empty entries in the ad list: " + std::to_string(empty) +
                                 "; the choice passes over them");
    }
    // Loaded means that a list object is at hand, not that it has entries: an empty reply with no
    // usable fallback still counts as Loaded, while AdParameter() gives null. The status is set
    // before the handlers run, so they read the settled value.
    adStatus_ = adView_ ? QM::Ad::AdStatus::Loaded : QM::Ad::AdStatus::FailedToLoad;
    // A copy: a handler may subscribe another.
    const std::vector<LoadedHandler> handlers = onLoaded_;
    // Each handler is guarded on its own, so one that throws does not keep the rest from being
    // called.
    for (const LoadedHandler& handler : handlers)
        platform::Guarded([&] { handler(adView_); }, [] { return "AdManager: a handler of OnLoaded"; });
}

platform::Coroutine AdManager::InsertAdvertisingId(std::string url, std::string id) {
    std::string text = "AdManager Url : " + url + "\nAdManager advertisingId : " + id;
    const int flag = platform::Services::Store().GetInt(InsertAdvertisingIdKey, 0);
    // An empty id is not sent and leaves the flag alone, so a later run can still report once an
    // id is available.
    if (id.empty() || flag == 1) {
        platform::Log::Info(text + "\nInsertAdvertisingId : " + std::to_string(flag));
        co_return;
    }
    // The coroutine does not wait for the answer, so the callback holds its own copy of the text.
    // The flag is written only on success; after a failure the next run sends the id again.
    WebRequestExtensions::SendWebRequest<MessagePackObjectBase>(
        url, platform::FormFields{{"advertisingId", id}},
        [text](std::shared_ptr<MessagePackObjectBase>) {
            auto& store = platform::Services::Store();
            store.SetInt(InsertAdvertisingIdKey, 1);
            store.Save();
            platform::Log::Info(text + "\nSuccess");
        },
        {}, 0);
}

std::shared_ptr<AdDto> AdManager::Judge(int spot) { return Judge(spot, adView_); }

// Draws for the entries in list order against the weight left, starting at 100. With weights 30
// and 20, the first is taken when a draw from 0 to 100 is at most 30. Otherwise 70 is left, and
// the second is taken when a draw from 0 to 70 is at most 20. That gives about 30%, 20% and, for
// the null result, 50%.
std::shared_ptr<AdDto> AdManager::Judge(int spot, const std::shared_ptr<AdJson>& list) {
    if (!HasEntries(list)) return nullptr;
    float a = 100.0f;
    for (const std::shared_ptr<AdDto>& entry : *list->adList) {
        // Entries passed over use up no weight, so the percentages count only among the spot's
        // active entries for this language.
        if (!entry || !entry->active || entry->spot != spot || !entry->JudgeLanguage()) continue;
        // With the weight used up the range runs from a (below 0) up to 0.
        const float r = a >= 0.0f ? platform::Services::Random().Range(0.0f, a) : platform::Services::Random().Range(a, 0.0f);
        if (r <= static_cast<float>(entry->percent)) return entry;
        a -= static_cast<float>(entry->percent);
    }
    return nullptr;
}

// With the handle empty and the status back at Loading, Initialize can start again and the next
// FinishLoad takes effect.
void AdManager::ResetStatics() {
    Cached() = Settings{};
    Thread() = nullptr;
    adView_ = nullptr;
    adStatus_ = QM::Ad::AdStatus::Loading;
    onLoaded_.clear();
}

}  // namespace QM::Ad
