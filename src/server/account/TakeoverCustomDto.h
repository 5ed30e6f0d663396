#pragma once

#include <optional>
#include <string>
#include <tuple>

namespace QM {

// The account record of the account move: its uid, its ID and the save text it holds.
class TakeoverCustomDto {
public:
    std::optional<std::string> uid;
    std::optional<std::string> name;
    std::optional<std::string> data;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&TakeoverCustomDto::uid, &TakeoverCustomDto::name, &TakeoverCustomDto::data);
    }
};

}  // namespace QM
