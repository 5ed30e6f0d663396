/*
 * Walks text one UTF-8 sequence at a time, either to check it or to repair it. Both public
 * functions rely on one helper for the length of the sequence at an offset, where 0 marks a bad
 * byte.
 */
#include "Utf8Text.h"

#include <cstdint>

namespace testserver {

namespace {

// The length of the valid sequence starting at `i`, 0 when none starts there.
std::size_t SequenceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;   // overlong
        if (lead == 0xed) high = 0x9f;  // surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;   // overlong
        if (lead == 0xf4) high = 0x8f;  // above U+10FFFF
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const std::uint8_t b = byte(i + k);
        // Only the second byte has a range that depends on the lead; later ones take 80 to BF. So
        // E0 80 80 fails at k = 1, since 80 is below A0.
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xbf)) return 0;
    }
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceAt(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inInvalid = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceAt(text, i);
        if (n == 0) {
            // A run of adjacent bad bytes gives a single replacement: 61 FF FE 62 becomes 61,
            // U+FFFD, 62. Stepping by one byte lets decoding resume at the next valid lead.
            if (!inInvalid) out += "\xef\xbf\xbd";
            inInvalid = true;
            ++i;
            continue;
        }
        inInvalid = false;
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace testserver
