#pragma once

#include <memory>
#include <optional>
#include <tuple>

#include "server/MessagePackObjectBase.h"
#include "server/ReplyLogPolicy.h"
#include "server/account/TakeoverDto.h"

namespace QM {

// The reply of the older account-move client: as the current one without the save version.
class TakeoverJson : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    TakeoverJson() = default;
    explicit TakeoverJson(std::shared_ptr<TakeoverDto> account) : takeover(std::move(account)), isUid(true) {}

    std::shared_ptr<TakeoverDto> takeover;
    bool exists = false;
    std::optional<bool> isUid;
    bool isPassword = false;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&TakeoverJson::error, &TakeoverJson::takeover, &TakeoverJson::exists,
                               &TakeoverJson::isUid, &TakeoverJson::isPassword);
    }
};

}  // namespace QM

// The account uid is the key to the account: never logged.
template <>
struct QM3::Mvc::Core::ReplyLogPolicy<QM::TakeoverJson> {
    static constexpr bool ShowJson = false;
    static std::vector<int> SecretPath() { return {}; }
};
