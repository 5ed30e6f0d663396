#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace QM::Ad {

// One entry of the ad list: which spot it serves, which of the spot's ad views, whether it is
// on, its weight in percent and its language filter (empty or nil: every language).
class AdDto {
public:
    std::int32_t id = 0;
    std::int32_t spot = 0;
    std::int32_t type = 0;
    bool active = false;
    std::int32_t percent = 0;
    std::int32_t reward = 0;
    std::optional<std::string> language;

    // Whether the language filter admits the device's system language. Computed on first read
    // and kept in the entry (never sent or stored).
    bool JudgeLanguage() const;
    // The test itself, for a language name as the device reports it ("Japanese").
    static bool JudgeLanguage(const std::optional<std::string>& filter, std::string_view systemLanguage);

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&AdDto::id, &AdDto::spot, &AdDto::type, &AdDto::active, &AdDto::percent, &AdDto::reward,
                               &AdDto::language);
    }

    // The cached language test: not computed yet, true or false. Public only so the entry stays
    // a plain record; nothing but JudgeLanguage writes it.
    mutable std::optional<bool> _judgeLanguage;
};

}  // namespace QM::Ad
