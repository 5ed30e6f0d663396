/*
 * Builds PNG files in memory, byte by byte, with zlib for the compression and the checksums. Both
 * public makers follow the same path: Header writes the signature and the IHDR chunk, then Chunk
 * appends the compressed pixel data and the empty IEND chunk.
 */
#include "NewsImages.h"

#include <vector>

#include <zlib.h>

namespace testserver::NewsImages {

namespace {

void Be32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

// The length counts the data alone, but the checksum covers type and data: IHDR declares 13 bytes
// and sums 17.
void Chunk(std::string& out, const char* type, const std::string& data) {
    Be32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    Be32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

std::string Header(std::uint32_t width, std::uint32_t height) {
    std::string ihdr;
    Be32(ihdr, width);
    Be32(ihdr, height);
    // The explicit length matters, because a plain C string would end at the first zero byte.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    std::string out("\x89PNG\r\n\x1a\n", 8);
    Chunk(out, "IHDR", ihdr);
    return out;
}

std::string Deflate(const std::string& raw) {
    // compressBound gives the largest size the result can take, so the buffer suffices; compress
    // then sets size to the bytes really written.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<Bytef> packed(size);
    compress(packed.data(), &size, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
    return std::string(reinterpret_cast<const char*>(packed.data()), size);
}

}  // namespace

std::uint32_t CourtPixel(int width, int height, int x, int y) {
    (void)width;
    (void)x;
    // Whole-number division sets the edges: height 10 makes rows 4 and 5 white, and height 1 has
    // no band at all.
    const bool band = y >= height * 2 / 5 && y < height * 3 / 5;
    return band ? 0xffffffffu : 0x2e8b57ffu;  // RGBA
}

std::string CourtPng(int width, int height) {
    // Each row takes 1 + 4 * width bytes, so a 2 x 2 picture has 18 before compression.
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // no filter on the row
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = CourtPixel(width, height, x, y);
            for (int shift = 24; shift >= 0; shift -= 8) raw += static_cast<char>((p >> shift) & 0xff);
        }
    }
    std::string out = Header(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    Chunk(out, "IDAT", Deflate(raw));
    Chunk(out, "IEND", "");
    return out;
}

std::string HeaderOnlyPng(std::uint32_t width, std::uint32_t height) {
    std::string out = Header(width, height);
    // The 64 zero bytes do not depend on the declared sides, so a reader that believes the header
    // runs out of pixel data.
    Chunk(out, "IDAT", Deflate(std::string(64, '\0')));
    Chunk(out, "IEND", "");
    return out;
}

}  // namespace testserver::NewsImages
