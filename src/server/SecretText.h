#pragma once

#include <string>
#include <string_view>

namespace QM3::Mvc::Core {

// How a secret (a generated id, a password) stands in a log line: its first four characters
// and "***", never whole.
inline std::string MaskedSecret(std::string_view secret) {
    constexpr std::size_t Shown = 4;
    return (secret.size() > Shown ? std::string(secret.substr(0, Shown)) : std::string()) + "***";
}

}  // namespace QM3::Mvc::Core
