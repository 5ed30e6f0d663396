#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/DateTime.h"

namespace QM {

// Where the install came from, asked once per install of the phone's install-referrer
// plug-in, kept as stored values and registered on the server with the player's id.
class InstallReferrer {
public:
    static constexpr const char* IsRegisteredKey = "wM6qtIUxB8RwelYIPtc9ZqKfyOWgVkKD";
    static constexpr const char* ReferrerKey = "pCMTj4qpP1bdGEqoj6qNF0TvkAz9opBG";
    static constexpr const char* ClickKey = "D04DTtJzLTSDi8h1keSo1YesUspDLrtz";
    static constexpr const char* BeginKey = "bAmdQApfsaHgkg1NNZkvuea9WiwQt2SV";
    static constexpr const char* ReceiverPrefix = "InstallReferrerReceiver_";

    static const platform::DateTime UNIX_EPOCH;

    using Action = std::function<void(const std::string& referrer, std::int64_t click, std::int64_t begin)>;

    // The stored values; the setters write at once without flushing the store.
    static bool IsRegistered();
    static void SetIsRegistered(bool value);
    static std::string Referrer();
    static void SetReferrer(const std::string& value);
    // Kept as decimal text; an empty (or unreadable) text reads as 0.
    static std::int64_t Click();
    static void SetClick(std::int64_t value);
    static std::int64_t Begin();
    static void SetBegin(std::int64_t value);

    // Starts the capture for this player: once per install, and only while the network is
    // reachable (an unreachable start changes nothing, so a later start asks again).
    static void Initialize(const std::string& generate_id);
    // Asks the plug-in; once the answer is stored, calls the action with the stored values.
    static void GetReferrer(Action action);
    // Posts the referrer (nothing without an id).
    static void Register(const std::string& generate_id, const std::string& referrer, std::int64_t click,
                         std::int64_t begin);
    // Whole seconds since 1970-01-01 00:00:00 UTC, fractions cut off.
    static std::int64_t ToUnixTime(platform::DateTime value);

    // A decimal 64-bit integer ("-" allowed), nothing when the text is not one.
    static std::optional<std::int64_t> ParseInt64(const std::string& text);

    // Shared with the framework's older client, whose keys start with a prefix: stores the
    // answer "referrer,click,begin" under the prefixed keys, stopping (logged) at the first
    // part that does not fit and keeping what was stored before it; with all three stored,
    // calls the action with the values read back.
    static void StoreAnswer(const std::string& answer, const std::string& keyPrefix, const Action& action);
    // Makes a receiver for one answer and asks the plug-in; a plug-in failure is logged.
    static void Ask(std::function<void(const std::string&)> onAnswer);
};

}  // namespace QM
