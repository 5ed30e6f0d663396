#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/DateTime.h"

namespace QM {

// One promotion of the server: where and for whom it may show, its period, how often, what
// its dialog says, the link its Yes opens and its gift. Read by position.
class IncentiveDto {
public:
    std::int32_t id = 0;
    std::int32_t spot = 0;
    bool active = false;
    // Target languages, comma-separated; "!" before a name excludes it; empty: every language.
    std::optional<std::string> language;
    std::int32_t firstView = 0;
    bool last = false;
    std::int32_t interval = 0;
    // 1 diamonds, 2 coins, other values no gift.
    std::int32_t incentiveType = 0;
    std::int32_t incentiveVolume = 0;
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::optional<std::string> textOk;
    std::optional<std::string> textNg;
    std::optional<std::string> imageName;
    std::optional<std::string> url;
    std::optional<std::string> appVer;
    platform::DateTime start;
    platform::DateTime end;

    // Whether the row is meant for the device's system language.
    bool JudgeLanguage() const;
    // The same against a given system language name ("Japanese", "ChineseSimplified", ...).
    static bool JudgeLanguage(std::string_view language, std::string_view systemLanguage);

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&IncentiveDto::id, &IncentiveDto::spot, &IncentiveDto::active, &IncentiveDto::language,
                               &IncentiveDto::firstView, &IncentiveDto::last, &IncentiveDto::interval,
                               &IncentiveDto::incentiveType, &IncentiveDto::incentiveVolume, &IncentiveDto::title,
                               &IncentiveDto::message, &IncentiveDto::textOk, &IncentiveDto::textNg,
                               &IncentiveDto::imageName, &IncentiveDto::url, &IncentiveDto::appVer,
                               &IncentiveDto::start, &IncentiveDto::end);
    }
};

}  // namespace QM
