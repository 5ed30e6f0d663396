#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>

#include "server/MessagePackObjectBase.h"
#include "server/ReplyLogPolicy.h"
#include "server/account/TakeoverCustomDto.h"

namespace QM {

// The reply of every account-move action. Missing positions read as their zero value (a reply
// without position 5 has version 0), except `isUid`, which stays none unless the server said
// it: only a uid the server plainly denies counts as unknown.
class TakeoverCustomJson : public QM3::Mvc::Core::MessagePackObjectBase {
public:
    TakeoverCustomJson() = default;
    // An answer about a known account.
    explicit TakeoverCustomJson(std::shared_ptr<TakeoverCustomDto> account) : takeover(std::move(account)), isUid(true) {}

    std::shared_ptr<TakeoverCustomDto> takeover;
    bool exists = false;
    std::optional<bool> isUid;
    bool isPassword = false;
    std::int32_t savedata_ver = -1;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&TakeoverCustomJson::error, &TakeoverCustomJson::takeover, &TakeoverCustomJson::exists,
                               &TakeoverCustomJson::isUid, &TakeoverCustomJson::isPassword,
                               &TakeoverCustomJson::savedata_ver);
    }
};

}  // namespace QM

// The reply carries a whole save text: the request log never shows its body.
template <>
struct QM3::Mvc::Core::ReplyLogPolicy<QM::TakeoverCustomJson> {
    static constexpr bool ShowJson = false;
    static std::vector<int> SecretPath() { return {}; }
};
