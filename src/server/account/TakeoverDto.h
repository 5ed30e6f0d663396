#pragma once

#include <optional>
#include <string>
#include <tuple>

namespace QM {

// The account record of the older account-move client: uid and ID, no save text.
class TakeoverDto {
public:
    std::optional<std::string> uid;
    std::optional<std::string> name;

    static constexpr auto MessagePackKeys() { return std::make_tuple(&TakeoverDto::uid, &TakeoverDto::name); }
};

}  // namespace QM
