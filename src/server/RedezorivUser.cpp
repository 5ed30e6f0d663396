/*
 * Turns save data and application state into the form fields of five POST requests and hands them,
 * with the caller's callbacks, to ServerCall::Post. Each call first asks
 * SaveData::SendHistoryCheck and stops there when it answers true. The values are read at the
 * moment of the call, so a caller has to store a change before it calls. Numbers travel as decimal
 * text and switches as "1" or "0".
 */
#include "server/RedezorivUser.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "app/MainManager.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "platform/Services.h"
#include "server/Url.h"

namespace QM {

namespace {

using ServerCall::Decimal;

// The news and notification forms: the debug switch and the app version, no player.
platform::FormFields ContentForm() {
    // Built anew for each request, so a change of the debug switch shows in the next one.
    return {{"debug", ServerCall::Flag(GameController::IsDebug)}, {"app_ver", platform::Services::Device().appVersion}};
}

double PlayTime() {
    // Without an application root (a scene run on its own) the stored play time stands in.
    if (MainManager* root = MainManager::Instance()) return root->playTime;
    return SaveData::PlayTime();
}

}  // namespace

// Examples: 59.9 gives "59", 0.4 is cut to "0", and 3000000000 gives "2147483647".
std::string RedezorivUser::PlayTimeText(double seconds) {
    // NaN needs its own test because NaN <= 0.0 is false; it would also pass through std::min
    // below and reach the cast.
    if (std::isnan(seconds) || seconds <= 0.0) return "0";
    // Kept as a double so that the comparison happens before the cast; a double holds 2^31-1
    // exactly.
    constexpr double Max = std::numeric_limits<std::int32_t>::max();
    return Decimal(static_cast<std::int32_t>(std::min(std::trunc(seconds), Max)));
}

void RedezorivUser::UpdateUserData(const std::string& racketData, int battleBoardLevel, ServerCall::Success<Base> success,
                                   ServerCall::Failure failure) {
    // A silent return: a caller that waits for either callback before going on would wait forever
    // here.
    if (SaveData::SendHistoryCheck()) return;
    ServerCall::Post<Base>(Url::RedezorivUser("UpdateUserData"),
                           {{"generate_id", SaveData::GenerateId()},
                            {"diamond", Decimal(SaveData::Diamond())},
                            {"coin", Decimal(SaveData::Coin())},
                            {"play_time", PlayTimeText(PlayTime())},
                            {"login_count", Decimal(SaveData::TotalLogin())},
                            {"select_racket", racketData},
                            {"gacha_count", Decimal(SaveData::GachaAllCount())},
                            {"battle_count", Decimal(SaveData::BattleAllCount())},
                            {"tutorial", Decimal(SaveData::TutorialStatusNum())},
                            {"debug", ServerCall::Flag(GameController::IsDebug)},
                            {"life", Decimal(SaveData::OnlineLifeCount())},
                            {"board_level", Decimal(battleBoardLevel)}},
                           std::move(success), std::move(failure));
}

void RedezorivUser::GetNotificationOne(ServerCall::Success<NotificationOneJson> success, ServerCall::Failure failure) {
    if (SaveData::SendHistoryCheck()) {
        // Runs inside the call itself, so whatever the failure callback touches must be ready
        // before GetNotificationOne is called.
        if (failure) failure();
        return;
    }
    ServerCall::Post<NotificationOneJson>(Url::RedezorivUser("GetNotificationOne"), ContentForm(), std::move(success),
                                          std::move(failure));
}

void RedezorivUser::GetNews(ServerCall::Success<NewsJson> success, ServerCall::Failure failure) {
    if (SaveData::SendHistoryCheck()) {
        if (failure) failure();
        return;
    }
    ServerCall::Post<NewsJson>(Url::RedezorivUser("GetNews"), ContentForm(), std::move(success), std::move(failure));
}

void RedezorivUser::GetRecordOnlineData(ServerCall::Success<RecordOnlineDataJson> success, ServerCall::Failure failure) {
    if (SaveData::SendHistoryCheck()) {
        if (failure) failure();
        return;
    }
    // The id is the only field sent; it alone tells the server whose record is wanted.
    ServerCall::Post<RecordOnlineDataJson>(Url::RedezorivUser("GetRecordOnlineData"),
                                           {{"generate_id", SaveData::GenerateId()}}, std::move(success),
                                           std::move(failure));
}

void RedezorivUser::IconUpdate(ServerCall::Success<Base> success, ServerCall::Failure failure) {
    if (SaveData::SendHistoryCheck()) return;
    // The icon comes from the save data, not from a parameter: store the new choice first, or the
    // old one is sent again.
    ServerCall::Post<Base>(Url::RedezorivUser("IconUpdate"),
                           {{"generate_id", SaveData::GenerateId()}, {"icon", Decimal(SaveData::OnlineUserIconNum())}},
                           std::move(success), std::move(failure));
}

}  // namespace QM
