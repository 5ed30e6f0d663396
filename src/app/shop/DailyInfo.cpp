/*
 * Turns a daily-sale line-up into its stored text and back. ReadLineup cuts out the items, then
 * the fields of each, and passes every field through Field. Both directions rely on the same field
 * order, so a change to one needs the same change in the other.
 */
#include "app/shop/DailyInfo.h"

#include <array>
#include <charconv>

namespace {

int Field(std::string_view part) {
    int value = 0;
    const char* begin = part.data();
    const char* end = part.data() + part.size();
    // from_chars takes a leading minus but no space or plus sign, and reports a number too large
    // for int through ec, so "+5", " 5" and "99999999999" all read 0.
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // A part that is not a whole decimal integer leaves 0.
    if (ec != std::errc{} || ptr != end || part.empty()) return 0;
    return value;
}

}  // namespace

std::string DailyInfo::LineupText(const std::vector<DailyInfo>& lineup) {
    std::string text;
    for (std::size_t i = 0; i < lineup.size(); ++i) {
        const DailyInfo& d = lineup[i];
        if (i > 0) text += ',';
        for (int v : {d.id, d.itemType, d.count, d.priceType, d.price, d.soldOut}) {
            text += std::to_string(v);
            text += ':';
        }
    }
    return text;
}

std::vector<DailyInfo> DailyInfo::ReadLineup(std::string_view text) {
    std::vector<DailyInfo> lineup;
    if (text.empty()) return lineup;
    std::size_t start = 0;
    // The bound includes text.size(), so a trailing comma yields one more item, with all fields 0.
    // After the last item start becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view item = text.substr(start, comma - start);
        std::array<int, 6> fields{};
        std::size_t from = 0;
        for (std::size_t k = 0; k < fields.size() && from <= item.size(); ++k) {
            std::size_t colon = item.find(':', from);
            if (colon == std::string_view::npos) colon = item.size();
            fields[k] = Field(item.substr(from, colon - from));
            from = colon + 1;
        }
        lineup.emplace_back(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
        start = comma + 1;
    }
    return lineup;
}
