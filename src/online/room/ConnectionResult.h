#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace ServiceDefinition {

// The answer to CheckConnection: a text the lag probe logs.
class ConnectionResult {
public:
    static constexpr bool IsValueRecord = true;

    ConnectionResult() = default;
    explicit ConnectionResult(std::optional<std::string> result) : Result(std::move(result)) {}

    std::optional<std::string> Result;

    static constexpr auto MessagePackKeys() { return std::make_tuple(&ConnectionResult::Result); }
};

}  // namespace ServiceDefinition
