#pragma once

#include <string_view>

// The length of a UTF-8 text in UTF-16 code units, as the game's length limits count it: a
// character beyond the basic plane (most emoji) counts 2, any other character 1.
namespace Utf16Length {

inline int Of(std::string_view text) {
    int units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;  // continuation byte
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace Utf16Length
