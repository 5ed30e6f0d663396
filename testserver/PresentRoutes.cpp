/*
 * Answers the three present actions by joining two sources, the content's list and the player's
 * own presents, into one set keyed by id. The open list and the claim both go through Open, so a
 * claim newly records just what the list would show at that same moment. The object holds nothing
 * but the backend reference and takes the time as a parameter, so each request reads the presents
 * afresh. The history takes another path and lists what the backend has recorded as claimed.
 */
#include "PresentRoutes.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "ServerContent.h"

namespace testserver {

namespace {

using nlohmann::json;

// A period without bounds for presents whose content leaves a time out.
constexpr std::int64_t Always = 0;
constexpr std::int64_t Never = 253402300799;  // 9999-12-31 23:59:59

// The reply is an array without field names, so the order here is the format: id, item, count,
// description, start, end.
Reply PresentRecord(const Backend::Present& p) {
    return Reply::Record({Reply::Int(p.id), Reply::Int(p.itemId), Reply::Int(p.count), Reply::Text(p.description),
                          Reply::TimeAt(p.start), Reply::TimeAt(p.end)});
}

Reply PresentList(const std::vector<Backend::Present>& presents) {
    std::vector<Reply> items;
    for (const auto& p : presents) items.push_back(PresentRecord(p));
    return Reply::Answer("", {Reply::List(std::move(items))});
}

int IntOr(const json& record, const char* field, int fallback) {
    // A missing field, a fraction, a text or a number beyond int gives the fallback instead of an
    // error: 3000000000 as a count becomes 0 rather than a truncated value.
    if (!record.contains(field) || !record[field].is_number_integer()) return fallback;
    const auto value = record[field].get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(value);
}

std::int64_t TimeOr(const json& record, const char* field, std::int64_t fallback) {
    if (!record.contains(field) || !record[field].is_string()) return fallback;
    // A date that cannot be parsed counts as left out, so a present with a malformed "end" stays
    // open up to the upper bound.
    return ServerContent::ParseTime(record[field].get<std::string>()).value_or(fallback);
}

}  // namespace

std::optional<std::vector<std::int64_t>> PresentRoutes::ParseIds(const std::string& text) {
    std::vector<std::int64_t> ids;
    std::size_t from = 0;
    // For "12,7" the first pass finds the comma at 2, takes "12" and moves to 3; the second finds
    // no comma, takes "7" and returns both. After a trailing comma `from` equals the text's size,
    // which substr still accepts and answers with an empty part.
    while (true) {
        const std::size_t comma = text.find(',', from);
        const std::string part = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const auto id = IntegerValue(part);
        if (!id || *id < std::numeric_limits<std::int32_t>::min() || *id > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        ids.push_back(*id);
        if (comma == std::string::npos) return ids;
        from = comma + 1;
    }
}

std::vector<Backend::Present> PresentRoutes::ContentPresents() {
    std::vector<Backend::Present> presents;
    const auto section = backend_.Content("present");
    if (!section) return presents;
    // With exceptions turned off, broken JSON yields a discarded value, which is not an array, so
    // it ends as an empty list like a missing section.
    const json list = json::parse(*section, nullptr, false);
    if (!list.is_array()) return presents;
    for (const json& item : list) {
        if (!item.is_object()) continue;
        Backend::Present p;
        // Items without a usable id all get id 0, and Open keeps only the first of them.
        p.id = IntOr(item, "id", 0);
        p.itemId = IntOr(item, "itemId", 0);
        p.count = IntOr(item, "count", 0);
        if (item.contains("description") && item["description"].is_string()) p.description = item["description"];
        p.start = TimeOr(item, "start", Always);
        p.end = TimeOr(item, "end", Never);
        presents.push_back(std::move(p));
    }
    return presents;
}

std::vector<Backend::Present> PresentRoutes::Open(const std::string& generateId, std::int64_t nowSeconds) {
    std::vector<Backend::Present> all = ContentPresents();
    for (auto& own : backend_.PlayerPresents(generateId)) all.push_back(std::move(own));
    std::vector<Backend::Present> open;
    std::set<std::int64_t> seen;
    for (auto& p : all) {
        // The first present of an id wins: the content's before a player's own.
        if (!seen.insert(p.id).second) continue;
        // Both ends of the period are inclusive. The id was marked as seen before this test, so a
        // content present outside its period still hides the player's own present of the same id.
        if (p.start > nowSeconds || p.end < nowSeconds || backend_.PresentClaimed(generateId, p.id)) continue;
        open.push_back(std::move(p));
    }
    std::stable_sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return open;
}

bool PresentRoutes::Answer(const std::string& route, const Fields& fields, std::int64_t nowSeconds, Reply& reply) {
    if (route != "Present/LoadPresentList" && route != "Present/LoadPresentHistoryList" && route != "Present/GetPresent")
        return false;
    const std::string id = FieldValue(fields, "generateId");
    if (!backend_.HasPlayer(id)) {
        // The list actions keep their list position, filled with nil, while the claim's reply is
        // the error text alone.
        reply = route == "Present/GetPresent" ? Reply::Answer("no such user") : Reply::Answer("no such user", {Reply::Nil()});
        return true;
    }
    if (route == "Present/LoadPresentList") reply = PresentList(Open(id, nowSeconds));
    else if (route == "Present/LoadPresentHistoryList") reply = PresentList(backend_.ClaimedPresents(id));
    else reply = Claim(id, FieldValue(fields, "presentId"), nowSeconds);
    return true;
}

Reply PresentRoutes::Claim(const std::string& generateId, const std::string& text, std::int64_t nowSeconds) {
    const auto ids = ParseIds(text);
    if (!ids) return Reply::Answer("bad present id");
    // The open presents are read once, so all the ids of one claim are judged against the same
    // list and the same time.
    const auto open = Open(generateId, nowSeconds);
    std::vector<Backend::Present> claimed;
    std::set<std::int64_t> asked;
    // Every id is checked before any is claimed: one unknown or repeated id claims none. A
    // present this player has claimed already answers as claimed again and records nothing
    // new, so a claim whose answer was lost can be sent again and confirmed.
    for (const std::int64_t presentId : *ids) {
        if (!asked.insert(presentId).second) return Reply::Answer("no such present: " + std::to_string(presentId));
        const auto it = std::find_if(open.begin(), open.end(), [&](const auto& p) { return p.id == presentId; });
        if (it != open.end()) {
            claimed.push_back(*it);
            continue;
        }
        // An id that is not open is either claimed already, which passes, or unknown or outside
        // its period, which fails. With 5 open and 3 claimed, "5,3" records 5 and succeeds, while
        // "5,8" and "5,5" fail and record nothing.
        if (!backend_.PresentClaimed(generateId, presentId))
            return Reply::Answer("no such present: " + std::to_string(presentId));
    }
    for (const auto& p : claimed) backend_.ClaimPresent(generateId, p, nowSeconds);
    return Reply::Answer("");
}

}  // namespace testserver
