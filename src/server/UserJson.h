#pragma once

#include <memory>
#include <tuple>

#include "server/MessagePackObjectBase.h"
#include "server/ReplyLogPolicy.h"
#include "server/UserDto.h"

namespace QM {

// Reply of registration, login and the login-bonus calls: position 1 is the user record.
class UserJson : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    std::shared_ptr<UserDto> user;

    static constexpr auto MessagePackKeys() { return std::make_tuple(&UserJson::error, &UserJson::user); }
};

}  // namespace QM

// The reply carries the player's generated id (position 1, then 0): logged masked.
template <>
struct QM3::Mvc::Core::ReplyLogPolicy<QM::UserJson> {
    static constexpr bool ShowJson = true;
    static std::vector<int> SecretPath() { return {1, 0}; }
};
