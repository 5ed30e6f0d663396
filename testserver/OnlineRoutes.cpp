/*
 * Answers the online routes by changing a player through PlayerBackend::Update and building the
 * reply from a copy taken inside that call. OnlineRoutes::Answer picks the handler by route name;
 * InfoList and UserData bring the player's life up to date through OnlineRules before the copy, so
 * the reply shows the state after the change. Reply values have no names, only positions, so their
 * order is part of the contract with the client.
 */
#include "OnlineRoutes.h"

#include <cstdio>

#include "backend/OnlineRules.h"

namespace testserver {

namespace {

// OnlineUserDto: server_life, life_move_time, now_time, ng.
Reply UserDto(const OnlinePlayer& player, std::int64_t now) {
    return Reply::Record({Reply::Int(player.life), Reply::TimeAt(player.lifeAnchor), Reply::TimeAt(now), Reply::Int(player.ng)});
}

// The built-in league rows as the server sends them: league_id, rate, grade_name.
Reply LeagueList() {
    static const struct {
        int id;
        int rate;
        const char* name;
    } Rows[] = {{1, 0, "レギュラー"}, {2, 100, "ブロンズ"}, {3, 500, "シルバー"}, {4, 1500, "ゴールド"}, {5, 2000, "プラチナ"}};
    std::vector<Reply> rows;
    for (const auto& row : Rows) rows.push_back(Reply::Record({Reply::Int(row.id), Reply::Int(row.rate), Reply::Text(row.name)}));
    return Reply::List(std::move(rows));
}

// Two nils stand where a successful UserData reply has the user and the league list, so the number
// of values stays the same.
Reply NoSuchUser() { return Reply::Answer("no such user", {Reply::Nil(), Reply::Nil()}); }

Reply InfoList(const Fields& fields, PlayerBackend& players, std::int64_t now) {
    const std::string id = FieldValue(fields, "generate_id");
    const std::string racket = FieldValue(fields, "select_racket");
    OnlinePlayer player;
    const bool known = players.Update(id, [&](OnlinePlayer& p) {
        OnlineRules::SettleLife(p, now);
        // A request without select_racket leaves the stored racket alone.
        if (!racket.empty()) p.selectRacket = racket;
        // Copied last, after the changes, so the values below can be worked out once Update has
        // returned.
        player = p;
    });
    // Button mode 1: the title shows its online entry, so a player can reach the lobby.
    const Reply notice = Reply::Record({Reply::Int(0), Reply::Int(1), Reply::Int(OnlineRoutes::OnlineVersion), Reply::Int(0),
                                        Reply::Text(""), Reply::Text(""), Reply::Text("")});
    const Reply beta = Reply::Record({Reply::Int(0), Reply::TimeAt(now), Reply::TimeAt(now)});
    // A room to resume is named only while its match is unfinished; the last room only while it is open.
    const int serverNo = known && player.unfinishedMatch ? OnlineRoutes::RoomServerNo : 0;
    const int serverNoResult = known && player.openRoom ? OnlineRoutes::RoomServerNo : 0;
    // Tells whether the settled life covers one use: 1 from LifeUseCount upwards, otherwise 0.
    const int lifeCheck = known && player.life >= OnlineRules::LifeUseCount ? 1 : 0;
    // An unknown id is no error here, unlike in UserData: the reply keeps its eight values, with
    // nil for the user and 0 for both resume numbers and the life check.
    return Reply::Answer("", {Reply::List({notice}), Reply::Int(serverNo), Reply::Int(serverNoResult),
                              Reply::Int(OnlineRoutes::RoomServerNo), Reply::Int(OnlineRoutes::RoomServerNo), beta,
                              known ? UserDto(player, now) : Reply::Nil(), Reply::Int(lifeCheck)});
}

Reply UserData(const std::string& route, const Fields& fields, PlayerBackend& players, std::int64_t now) {
    const std::string id = FieldValue(fields, "generate_id");
    OnlinePlayer player;
    // Only AddVideoLife can refuse, so the other two routes keep this true.
    bool granted = true;
    const bool known = players.Update(id, [&](OnlinePlayer& p) {
        if (route == "OnlineUser/MaxRecoveryLife") {
            OnlineRules::FillLife(p, now);
        } else if (route == "OnlineUser/AddRecoveryLife") {
            granted = OnlineRules::AddVideoLife(p, now);
        } else {
            OnlineRules::SettleLife(p, now);
        }
        player = p;
    });
    // Tested before the refusal, since player and granted say something only about a known id.
    if (!known) return NoSuchUser();
    if (!granted) {
        std::fprintf(stderr, "testserver: AddRecoveryLife refused: daily video refills used up\n");
        return Reply::Answer("video recovery limit", {Reply::Nil(), Reply::Nil()});
    }
    return Reply::Answer("", {UserDto(player, now), LeagueList()});
}

}  // namespace

// Returns false with reply untouched for a route not listed here, so the caller can tell it was
// not handled.
bool OnlineRoutes::Answer(const std::string& route, const Fields& fields, PlayerBackend& players, std::int64_t now,
                          Reply& reply) {
    if (route == "Online/GetOnlineInfoList") {
        reply = InfoList(fields, players, now);
        return true;
    }
    if (route == "OnlineUser/GetOnlineUserData" || route == "OnlineUser/MaxRecoveryLife" ||
        route == "OnlineUser/AddRecoveryLife") {
        reply = UserData(route, fields, players, now);
        return true;
    }
    if (route == "ErrorCode/InsertErrorCode") {
        // The error post is acknowledged without reading its fields.
        reply = Reply::Answer("");
        return true;
    }
    return false;
}

}  // namespace testserver
