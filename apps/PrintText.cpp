/*
 * Writes the text piece by piece, cutting at each NUL byte.
 */
#include "PrintText.h"

void PrintText(std::FILE* out, std::string_view text) {
    while (!text.empty()) {
        const std::size_t nul = text.find('\0');
        // Without a NUL, npos makes this the whole rest.
        const std::string_view plain = text.substr(0, nul);
        std::fwrite(plain.data(), 1, plain.size(), out);
        if (nul == std::string_view::npos) return;
        std::fputs("\\0", out);
        text.remove_prefix(nul + 1);
    }
}
