/*
 * Decides whether a promotion's language list lets the device's language through. Both texts are
 * normalised first, so case and spaces do not matter; then the entries are tried from left to
 * right and the first one containing the device's name decides.
 */
#include "server/content/IncentiveDto.h"

#include <cctype>
#include <vector>

#include "platform/Services.h"

namespace QM {
namespace {

// Lower-cased, without spaces and ideographic spaces (U+3000).
std::string Normalised(std::string_view text) {
    static constexpr std::string_view IdeographicSpace = "\xE3\x80\x80";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, IdeographicSpace.size()) == IdeographicSpace) {
            // Skips two bytes here and leaves the third to the loop's own step.
            i += IdeographicSpace.size() - 1;
            continue;
        }
        // std::tolower is undefined for negative values, which a plain char can hold for UTF-8
        // bytes.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ') continue;
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

std::vector<std::string> SplitAtComma(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) return parts;
        from = comma + 1;
    }
}

}  // namespace

bool IncentiveDto::JudgeLanguage(std::string_view language, std::string_view systemLanguage) {
    if (language.empty()) return true;
    const std::string name = Normalised(systemLanguage);
    int included = 0;
    for (const std::string& entry : SplitAtComma(Normalised(language))) {
        if (entry.empty()) continue;
        const bool excluded = entry.front() == '!';
        // Searches inside the entry, so a leading "!" need not be cut off. With
        // "Japanese,!English", Japanese passes, English is refused, and French matches nothing and
        // fails because one name was included.
        if (entry.find(name) != std::string::npos) return !excluded;
        if (!excluded) ++included;
    }
    // A list of exclusions only lets every other language through.
    return included == 0;
}

bool IncentiveDto::JudgeLanguage() const {
    return JudgeLanguage(language.value_or(""), platform::Services::Device().systemLanguage);
}

}  // namespace QM
