#pragma once

#include <string>
#include <string_view>

namespace testserver {

// UTF-8 as the game's strict MessagePack readers take it: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
// The text with every invalid sequence replaced by U+FFFD (one per maximal invalid part).
std::string ValidUtf8(std::string_view text);

}  // namespace testserver
