/*
 * Holds the rows behind the general and incentive lists and turns them into replies. A new object
 * starts with the built-in general rows and no file content; LoadFile passes a file's text to
 * LoadJson, which lays it over the rows held at that time. The small readers at the top throw on a
 * value of the wrong type, and LoadJson catches that and reports it through `error`. Answer only
 * reads, so the content should be loaded before requests are answered.
 */
#include "ServerContent.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace testserver {
namespace {

using nlohmann::json;

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so that a leap day is the last day of its year and January and
    // February belong to the year before. The date is then split into 400-year eras of 146097 days
    // and a day within the era. For 1970-01-01 the year becomes 1969, the era 4, the year of the
    // era 369 and the day of the year 306; 584388 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is shifted first to get the era below it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::int32_t Int(const json& row, const char* name) {
    const auto it = row.find(name);
    // Absent and null both count as 0, but a value of another type is an error that refuses the
    // whole content.
    if (it == row.end() || it->is_null()) return 0;
    if (!it->is_number_integer()) throw std::runtime_error(std::string(name) + " is not a whole number");
    return it->get<std::int32_t>();
}

bool Bool(const json& row, const char* name) {
    const auto it = row.find(name);
    if (it == row.end() || it->is_null()) return false;
    if (it->is_boolean()) return it->get<bool>();
    // Whole numbers serve as truth values too: 0 is false and any other is true.
    if (it->is_number_integer()) return it->get<int>() != 0;
    throw std::runtime_error(std::string(name) + " is not true or false");
}

std::optional<std::string> Text(const json& row, const char* name) {
    const auto it = row.find(name);
    // Absent stays distinct from empty, because a general row sends the first as nil and the
    // second as an empty text.
    if (it == row.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw std::runtime_error(std::string(name) + " is not a text");
    return it->get<std::string>();
}

std::int64_t Time(const json& row, const char* name, std::int64_t absent) {
    const auto text = Text(row, name);
    if (!text) return absent;
    const auto seconds = ServerContent::ParseTime(*text);
    // Only an absent time gets the default; a malformed one fails the load, so a typing error
    // cannot silently open a period.
    if (!seconds) throw std::runtime_error(std::string(name) + " is not a date-time: " + *text);
    return *seconds;
}

ServerContent::GeneralRow General(std::int32_t id, std::array<std::int32_t, 5> ints,
                                  std::array<std::optional<std::string>, 5> texts = {}) {
    return ServerContent::GeneralRow{id, ints, std::move(texts)};
}

// The rating dialog's texts, the same after matches (row 2) and on the title (row 4).
std::array<std::optional<std::string>, 5> RatingTexts() {
    return {"レビューのお願い",
            "少しでもよいアプリになるように\n日々改善をおこなっております。\n★５レビューで応援して頂けると\n開発者一同、大変励みになります",
            "評価", "Review", "Are you playing to enjoy? Please give an evaluation if it is good."};
}

// 0001-01-01 and 9999-12-31 23:59:59: a period without bounds.
constexpr std::int64_t EarliestSeconds = -62135596800;
constexpr std::int64_t LatestSeconds = 253402300799;

}  // namespace

ServerContent::ServerContent() : general_(ShippedGeneralRows()) {}

// Rows made without texts, such as 6 to 9, hold five absent ones and are sent with nils, whereas
// rows 5 and 11 hold empty texts.
std::vector<ServerContent::GeneralRow> ServerContent::ShippedGeneralRows() {
    // The game's own built-in values, so a fresh install sees no change from the first fetch.
    return {
        General(1, {0, 0, 0, 0, 0},
                {"1.0.0", "更新があります", "There are app updates in the market.", "市场上有应用程序更新。", ""}),
        General(2, {0, 3, 0, 0, 0}, RatingTexts()),
        General(3, {0, 0, 0, 0, 0},
                {"バドミントンを\n楽しんで頂けてますか？", "はい", "あんまり", "Do you enjoy badminton?", "Yes"}),
        General(4, {0, 3, 0, 0, 0}, RatingTexts()),
        General(5, {0, 0, 0, 0, 0}, {"", "", "", "", ""}),
        General(6, {0, 0, 10, 2, 0}),
        General(7, {0, 0, 5, 10, 5}),
        General(8, {900, 10, 0, 0, 0}),
        General(9, {1, 0, 0, 0, 0}),
        General(10, {300, 100, 100, 0, 0}, {"0.72", "1", "100", "0.75", ""}),
        General(11, {0, 0, 7, 5, 0}, {"", "", "", "", ""}),
        General(12, {5, 100, 1, 0, 0}),
    };
}

std::optional<std::int64_t> ServerContent::ParseTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char sep1 = 0, sep2 = 0, sep3 = 0;
    int consumed = 0;
    // %n is not counted in the result, so 5 means that the whole date was read. It stores where
    // the date ended, 10 for "2024-01-02", and one-digit months and days also pass.
    const int read = std::sscanf(text.c_str(), "%4d%c%2d%c%2d%n", &y, &sep1, &mo, &sep2, &d, &consumed);
    // Both separators must be the same: "2024/1/5" passes and "2024/01-05" does not.
    if (read < 5 || sep1 != sep2 || (sep1 != '/' && sep1 != '-')) return std::nullopt;
    std::size_t at = static_cast<std::size_t>(consumed);
    if (at < text.size()) {
        int more = 0;
        // After the date comes either nothing or a complete time with seconds, so "2024-01-02
        // 03:04" is refused.
        if (std::sscanf(text.c_str() + at, "%c%2d:%2d:%2d%n", &sep3, &h, &mi, &s, &more) < 4 || (sep3 != ' ' && sep3 != 'T'))
            return std::nullopt;
        at += static_cast<std::size_t>(more);
        // Anything left over, such as a zone suffix "Z", makes the text invalid instead of being
        // ignored.
        if (at != text.size()) return std::nullopt;
    }
    // The checks for negative parts are needed because %d accepts a sign.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    // The time is taken as UTC: "1970-01-02T00:00:01" gives 86400 + 1 = 86401.
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + s;
}

