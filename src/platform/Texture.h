#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A decoded picture in memory: RGBA, 8 bits a channel, rows top to bottom. The desktop
// renderer uploads it when it is first drawn and frees its copy with the picture.
struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace platform
