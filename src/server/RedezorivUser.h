#pragma once

#include <string>

#include "server/MessagePackObjectBase.h"
#include "server/NewsJson.h"
#include "server/NotificationOneJson.h"
#include "server/RecordOnlineDataJson.h"
#include "server/ServerCall.h"

namespace QM {

// The calls of the server's RedezorivUser controller about the player: the summary upload,
// the news and the one-off notification, the online record and the chosen icon. Without a
// stored generated id nothing is sent; the three reads then run their failure callback
// before they return, the two posts run neither callback.
class RedezorivUser {
public:
    using Base = QM3::Mvc::Core::MessagePackObjectBase;

    // racketData: the equipped racket's "id_level_skill"; battleBoardLevel: the board level
    // (0 when no board experience yet).
    static void UpdateUserData(const std::string& racketData, int battleBoardLevel,
                               ServerCall::Success<Base> success = {}, ServerCall::Failure failure = {});
    static void GetNotificationOne(ServerCall::Success<NotificationOneJson> success = {},
                                   ServerCall::Failure failure = {});
    static void GetNews(ServerCall::Success<NewsJson> success = {}, ServerCall::Failure failure = {});
    static void GetRecordOnlineData(ServerCall::Success<RecordOnlineDataJson> success = {},
                                    ServerCall::Failure failure = {});
    static void IconUpdate(ServerCall::Success<Base> success = {}, ServerCall::Failure failure = {});

    // "play_time": whole seconds, cut toward zero. Clamped to 0 .. 2^31-1 first (NaN is 0),
    // since casting a NaN or an out-of-range float is undefined.
    static std::string PlayTimeText(double seconds);
};

}  // namespace QM
