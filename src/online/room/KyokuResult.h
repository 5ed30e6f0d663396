#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace ServiceDefinition {

// A stretch's result as the room service keeps it; no call carries it.
class KyokuResult {
public:
    std::optional<std::string> onlineResult;
    std::int32_t nextKyokuWaitTime = 0;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&KyokuResult::onlineResult, &KyokuResult::nextKyokuWaitTime);
    }
};

}  // namespace ServiceDefinition
