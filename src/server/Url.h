#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QM {

// The deployment addresses of the game's servers (the "Url" settings asset, assets/config/
// Url.json) and the builders of every API path: domain + "/Redezoriv" + "/" + controller +
// "/" + action, plain concatenation.
class Url {
public:
    // The API server's domains (scheme and host, no trailing slash).
    struct Environment {
        bool _testMode = false;
        std::string _android;
        std::string _ios;
        std::string _test;
        const std::string& Domain() const { return _testMode ? _test : _android; }
    };

    // The room servers: prefix + number + "." + domain, or the test host in test mode.
    struct RoomHostURL {
        bool _testMode = false;
        std::string _url;
        std::string _test;
        std::string _domain;
        // The room server's port in test mode, so a local service may sit on any port.
        int _testPort = 50051;
        std::string Domain(int serverNumber) const;
        int Port() const;
    };

    Environment _mvc;
    RoomHostURL _room;

    static constexpr const char* AssetName = "Url";

    // Loaded from the app's assets on first use. A build without the file logs an error and
    // runs with empty addresses: every call then fails as a request to a malformed address.
    static const Url& Instance();
    // Replaces the loaded settings (tests, a different deployment); nullopt loads the asset again.
    static void SetInstance(std::optional<Url> settings);

    static std::optional<Url> FromJson(std::string_view text);
    static std::optional<Url> LoadFile(const std::string& path);
    static std::string AssetPath();

    static std::string _mvcUrl();

    static std::string User(std::string_view add);
    static std::string UserData(std::string_view add);
    static std::string RedezorivUser(std::string_view add);
    static std::string Ranking(std::string_view add);
    static std::string InstallReferrer(std::string_view add);
    static std::string Takeover(std::string_view add);
    static std::string TakeOverUser(std::string_view add);
    static std::string GameHistory(std::string_view add);
    static std::string History(std::string_view add);
    static std::string General(std::string_view add);
    static std::string Incentive(std::string_view add);
    static std::string Present(std::string_view add);
    static std::string Online(std::string_view add);
    static std::string OnlineUser(std::string_view add);
    static std::string ErrorCode(std::string_view add);
    static std::string Report(std::string_view add);
    static std::string FeedBack(std::string_view add);
    static std::string Account(std::string_view add);
    static std::string Referrer(std::string_view add);

    static std::string RoomHost(int serverNumber);
    // The room servers' port: 50051, or the test port in test mode.
    static int RoomPort();

private:
    static std::string Path(std::string_view controller, std::string_view add);
};

}  // namespace QM
