#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace desktop {

// The table of the game's pictures: each picture name names an SVG template under the asset
// folder and the values its placeholders take, so one template draws a family of pictures (a
// racket per row, a badge per grade). Rows are "name<TAB>file<TAB>key=value;key=value" after a
// header row; a row without a name or a file is skipped.
//
// A template writes "{{key}}" where a row's value goes, or "{{key|fallback}}" for a value rows
// may leave out. Values are written into the document as XML text (escaped), so a value can
// only ever be a value, never markup.
class PictureTable {
public:
    static constexpr const char* AssetPath = "PictureTable.tsv";

    using Parameters = std::vector<std::pair<std::string, std::string>>;
    struct Entry {
        std::string file;
        Parameters parameters;
    };

    // Reads the table; returns how many rows were taken.
    int Load(std::string_view text);
    // The row of a picture name; none for a name the table does not hold.
    const Entry* Find(std::string_view name) const;
    std::size_t Size() const { return entries_.size(); }
    const std::unordered_map<std::string, Entry>& Entries() const { return entries_; }

    // The template with every placeholder filled; none, with the first key no value is given
    // for in *missing, when a placeholder has neither a value nor a fallback.
    static std::optional<std::string> Fill(std::string_view svgTemplate, const Parameters& parameters, std::string* missing);

private:
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace desktop
