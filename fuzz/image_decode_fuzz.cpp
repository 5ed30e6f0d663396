// Runs the downloaded-picture decoder over arbitrary bytes: any input gives a texture within
// the side limit or an error text, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/ImageDownload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = platform::ImageDownload::Decode(data, size);
    if (result.Ok()) {
        const auto& t = *result.texture;
        if (t.width <= 0 || t.height <= 0 || t.width > platform::ImageDownload::MaxSide ||
            t.height > platform::ImageDownload::MaxSide ||
            t.rgba.size() != static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4)
            std::abort();
    } else if (result.error.empty()) {
        std::abort();
    }
    return 0;
}
