/*
 * Copies the bound framebuffer into an opaque picture, top row first, and saves such pictures as
 * PNG files, logging the outcome.
 */
#include "desktop/Screenshot.h"

#include <GL/gl.h>

#include <cstring>
#include <stb_image_write.h>

#include "platform/Log.h"

namespace desktop {

Image ReadFramebuffer(int width, int height) {
    Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    // The buffer has no room for row padding; an alignment of 8 would pad rows of odd width and
    // write past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // OpenGL returns the bottom row first, so with a height of 3 the output rows 0, 1, 2 come
        // from rows 2, 1, 0.
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    // The framebuffer's alpha is what blending left behind; a screenshot is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool WritePng(const std::string& path, const Image& image) {
    // The length must match the dimensions exactly, because the encoder reads width * height * 4
    // bytes without knowing the vector's size.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        platform::Log::Error("Screenshot: nothing to write to " + path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        platform::Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    platform::Log::Info("Screenshot: " + std::to_string(image.width) + " x " + std::to_string(image.height) + " written to " + path);
    return true;
}

}  // namespace desktop
