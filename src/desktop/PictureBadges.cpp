/*
 * Reads a tab-separated badge table and answers lookups by name. Load drops the first line, cuts
 * each row at its first two tabs and takes it if ParseColor accepts the middle field. Repeated
 * loads add to the same map that Find searches.
 */
#include "desktop/PictureBadges.h"

#include <cstdlib>

namespace desktop {

std::optional<platform::Color> PictureBadges::ParseColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        const std::string pair(text.substr(1 + 2 * i, 2));
        char* end = nullptr;
        const long value = std::strtol(pair.c_str(), &end, 16);
        // Both characters must be used up: "0G" stops after one and rejects the colour. "80"
        // passes and gives 128 / 255, about 0.502.
        if (end != pair.c_str() + 2) return std::nullopt;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return platform::Color{channels[0], channels[1], channels[2], 1.0f};
}

int PictureBadges::Load(std::string_view text) {
    int taken = 0;
    bool header = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (header) {
            header = false;
            continue;
        }
        const std::size_t a = line.find('\t');
        const std::size_t b = a == std::string_view::npos ? a : line.find('\t', a + 1);
        if (b == std::string_view::npos || a == 0) continue;
        const std::optional<platform::Color> color = ParseColor(line.substr(a + 1, b - a - 1));
        if (!color) continue;
        // A repeated name replaces the earlier badge but still counts as taken. The mark is the
        // rest of the line and may be empty.
        badges_[std::string(line.substr(0, a))] = Badge{*color, std::string(line.substr(b + 1))};
        ++taken;
    }
    return taken;
}

const PictureBadges::Badge* PictureBadges::Find(std::string_view name) const {
    if (name.empty()) return nullptr;
    const auto it = badges_.find(std::string(name));
    return it == badges_.end() ? nullptr : &it->second;
}

}  // namespace desktop
