#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace ServiceDefinition {

// The OnResult broadcast: the final result text, the wait before the next stretch and whether
// play is over. The game reads only the result.
class ResultResponse {
public:
    static constexpr bool IsValueRecord = true;

    ResultResponse() = default;
    ResultResponse(std::optional<std::string> result, float nextKyokuWaitTime, bool shukyoku)
        : Result(std::move(result)), NextKyokuWaitTime(nextKyokuWaitTime), Shukyoku(shukyoku) {}

    std::optional<std::string> Result;
    float NextKyokuWaitTime = 0.0f;
    bool Shukyoku = false;

    static constexpr auto MessagePackKeys() {
        return std::make_tuple(&ResultResponse::Result, &ResultResponse::NextKyokuWaitTime, &ResultResponse::Shukyoku);
    }
};

}  // namespace ServiceDefinition
