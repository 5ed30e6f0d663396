/*
 * Turns ranking requests into reads and writes of one backend row per player. A points post
 * updates that row, and the two ranking actions read all rows through Rows, which filters, sorts
 * and cuts them by the functions it is given. Rows returns a pair, the list and the asker's own
 * row, and its callers take that pair apart to build their replies. Season rewards travel
 * separately, from SetSeasonReward through the backend to the next reward check.
 */
#include "RankingBoard.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace testserver {

namespace {


// The reply's 32-bit fields cannot hold more.
std::int64_t Clamp32(std::int64_t value) {
    // Values out of range stop at the nearest limit instead of wrapping to the opposite sign.
    return std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace

bool RankingBoard::Answer(const std::string& route, const Fields& fields,
                          const std::function<bool(const std::string&)>& known, Reply& reply) {
    static const char* const Actions[] = {"Ranking/RankingPointAd", "Ranking/RankingCheck2", "Ranking/RateRewardCheck",
                                          "Ranking/GetRateRanking"};
    // The search compares each C string with a std::string, so it matches by content and not by
    // pointer. Any other route returns before `reply` or the backend is touched.
    if (std::find(std::begin(Actions), std::end(Actions), route) == std::end(Actions)) return false;
    const std::string id = FieldValue(fields, "generate_id");
    if (!known(id)) {
        reply = Reply::Answer("no such user");
        return true;
    }
    if (route == "Ranking/RankingPointAd") reply = PointAd(id, fields);
    else if (route == "Ranking/RankingCheck2") reply = Check(id, fields);
    else if (route == "Ranking/RateRewardCheck") reply = RewardCheck(id);
    else reply = RateRanking(id, fields);
    return true;
}

Reply RankingBoard::PointAd(const std::string& id, const Fields& fields) {
    // Points of one post fit the game's 32-bit counter; totals stop at its top.
    const auto points = IntegerValue(FieldValue(fields, "get_point"));
    if (!points || *points < 0 || *points > std::numeric_limits<std::int32_t>::max()) return Reply::Answer("bad get_point");
    // A first post starts from an empty row. For a known row the whole entry is loaded and written
    // back, so fields not set here, such as icon, rate and countWin, survive the post.
    Entry entry = backend_.FindRankingRow(id).value_or(Entry{});
    entry.name = FieldValue(fields, "user_name");
    entry.password = FieldValue(fields, "password");
    entry.posted = true;
    // Points from debug builds never count.
    if (FieldValue(fields, "debug") != "1") {
        // Clamping the stored total first keeps the 64-bit sum from overflowing, and the outer
        // clamp stops it at the top: 2147483000 plus 1000 gives 2147483647. A debug post skips
        // this, yet its name and password are still stored.
        entry.points = Clamp32(Clamp32(entry.points) + *points);
        entry.seasonPoints = Clamp32(Clamp32(entry.seasonPoints) + *points);
    }
    backend_.PutRankingRow(id, entry);
    return Reply::Answer("");
}

Reply RankingBoard::Check(const std::string& id, const Fields& fields) {
    const bool secret = FieldValue(fields, "secret") == "1";
    const std::string password = FieldValue(fields, "password");
    // A secret ranking is the same table narrowed to the entries whose stored password equals the
    // one in this request.
    const auto among = [&](const Entry& e) { return e.posted && (!secret || e.password == password); };
    Reply all = Rows(id, among, [](const Entry& e) { return e.points; });
    Reply season = Rows(id, among, [](const Entry& e) { return e.seasonPoints; });
    // The two pairs are interleaved: both lists come first, all time before season, then the
    // asker's own rows in the same order.
    return Reply::Answer("", {std::move(all.items[0]), std::move(season.items[0]), std::move(all.items[1]),
                              std::move(season.items[1])});
}

Reply RankingBoard::RewardCheck(const std::string& id) {
    const auto reward = backend_.TakeSeasonReward(id);
    if (!reward) return Reply::Answer("", {Reply::Int(0), Reply::Int(0), Reply::Int(0), Reply::Int(0)});
    // The fourth number tells a reward from none, since the first three could be zero in either
    // case.
    return Reply::Answer("", {Reply::Int(reward->getDiamond), Reply::Int(reward->resetCheckValue),
                              Reply::Int(reward->rankingNum), Reply::Int(1)});
}

Reply RankingBoard::RateRanking(const std::string& id, const Fields& fields) {
    if (FieldValue(fields, "season").empty()) return Reply::Answer("no such season");
    if (!IntegerValue(FieldValue(fields, "type"))) return Reply::Answer("bad type");
    // A player with a rate of 0 is still listed after at least one win.
    Reply rows = Rows(id, [](const Entry& e) { return e.countWin > 0 || e.rate > 0; },
                      [](const Entry& e) { return static_cast<std::int64_t>(e.rate); });
    return Reply::Answer("", {std::move(rows.items[0]), std::move(rows.items[1])});
}

Reply RankingBoard::Rows(const std::string& id, const std::function<bool(const Entry&)>& filter,
                         const std::function<std::int64_t(const Entry&)>& score) {
    const auto entries = backend_.RankingRows();
    // The pointers refer into `entries`, which must stay alive and unchanged until the rows are
    // built.
    std::vector<const std::pair<std::string, Entry>*> ranked;
    for (const auto& row : entries)
        if (filter(row.second)) ranked.push_back(&row);
    // Equal scores keep the order in which the backend gave them. Sorting comes before the cut, so
    // the list holds the best MaxRows entries.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](const auto* a, const auto* b) { return score(a->second) > score(b->second); });
    if (ranked.size() > MaxRows) ranked.resize(MaxRows);
    std::vector<Reply> rows;
    for (const auto* row : ranked) rows.push_back(Row(row->first == id, row->second, score(row->second)));
    // The own row is looked up among all entries, not the filtered or cut ones, so an asker in
    // place 101, or one the filter leaves out, still gets it. It is nil only when the player has
    // no row at all.
    const auto own = std::find_if(entries.begin(), entries.end(), [&](const auto& row) { return row.first == id; });
    Reply ownRow = own == entries.end() ? Reply::Nil() : Row(true, own->second, score(own->second));
    return Reply::Record({Reply::List(std::move(rows)), std::move(ownRow)});
}

Reply RankingBoard::Row(bool mine, const Entry& entry, std::int64_t score) {
    return Reply::Record({Reply::Text(entry.name), Reply::Int(score), Reply::Int(mine ? 1 : 0), Reply::Int(entry.icon),
                          Reply::Int(entry.countWin)});
}

void RankingBoard::SetSeasonReward(const std::string& generateId, SeasonReward reward) {
    backend_.PutSeasonReward(generateId, reward);
}

void RankingBoard::StartNewSeason() { backend_.ResetSeasonPoints(); }

std::optional<RankingBoard::Entry> RankingBoard::Find(const std::string& generateId) const {
    return backend_.FindRankingRow(generateId);
}

}  // namespace testserver