bool ServerContent::LoadJson(const std::string& text, std::string& error) {
    try {
        const json doc = json::parse(text);
        if (!doc.is_object()) throw std::runtime_error("the content is not a JSON object");
        // All changes go to copies, which replace the members only after both sections were read.
        // An error in the last row thus leaves the earlier content in force.
        std::vector<GeneralRow> general = general_;
        std::vector<IncentiveRow> incentive = incentive_;
        if (const auto it = doc.find("general"); it != doc.end()) {
            if (!it->is_array()) throw std::runtime_error("\"general\" is not a list");
            for (const json& row : *it) {
                if (!row.is_object()) throw std::runtime_error("a \"general\" row is not an object");
                GeneralRow r;
                r.id = Int(row, "id");
                for (int i = 0; i < 5; ++i) {
                    // Keys count from 1 and the arrays from 0. A field the row omits becomes 0 or
                    // nil and is not taken over from the row it replaces.
                    r.ints[static_cast<std::size_t>(i)] = Int(row, ("int" + std::to_string(i + 1)).c_str());
                    r.texts[static_cast<std::size_t>(i)] = Text(row, ("string" + std::to_string(i + 1)).c_str());
                }
                // A row replaces the one of its id; a new id is added at the end.
                const auto same = std::find_if(general.begin(), general.end(),
                                               [&](const GeneralRow& existing) { return existing.id == r.id; });
                // Replacing in place keeps the row's position in the list. If an id occurs twice
                // in the content, the later row wins.
                if (same != general.end()) {
                    *same = std::move(r);
                } else {
                    general.push_back(std::move(r));
                }
            }
        }
        if (const auto it = doc.find("incentive"); it != doc.end()) {
            if (!it->is_array()) throw std::runtime_error("\"incentive\" is not a list");
            // Unlike the general rows, this list is replaced as a whole: an empty list removes all
            // rows, while leaving the section out keeps them.
            incentive.clear();
            for (const json& row : *it) {
                if (!row.is_object()) throw std::runtime_error("an \"incentive\" row is not an object");
                IncentiveRow r;
                r.id = Int(row, "id");
                r.spot = Int(row, "spot");
                r.active = Bool(row, "active");
                r.language = Text(row, "language").value_or("");
                r.firstView = Int(row, "firstView");
                r.last = Bool(row, "last");
                r.interval = Int(row, "interval");
                r.incentiveType = Int(row, "incentiveType");
                r.incentiveVolume = Int(row, "incentiveVolume");
                r.title = Text(row, "title").value_or("");
                r.message = Text(row, "message").value_or("");
                r.textOk = Text(row, "textOk").value_or("");
                r.textNg = Text(row, "textNg").value_or("");
                r.imageName = Text(row, "imageName").value_or("");
                r.url = Text(row, "url").value_or("");
                r.appVer = Text(row, "appVer").value_or("");
                r.start = Time(row, "start", EarliestSeconds);
                r.end = Time(row, "end", LatestSeconds);
                incentive.push_back(std::move(r));
            }
        }
        general_ = std::move(general);
        incentive_ = std::move(incentive);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

bool ServerContent::LoadFile(const std::string& path, std::string& error) {
    // Binary mode hands the bytes to the parser without line-end conversion.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file gets this far and fails as invalid JSON, so `error` is set in that case too.
    return LoadJson(text.str(), error);
}

bool ServerContent::Answer(const std::string& route, Reply& reply) const {
    if (route == "General/GetGeneralList") {
        std::vector<Reply> rows;
        for (const GeneralRow& row : general_) {
            // Each row is an array of twelve: the id, five numbers, five texts and the server's
            // time when the reply is written.
            std::vector<Reply> items = {Reply::Int(row.id)};
            for (std::int32_t n : row.ints) items.push_back(Reply::Int(n));
            for (const auto& text : row.texts) items.push_back(text ? Reply::Text(*text) : Reply::Nil());
            items.push_back(Reply::Time());
            rows.push_back(Reply::Record(std::move(items)));
        }
        reply = Reply::Answer("", {Reply::List(std::move(rows))});
        return true;
    }
    if (route == "Incentive/GetIncentiveList") {
        std::vector<Reply> rows;
        for (const IncentiveRow& r : incentive_) {
            // The eighteen positions are the format, so their order must stay. Rows outside their
            // period or marked inactive are sent as well, along with the fields that say so.
            rows.push_back(Reply::Record({
                Reply::Int(r.id), Reply::Int(r.spot), Reply::Bool(r.active), Reply::Text(r.language),
                Reply::Int(r.firstView), Reply::Bool(r.last), Reply::Int(r.interval), Reply::Int(r.incentiveType),
                Reply::Int(r.incentiveVolume), Reply::Text(r.title), Reply::Text(r.message), Reply::Text(r.textOk),
                Reply::Text(r.textNg), Reply::Text(r.imageName), Reply::Text(r.url), Reply::Text(r.appVer),
                Reply::Stamp(r.start), Reply::Stamp(r.end),
            }));
        }
        reply = Reply::Answer("", {Reply::List(std::move(rows))});
        return true;
    }
    return false;
}

}  // namespace testserver
