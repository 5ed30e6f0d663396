/*
 * Gives an error reply the same number of positions as the route's successful one. ErrorPositions
 * looks a route up by its full name, then by its controller's prefix, and Complete uses the result
 * to cut or pad the reply in place. A route found in neither way counts as a bare record, so its
 * error reply shrinks to the error text.
 */
#include "ReplyShape.h"

#include <algorithm>
#include <map>

namespace testserver::ReplyShape {

std::vector<Reply> ErrorPositions(const std::string& route) {
    const Reply nil = Reply::Nil();
    const Reply zero = Reply::Int(0);
    const Reply no = Reply::Bool(false);
    static const std::map<std::string, std::vector<Reply>> Exact = {
        {"User/Register", {nil}},
        {"User/Login", {nil}},
        {"UserData/Login", {nil}},
        {"UserData/LoginGetSend", {nil}},
        {"Ranking/RankingCheck2", {nil, nil, nil, nil}},
        {"Ranking/GetRateRanking", {nil, nil}},
        {"Ranking/RateRewardCheck", {zero, zero, zero, zero}},
        {"Present/LoadPresentList", {nil}},
        {"Present/LoadPresentHistoryList", {nil}},
        {"RedezorivUser/GetNews", {nil}},
        {"RedezorivUser/GetNotificationOne", {nil}},
        {"RedezorivUser/GetRecordOnlineData", {nil}},
        {"General/GetGeneralList", {nil}},
        {"Incentive/GetIncentiveList", {nil}},
        // onlineInfoList, four server numbers, beta, userData, lifeCheck.
        {"Online/GetOnlineInfoList", {nil, zero, zero, zero, zero, nil, nil, zero}},
        {"Takeover/SaveBeforeTakeOver", {}},
    };
    // Full names must be tried before prefixes: "Takeover/SaveBeforeTakeOver" has no further
    // positions, but the prefix below would give it five.
    if (const auto it = Exact.find(route); it != Exact.end()) return it->second;
    // onlineUserDto, leagueDateDto.
    if (route.starts_with("OnlineUser/")) return {nil, nil};
    // takeover, exists, isUid, isPassword, savedata_ver.
    if (route.starts_with("Takeover/")) return {nil, no, no, no, zero};
    return {};
}

void Complete(const std::string& route, Reply& reply) {
    // Only a record that starts with a non-empty text is an error reply.
    if (reply.kind != Reply::Kind::Record || reply.items.empty() || reply.items[0].kind != Reply::Kind::Text ||
        reply.items[0].text.empty())
        return;
    const std::vector<Reply> positions = ErrorPositions(route);
    // The extra one is the error text at index 0, hence positions[i - 1] below. A
    // "Ranking/RankingCheck2" error of one item is padded to five; positions already present keep
    // their values.
    reply.items.resize(std::min(reply.items.size(), positions.size() + 1));
    for (std::size_t i = reply.items.size(); i <= positions.size(); ++i) reply.items.push_back(positions[i - 1]);
}

}  // namespace testserver::ReplyShape
