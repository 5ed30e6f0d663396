#pragma once

#include <memory>
#include <tuple>

#include "server/MessagePackObjectBase.h"
#include "server/MvcUserDto.h"
#include "server/ReplyLogPolicy.h"

namespace QM3::Mvc::User {

// The older framework's registration and login reply: position 1 is the user record.
class UserMpo : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    std::shared_ptr<UserDto> User;

    static constexpr auto MessagePackKeys() { return std::make_tuple(&UserMpo::error, &UserMpo::User); }
};

}  // namespace QM3::Mvc::User

// Carries the generated id (position 1, then 0): logged masked.
template <>
struct QM3::Mvc::Core::ReplyLogPolicy<QM3::Mvc::User::UserMpo> {
    static constexpr bool ShowJson = true;
    static std::vector<int> SecretPath() { return {1, 0}; }
};
