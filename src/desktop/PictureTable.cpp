/*
 * Reads the picture table into a map and fills SVG templates with a row's values. Load cuts each
 * line at its first two tabs and hands the last field to ParseParameters; the resulting list is
 * what Fill later matches against a template's placeholders. Fill is static and keeps no state, so
 * it works with any template text and parameter list.
 */
#include "desktop/PictureTable.h"

namespace desktop {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Cuts each item at its first equals sign, so "hue = red;label=a=b" gives hue "red" and label
// "a=b". A value can be empty but cannot hold a semicolon; an item without an equals sign or a key
// is dropped.
PictureTable::Parameters ParseParameters(std::string_view text) {
    PictureTable::Parameters parameters;
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        const std::string_view item = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = Trim(item.substr(0, eq));
        if (!key.empty()) parameters.emplace_back(std::string(key), std::string(Trim(item.substr(eq + 1))));
    }
    return parameters;
}

// Both kinds of quote are escaped as well, so a value also fits inside an attribute, whichever
// quote encloses it.
void AppendEscaped(std::string& out, std::string_view value) {
    for (const char c : value) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
}

}  // namespace

int PictureTable::Load(std::string_view text) {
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
        if (a == std::string_view::npos || a == 0) continue;
        const std::size_t b = line.find('\t', a + 1);
        // Without a second tab the file name runs to the end of the line and the row has no
        // parameters.
        const std::string_view file = Trim(line.substr(a + 1, b == std::string_view::npos ? b : b - a - 1));
        if (file.empty()) continue;
        Entry entry{std::string(file), b == std::string_view::npos ? Parameters{} : ParseParameters(line.substr(b + 1))};
        // A later row of the same name replaces the earlier one, though both are counted.
        entries_[std::string(line.substr(0, a))] = std::move(entry);
        ++taken;
    }
    return taken;
}

const PictureTable::Entry* PictureTable::Find(std::string_view name) const {
    if (name.empty()) return nullptr;
    const auto it = entries_.find(std::string(name));
    return it == entries_.end() ? nullptr : &it->second;
}

std::optional<std::string> PictureTable::Fill(std::string_view svgTemplate, const Parameters& parameters, std::string* missing) {
    std::string out;
    out.reserve(svgTemplate.size());
    while (!svgTemplate.empty()) {
        const std::size_t open = svgTemplate.find("{{");
        const std::size_t close = open == std::string_view::npos ? open : svgTemplate.find("}}", open + 2);
        // An opening without a closing pair is plain text: the rest of the template is copied as
        // it stands.
        if (close == std::string_view::npos) {
            out += svgTemplate;
            break;
        }
        out += svgTemplate.substr(0, open);
        const std::string_view inside = svgTemplate.substr(open + 2, close - open - 2);
        // Scanning goes on after the placeholder and never over the output, so braces inside a
        // value are not expanded again.
        svgTemplate.remove_prefix(close + 2);
        const std::size_t bar = inside.find('|');
        const std::string_view key = Trim(inside.substr(0, bar));
        const std::string* value = nullptr;
        for (const auto& [k, v] : parameters) {
            // The search runs on after a match, so the last of several equal keys wins.
            if (k == key) value = &v;
        }
        if (value) {
            AppendEscaped(out, *value);
        } else if (bar != std::string_view::npos) {
            // The fallback keeps its spaces, unlike the key: "{{label| x}}" gives " x", and
            // "{{label|}}" gives nothing.
            AppendEscaped(out, inside.substr(bar + 1));
        } else {
            if (missing) *missing = std::string(key);
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace desktop
