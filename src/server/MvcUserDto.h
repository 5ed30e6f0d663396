/*
 * Holds a player's account fields, of which the key tuple exposes a single one to the serializer.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "platform/DateTime.h"

namespace QM3::Mvc::User {

// The older framework's user record; only the generated id travels.
class UserDto {
public:
    std::int32_t id = 0;
    std::optional<std::string> publicId;
    std::optional<std::string> language;
    std::optional<std::string> name;
    std::optional<std::string> referrerType;
    platform::DateTime insertDateTime;
    platform::DateTime insertDate;
    platform::DateTime updateDateTime;
    platform::DateTime updateDate;
    std::optional<std::string> appVer;
    std::optional<std::string> model;
    std::optional<std::string> generateId;

    // The tuple order is the wire position. The id sits at 0, and the reply's log mask points
    // there, so a key added before it must change that path too.
    static constexpr auto MessagePackKeys() { return std::make_tuple(&UserDto::generateId); }
};

}  // namespace QM3::Mvc::User
