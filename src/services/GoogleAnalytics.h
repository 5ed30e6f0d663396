#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
struct HttpResponse;
}

namespace QM {

// Screen views and events reported to the web analytics collector as one GET per hit, in the
// collector's measurement-protocol query. The settings come from the "GoogleAnalytics" asset
// (assets/config/GoogleAnalytics.json): the tracking ids and the collect endpoint.
class GoogleAnalytics {
public:
    struct Environment {
        std::string editor;
        std::string android;
        std::string ios;
        const std::string& Id() const { return android; }
    };

    static constexpr const char* AssetName = "GoogleAnalytics";
    static constexpr const char* DeviceUniqueIdentifierKey = "QM.GoogleAnalytics.DeviceUniqueIdentifier";

    Environment _trackingId;
    // The collector's address ending in "/collect".
    std::string _collectUrl;

    // Null (logged) when the asset is missing or unreadable: no hit is then sent.
    static const GoogleAnalytics* Instance();
    static void SetInstance(std::shared_ptr<const GoogleAnalytics> settings);
    static std::shared_ptr<const GoogleAnalytics> FromJson(const std::string& text);

    // The client id, made once per install from the device's unique identifier.
    static std::string DeviceUniqueIdentifier();

    static void LogScreen(const std::string& screenName);
    static void LogEvent(const std::string& eventName, const std::string& description);

    // "key:value\n" for each whole pair; an absent key reads "null", an absent value nothing.
    static std::string Joint(const std::vector<std::optional<std::string>>& keyPair);

    // The hit's whole address (tests compare it byte for byte).
    static std::string ScreenViewUrl(const GoogleAnalytics& settings, const std::string& screenName);
    static std::string EventUrl(const GoogleAnalytics& settings, const std::string& eventName,
                                const std::string& description);

private:
    static std::string CommonQuery(const GoogleAnalytics& settings, std::string_view hitType);
    static void Send(std::string url, std::vector<std::optional<std::string>> tail);
};

}  // namespace QM
