#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "platform/DateTime.h"

namespace QM {

// The user record of registration, login and the login-bonus calls. Only the generated id and
// the server's current time (UTC) travel; the other fields are never filled.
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
    platform::DateTime serverDateTime;

    static constexpr auto MessagePackKeys() { return std::make_tuple(&UserDto::generateId, &UserDto::serverDateTime); }
};

}  // namespace QM
