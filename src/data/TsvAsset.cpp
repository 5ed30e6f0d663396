/*
 * Reads a named asset and cuts it into rows of text cells. Load chains ReadText and Parse; a
 * failed read comes back as an empty optional, which callers can tell from an asset without rows.
 * Parse works on a shrinking view and copies text only when it unescapes a cell.
 */
#include "data/TsvAsset.h"

#include <charconv>
#include <cmath>

#include "platform/Resources.h"

namespace {

std::string Unescape(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        char c = cell[i];
        if (c == '\\' && i + 1 < cell.size()) {
            char next = cell[i + 1];
            if (next == 'n') { out += '\n'; ++i; continue; }
            if (next == 't') { out += '\t'; ++i; continue; }
            // Taking both backslashes together keeps the second from starting an escape of its
            // own. A backslash before another character, or at the end of the cell, is kept.
            if (next == '\\') { out += '\\'; ++i; continue; }
        }
        out += c;
    }
    return out;
}

}  // namespace

std::optional<std::string> TsvAsset::ReadText(std::string_view name) {
    return platform::Resources::LoadText(std::string(name) + ".tsv");
}

std::vector<TsvAsset::Row> TsvAsset::Parse(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.starts_with(bom)) text.remove_prefix(bom.size());

    std::vector<Row> rows;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;

        Row row;
        // Each row gets at least one cell, and a tab at the end of a line adds an empty one.
        while (true) {
            std::size_t tab = line.find('\t');
            // The split comes before the unescaping, so an escaped tab stays inside its cell.
            row.push_back(Unescape(line.substr(0, tab)));
            if (tab == std::string_view::npos) break;
            line.remove_prefix(tab + 1);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<std::vector<TsvAsset::Row>> TsvAsset::Load(std::string_view name) {
    std::optional<std::string> text = ReadText(name);
    if (!text) return std::nullopt;
    return Parse(*text);
}

std::optional<float> TsvAsset::ReadSeconds(const std::string& cell) {
    float value = 0.0f;
    auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The parse stops at the first character it can't use, so the end check refuses "2.5s"; "inf"
    // and "nan" do parse and are refused by isfinite.
    if (error != std::errc{} || end != cell.data() + cell.size() || !std::isfinite(value) || value < 0.0f)
        return std::nullopt;
    return value;
}
