/*
 * Answers the player, news and login-bonus routes from the backend's stored players and content
 * sections. PlayerRoutes::Answer settles the routes that need no work, then turns away unknown ids
 * for the routes in PlayerOnly, and only then calls the handler for the route. Handlers rely on
 * that order and do not check the player again. Refused input comes back as a reply with an error
 * text, and the route still counts as answered.
 */
#include "PlayerRoutes.h"

#include <chrono>
#include <cstdio>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

namespace testserver {

namespace {

using nlohmann::json;


// Missing, null and non-text fields all become nil, so a record keeps its number of values and
// each text its position.
Reply TextOrNil(const json& record, const char* field) {
    if (record.contains(field) && record[field].is_string()) return Reply::Text(record[field].get<std::string>());
    return Reply::Nil();
}

// A record without a number is sent with 0, so the first value is an integer in every case.
std::int64_t Number(const json& record) {
    return record.contains("news_number") && record["news_number"].is_number_integer()
               ? record["news_number"].get<std::int64_t>()
               : 0;
}

// The routes that need a registered player.
const std::set<std::string> PlayerOnly = {
    "InstallReferrer/Register", "RedezorivUser/UpdateUserData", "RedezorivUser/GetRecordOnlineData",
    "RedezorivUser/IconUpdate", "UserData/Login",               "UserData/LoginGetSend",
};

}  // namespace

std::string PlayerRoutes::ServerDay(std::int64_t unixSeconds) {
    using namespace std::chrono;
    // floor, unlike truncation, also puts times before 1970 on the right UTC day: 86399 gives
    // 1970-01-01, 86400 gives 1970-01-02 and -1 gives 1969-12-31.
    const year_month_day date{floor<days>(sys_seconds{seconds{unixSeconds}})};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

bool PlayerRoutes::Answer(const std::string& route, const Fields& fields, std::int64_t nowSeconds, Reply& reply) {
    // The framework's older clients post these; nothing reads them, the journal keeps them.
    if (route == "InstallReferrer/InsertInstallReferrer" || route == "User/UpdateUserReferrer") {
        reply = Reply::Answer("");
        return true;
    }
    const std::string id = FieldValue(fields, "generate_id");
    // A new route whose handler needs an existing player must be added to PlayerOnly as well, or
    // this check passes it by. News and notification are left out because they do not depend on a
    // player.
    if (PlayerOnly.count(route) > 0 && !backend_.HasPlayer(id)) {
        reply = Reply::Answer("no such user", {Reply::Nil()});
        return true;
    }
    if (route == "InstallReferrer/Register") reply = Referrer(id, fields);
    else if (route == "RedezorivUser/UpdateUserData") reply = Summary(id, fields);
    else if (route == "RedezorivUser/GetNews") reply = News();
    else if (route == "RedezorivUser/GetNotificationOne") reply = Notification();
    else if (route == "RedezorivUser/GetRecordOnlineData") reply = RecordOnline(id);
    else if (route == "RedezorivUser/IconUpdate") reply = Icon(id, fields);
    else if (route == "UserData/Login") reply = BonusLogin(id, ServerDay(nowSeconds));
    else if (route == "UserData/LoginGetSend") reply = BonusTaken(id, ServerDay(nowSeconds));
    else return false;
    return true;
}

Reply PlayerRoutes::Referrer(const std::string& id, const Fields& fields) {
    const auto click = IntegerValue(FieldValue(fields, "click"));
    const auto begin = IntegerValue(FieldValue(fields, "begin"));
    // A missing field reads as empty text, which IntegerValue refuses, so both numbers are
    // required and nothing is stored when either is bad.
    if (!click || !begin) return Reply::Answer("bad click or begin");
    backend_.PutReferrer(id, {FieldValue(fields, "referrer"), *click, *begin});
    return Reply::Answer("");
}

Reply PlayerRoutes::Summary(const std::string& id, const Fields& fields) {
    Backend::FieldList summary;
    for (const auto& field : fields)
        if (field.first != "generate_id") summary.push_back(field);
    backend_.PutSummary(id, summary);
    // The life the device reports stays in its summary: the server's own count is kept apart.
    backend_.SetRacket(id, FieldValue(fields, "select_racket"));
    return Reply::Answer("");
}

Reply PlayerRoutes::News() {
    const auto section = backend_.Content("news");
    // No news section at all gives nil, while a section with an empty list gives an empty list.
    if (!section) return Reply::Answer("", {Reply::Nil()});
    std::vector<Reply> items;
    for (const json& item : json::parse(*section)) {
        // Each item becomes ten values: the number, then the nine texts in exactly this order,
        // with nil for those left out.
        std::vector<Reply> record{Reply::Int(Number(item))};
        for (const char* field :
             {"title1", "title2", "title3", "des1", "des2", "des3", "image_url1", "image_url2", "image_url3"})
            record.push_back(TextOrNil(item, field));
        items.push_back(Reply::Record(std::move(record)));
    }
    return Reply::Answer("", {Reply::List(std::move(items))});
}

Reply PlayerRoutes::Notification() {
    const auto section = backend_.Content("notification");
    if (!section) return Reply::Answer("", {Reply::Nil()});
    const json notification = json::parse(*section);
    // A notification of null is stored as JSON text, so it passes the check above and shows up
    // only after parsing; both cases give the same reply.
    if (notification.is_null()) return Reply::Answer("", {Reply::Nil()});
    return Reply::Answer("", {Reply::Record({Reply::Int(Number(notification)), TextOrNil(notification, "des1"),
                                             TextOrNil(notification, "des2"), TextOrNil(notification, "des3")})});
}

Reply PlayerRoutes::RecordOnline(const std::string& id) {
    // Used below without a test for an empty result: the PlayerOnly check in Answer has already
    // turned unknown ids away.
    const auto player = backend_.FindPlayer(id);
    return Reply::Answer("", {Reply::Record({Reply::Int(player->rate), Reply::Int(player->countAll),
                                             Reply::Int(player->countWin)})});
}

Reply PlayerRoutes::Icon(const std::string& id, const Fields& fields) {
    const auto icon = IntegerValue(FieldValue(fields, "icon"));
    // -1 is "no icon chosen"; anything else must fit the 32-bit icon number.
    if (!icon || *icon < -1 || *icon > std::numeric_limits<std::int32_t>::max()) return Reply::Answer("bad icon");
    backend_.RecordIconPost(id, static_cast<int>(*icon));
    return Reply::Answer("");
}

// The user record carries the player's id while the day's bonus is due, an empty id once
// LoginGetSend confirmed it for that server day.
Reply PlayerRoutes::BonusLogin(const std::string& id, const std::string& day) {
    // Only asks and does not mark the bonus as taken, so repeated logins on one day keep returning
    // the id until BonusTaken runs.
    const bool due = !backend_.BonusTaken(id, day);
    return Reply::Answer("", {Reply::Record({Reply::Text(due ? id : ""), Reply::Time()})});
}

Reply PlayerRoutes::BonusTaken(const std::string& id, const std::string& day) {
    // The reply has the same shape as BonusLogin's, with the empty id that stands for nothing due.
    backend_.TakeBonus(id, day);
    return Reply::Answer("", {Reply::Record({Reply::Text(""), Reply::Time()})});
}

}  // namespace testserver
