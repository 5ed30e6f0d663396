/*
 * Turns screen views and events into GET addresses and hands them to the hit runner, which calls
 * back with the response for one log line. LogScreen and LogEvent both fetch the cached settings,
 * build the address through CommonQuery and pass Send that address plus the pairs to log. The
 * settings are loaded on first use and kept in a static cache that the state reset clears. Without
 * settings or a runner the hit is dropped, not queued.
 */
#include "services/GoogleAnalytics.h"

#include <nlohmann/json.hpp>

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Services.h"
#include "platform/StaticState.h"
#include "services/GoogleAnalyticsThread.h"

namespace QM {

namespace {

// The tried flag tells a failed load from one not yet attempted, so a missing asset is looked for
// once and not on every hit.
struct Cache {
    std::shared_ptr<const GoogleAnalytics> settings;
    bool tried = false;
};

Cache& Cached() {
    static Cache cache;
    return cache;
}

const bool g_registered = platform::StaticState::Register([] { Cached() = Cache{}; });

std::string Escape(std::string_view text) { return platform::HttpClient::PercentEncode(text); }

}  // namespace

// Absent keys become empty strings, and the ids stay empty when "_trackingId" isn't an object. A
// value of the wrong type, such as a number for "android", throws and ends in the catch, which
// gives null rather than half-filled settings.
std::shared_ptr<const GoogleAnalytics> GoogleAnalytics::FromJson(const std::string& text) {
    try {
        const nlohmann::json root = nlohmann::json::parse(text);
        auto settings = std::make_shared<GoogleAnalytics>();
        if (auto id = root.find("_trackingId"); id != root.end() && id->is_object()) {
            settings->_trackingId.editor = id->value("editor", std::string{});
            settings->_trackingId.android = id->value("android", std::string{});
            settings->_trackingId.ios = id->value("ios", std::string{});
        }
        settings->_collectUrl = root.value("_collectUrl", std::string{});
        return settings;
    } catch (const nlohmann::json::exception& e) {
        platform::Log::Error(std::string("GoogleAnalytics: the settings are not readable: ") + e.what());
        return nullptr;
    }
}

const GoogleAnalytics* GoogleAnalytics::Instance() {
    (void)g_registered;
    Cache& cache = Cached();
    if (!cache.settings && !cache.tried) {
        cache.tried = true;
        if (auto text = platform::Resources::LoadText(std::string("config/") + AssetName)) cache.settings = FromJson(*text);
    }
    if (!cache.settings) platform::Log::Error("GoogleAnalytics: no settings asset, the hit is not sent");
    return cache.settings.get();
}

void GoogleAnalytics::SetInstance(std::shared_ptr<const GoogleAnalytics> settings) {
    // Marks the cache as tried, so passing null turns the hits off instead of causing a load from
    // the asset.
    Cached() = Cache{std::move(settings), true};
}

std::string GoogleAnalytics::DeviceUniqueIdentifier() {
    auto& store = platform::Services::Store();
    std::string id = store.GetString(DeviceUniqueIdentifierKey);
    if (id.empty()) {
        id = platform::Services::DeviceUniqueIdentifier();
        store.SetString(DeviceUniqueIdentifierKey, id);
        // Flushed as soon as it is made, so the client id stays the same even if the app ends
        // before another save.
        store.Save();
    }
    return id;
}

// The "?v=1" is appended directly, so the settings' address must not carry a query of its own. The
// hit type goes in unescaped, which is why callers pass plain literals such as "event"; they then
// add their own fields after the common ones.
std::string GoogleAnalytics::CommonQuery(const GoogleAnalytics& settings, std::string_view hitType) {
    const platform::DeviceInfo& device = platform::Services::Device();
    std::string url = settings._collectUrl;
    url += "?v=1&ul=" + Escape(device.systemLanguage);
    url += "&t=";
    url += hitType;
    url += "&sr=" + std::to_string(platform::Screen::Width()) + "x" + std::to_string(platform::Screen::Height());
    url += "&an=" + Escape(device.productName);
    // The tracking id, package and version are escaped too: a version such as "1.0+b" or a
    // value holding "&" would otherwise corrupt the query (plain values keep their bytes).
    url += "&a=448166238&tid=" + Escape(settings._trackingId.Id());
    url += "&aid=" + Escape(device.packageIdentifier);
    url += "&cid=" + Escape(DeviceUniqueIdentifier());
    url += "&_u=.sB&av=" + Escape(device.appVersion);
    url += "&_v=ma1b3&qt=2500&z=185";
    return url;
}

std::string GoogleAnalytics::ScreenViewUrl(const GoogleAnalytics& settings, const std::string& screenName) {
    return CommonQuery(settings, "appview") + "&cd=" + Escape(screenName);
}

std::string GoogleAnalytics::EventUrl(const GoogleAnalytics& settings, const std::string& eventName,
                                      const std::string& description) {
    return CommonQuery(settings, "event") + "&ec=" + Escape(eventName) + "&ea=" + Escape(description);
}

void GoogleAnalytics::LogScreen(const std::string& screenName) {
    const GoogleAnalytics* settings = Instance();
    if (!settings) return;
    Send(ScreenViewUrl(*settings, screenName), {"title", screenName});
}

void GoogleAnalytics::LogEvent(const std::string& eventName, const std::string& description) {
    const GoogleAnalytics* settings = Instance();
    if (!settings) return;
    Send(EventUrl(*settings, eventName, description), {"eventName", eventName, "description", description});
}

std::string GoogleAnalytics::Joint(const std::vector<std::optional<std::string>>& keyPair) {
    std::string out;
    // Writing i + 1 < size, not i < size - 1, keeps an empty list from wrapping around. An odd
    // last entry is dropped: {"url", "a", "error"} gives just "url:a\n".
    for (std::size_t i = 0; i + 1 < keyPair.size(); i += 2) {
        out += keyPair[i] ? *keyPair[i] : "null";
        out += ":";
        if (keyPair[i + 1]) out += *keyPair[i + 1];
        out += "\n";
    }
    return out;
}

void GoogleAnalytics::Send(std::string url, std::vector<std::optional<std::string>> tail) {
    GoogleAnalyticsThread* runner = GoogleAnalyticsThread::Instance();
    if (!runner) return;
    // The tail moves into the callback because it has to outlive this call; the response arrives
    // later.
    runner->Run(std::move(url), [tail = std::move(tail)](const std::string& address, const platform::HttpResponse& r) {
        std::vector<std::optional<std::string>> pairs = {"url", address, "response",
                                                         std::string(r.body.begin(), r.body.end())};
        const bool failed = r.Failed() || !r.error.empty();
        if (failed) {
            pairs.push_back("error");
            // A failure without an error text is logged by its status, such as "HTTP 404".
            pairs.push_back(r.error.empty() ? std::string("HTTP ") + std::to_string(r.responseCode) : r.error);
        }
        // The caller's pairs come last, so a failed hit reads url, response, error and then the
        // title or event.
        pairs.insert(pairs.end(), tail.begin(), tail.end());
        const std::string line = Joint(pairs);
        if (failed) platform::Log::Error(line);
        else platform::Log::Info(line);
    });
}

}  // namespace QM
