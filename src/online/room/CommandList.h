#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace ServiceDefinition {

// One command text as a record of its own; no call carries it.
class CommandList {
public:
    static constexpr bool IsValueRecord = true;

    CommandList() = default;
    explicit CommandList(std::optional<std::string> command) : Command(std::move(command)) {}

    std::optional<std::string> Command;

    // The command, or empty text when it is absent.
    std::string ToString() const { return Command.value_or(std::string()); }

    static constexpr auto MessagePackKeys() { return std::make_tuple(&CommandList::Command); }
};

}  // namespace ServiceDefinition
