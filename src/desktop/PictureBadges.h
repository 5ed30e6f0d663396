#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/Color.h"

namespace desktop {

// The desktop's stand-in for the game's picture files: a table of picture names, each drawn as
// a coloured badge with a short mark (a racket's number and rarity, say). Rows are
// "name<TAB>#RRGGBB<TAB>mark" after a header row; a malformed row is skipped.
class PictureBadges {
public:
    static constexpr const char* AssetPath = "PictureTable.tsv";

    struct Badge {
        platform::Color color;
        std::string mark;
    };

    // Reads the table; returns how many rows were taken.
    int Load(std::string_view text);
    // The badge of a picture name; none for a name the table does not hold.
    const Badge* Find(std::string_view name) const;
    std::size_t Size() const { return badges_.size(); }

    static std::optional<platform::Color> ParseColor(std::string_view text);

private:
    std::unordered_map<std::string, Badge> badges_;
};

}  // namespace desktop
