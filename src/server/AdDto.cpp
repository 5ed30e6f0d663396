#include "server/AdDto.h"

#include <algorithm>
#include <cctype>

#include "platform/DeviceInfo.h"
#include "platform/Services.h"

namespace QM::Ad {

namespace {

std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

bool AdDto::JudgeLanguage() const {
    if (!_judgeLanguage) _judgeLanguage = JudgeLanguage(language, platform::Services::Device().systemLanguage);
    return *_judgeLanguage;
}

bool AdDto::JudgeLanguage(const std::optional<std::string>& filter, std::string_view systemLanguage) {
    if (!filter || filter->empty()) return true;
    const std::string name = Lowered(systemLanguage);
    // Pieces are not trimmed: a piece admits the device when the whole language name occurs
    // anywhere in it. Empty pieces and pieces with "!" are passed over, so a filter made only of
    // those admits no language.
    std::string_view rest = *filter;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        if (!piece.empty() && piece.find('!') == std::string_view::npos && Lowered(piece).find(name) != std::string::npos)
            return true;
        if (comma == std::string_view::npos) return false;
        rest.remove_prefix(comma + 1);
    }
}

}  // namespace QM::Ad
