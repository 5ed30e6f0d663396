#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// An RGBA picture, top row first (as image files store it).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel at (x, y) counted from the bottom left, as the host's screen points are.
    const std::uint8_t* PixelFromBottom(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    }
};

// The bound framebuffer's pixels (width x height from the bottom left), as a picture.
Image ReadFramebuffer(int width, int height);

// Writes the picture as a PNG; false with a log line when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);

}  // namespace desktop
