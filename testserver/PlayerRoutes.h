#pragma once

#include <cstdint>
#include <string>

#include "FormBody.h"
#include "Reply.h"
#include "backend/Backend.h"

namespace testserver {

// The stand-in server's routes about the player beyond registration: the install referrer,
// the summary, news and notification, online record and icon (RedezorivUser), and the login
// bonus by server day (UserData). Called inside a backend transaction.
class PlayerRoutes {
public:
    explicit PlayerRoutes(Backend& backend) : backend_(backend) {}

    // True when the route is one of these; the reply is then in `reply`. `nowSeconds` is the
    // server clock (its UTC date is the login bonus's server day).
    bool Answer(const std::string& route, const Fields& fields, std::int64_t nowSeconds, Reply& reply);

    // "yyyy-mm-dd" of a Unix time, UTC.
    static std::string ServerDay(std::int64_t unixSeconds);

private:
    Reply Referrer(const std::string& id, const Fields& fields);
    Reply Summary(const std::string& id, const Fields& fields);
    Reply News();
    Reply Notification();
    Reply RecordOnline(const std::string& id);
    Reply Icon(const std::string& id, const Fields& fields);
    Reply BonusLogin(const std::string& id, const std::string& day);
    Reply BonusTaken(const std::string& id, const std::string& day);

    Backend& backend_;
};

}  // namespace testserver
