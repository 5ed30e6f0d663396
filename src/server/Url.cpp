/*
 * Reads the server addresses from a JSON settings asset and joins them into request URLs and room
 * hosts. One settings object per process sits in a slot: the static builders reach it through
 * Instance(), which fills it on first use, and SetInstance replaces or empties it. A load runs
 * from AssetPath through LoadFile to FromJson; failure at either stage comes back as nullopt,
 * which Instance turns into default settings.
 */
#include "server/Url.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/StaticState.h"

namespace QM {

namespace {

// A function-local static is built on the first call, so the slot exists whichever translation
// unit's static initialisation reaches it first.
std::optional<Url>& Cached() {
    static std::optional<Url> cached;
    return cached;
}

// The value is only a hook to run the registration during static initialisation. The callback
// empties the slot, so the next Instance() loads the asset again.
const bool g_registered = platform::StaticState::Register([] { Cached().reset(); });

// A missing or null key leaves the target untouched, so the member's default survives: without
// "_testPort" the port stays 50051. A value of the wrong type makes get throw, which FromJson
// catches.
template <typename T>
void Read(const nlohmann::json& object, const char* key, T& into) {
    if (auto it = object.find(key); it != object.end() && !it->is_null()) into = it->get<T>();
}

}  // namespace

// With _url "r", server number 3 and _domain "d" the result is "r3.d". In test mode the number is
// ignored, so all servers share one host.
std::string Url::RoomHostURL::Domain(int serverNumber) const {
    if (_testMode) return _test;
    return _url + std::to_string(serverNumber) + "." + _domain;
}

int Url::RoomHostURL::Port() const { return _testMode ? _testPort : 50051; }

// A missing section keeps its defaults, and so does a root that is no object: "[]" gives a default
// Url, not nullopt. Text that cannot be parsed, or a value of the wrong type, discards the partly
// filled object.
std::optional<Url> Url::FromJson(std::string_view text) {
    try {
        const nlohmann::json root = nlohmann::json::parse(text);
        Url url;
        if (auto mvc = root.find("_mvc"); mvc != root.end()) {
            Read(*mvc, "_testMode", url._mvc._testMode);
            Read(*mvc, "_android", url._mvc._android);
            Read(*mvc, "_ios", url._mvc._ios);
            Read(*mvc, "_test", url._mvc._test);
        }
        if (auto room = root.find("_room"); room != root.end()) {
            Read(*room, "_testMode", url._room._testMode);
            Read(*room, "_url", url._room._url);
            Read(*room, "_test", url._room._test);
            Read(*room, "_domain", url._room._domain);
            Read(*room, "_testPort", url._room._testPort);
        }
        return url;
    } catch (const nlohmann::json::exception& e) {
        platform::Log::Error(std::string("Url: the settings are not readable: ") + e.what());
        return std::nullopt;
    }
}

std::optional<Url> Url::LoadFile(const std::string& path) {
    // Binary mode hands the parser the file's bytes without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        platform::Log::Error("Url: no settings file at " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file yields empty text, which FromJson rejects as a parse error, so it ends in
    // nullopt as well.
    text << in.rdbuf();
    return FromJson(text.str());
}

std::string Url::AssetPath() { return std::string(GAME_ASSET_DIR) + "/config/" + AssetName + ".json"; }

// The reference points into the slot, so it must not be kept across SetInstance or a reset.
const Url& Url::Instance() {
    (void)g_registered;
    auto& cached = Cached();
    // The fallback is cached too: after a failed load the file is not tried again until the slot
    // is emptied.
    if (!cached) cached = LoadFile(AssetPath()).value_or(Url{});
    return *cached;
}

void Url::SetInstance(std::optional<Url> settings) { Cached() = std::move(settings); }

std::string Url::_mvcUrl() { return Instance()._mvc.Domain() + "/Redezoriv"; }

// Path("User", "Login") gives the domain followed by "/Redezoriv/User/Login". Nothing is escaped,
// and an empty action leaves a trailing slash.
std::string Url::Path(std::string_view controller, std::string_view add) {
    std::string url = _mvcUrl();
    url += '/';
    url += controller;
    url += '/';
    url += add;
    return url;
}

std::string Url::User(std::string_view add) { return Path("User", add); }
std::string Url::UserData(std::string_view add) { return Path("UserData", add); }
std::string Url::RedezorivUser(std::string_view add) { return Path("RedezorivUser", add); }
std::string Url::Ranking(std::string_view add) { return Path("Ranking", add); }
std::string Url::InstallReferrer(std::string_view add) { return Path("InstallReferrer", add); }
// The controller text goes into the address as spelled: "Takeover" here and "TakeOverUser" below
// differ in the case of the "o".
std::string Url::Takeover(std::string_view add) { return Path("Takeover", add); }
std::string Url::TakeOverUser(std::string_view add) { return Path("TakeOverUser", add); }
std::string Url::GameHistory(std::string_view add) { return Path("GameHistory", add); }
std::string Url::History(std::string_view add) { return Path("History", add); }
std::string Url::General(std::string_view add) { return Path("General", add); }
std::string Url::Incentive(std::string_view add) { return Path("Incentive", add); }
std::string Url::Present(std::string_view add) { return Path("Present", add); }
std::string Url::Online(std::string_view add) { return Path("Online", add); }
std::string Url::OnlineUser(std::string_view add) { return Path("OnlineUser", add); }
std::string Url::ErrorCode(std::string_view add) { return Path("ErrorCode", add); }
std::string Url::Report(std::string_view add) { return Path("Report", add); }
std::string Url::FeedBack(std::string_view add) { return Path("FeedBack", add); }
std::string Url::Account(std::string_view add) { return Path("Account", add); }
std::string Url::Referrer(std::string_view add) { return Path("Referrer", add); }

// Host and port follow the same _room flag, so the test host is paired with the test port. The
// API's _mvc flag is separate and does not affect rooms.
std::string Url::RoomHost(int serverNumber) { return Instance()._room.Domain(serverNumber); }

int Url::RoomPort() { return Instance()._room.Port(); }

}  // namespace QM
