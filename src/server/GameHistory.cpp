/*
 * Turns game events into form posts for the history server. Each public method builds a list of
 * named text fields from its arguments, saved data and device details, and hands it to Post, which
 * makes the address from the action name and sends the request. Most methods first ask NoUser and
 * leave early, before any field is built. The class keeps no state between calls, and the action
 * and field names are plain strings, so a misspelt one still compiles and shows up only in what
 * the server receives.
 */
#include "server/GameHistory.h"

#include "data/Language.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "platform/Services.h"
#include "server/Url.h"
#include "server/WebRequestExtensions.h"

namespace QM {

namespace {

using QM3::Mvc::Core::MessagePackObjectBase;
using QM3::Mvc::Core::WebRequestExtensions;

// Form fields are text, so whole numbers go out in decimal with their sign: -5 becomes "-5".
std::string N(int value) { return std::to_string(value); }
// Reports carry the game's one debug switch (off in the product) as "debug".
std::string Debug() { return N(GameController::IsDebug ? 1 : 0); }
// The version, platform and language helpers read their source on each call, so a report carries
// the values that hold when it is built.
std::string AppVer() { return platform::Services::Device().appVersion; }
std::string Platform() { return N(SaveData::PlatformID); }
std::string LanguageName() { return Language::Name(Language::NowLanguage); }

// Shared sender behind all the reports. The callbacks are taken by value and moved into the
// request's own handlers, so the caller's function objects need not outlive the call. Whatever
// those callbacks capture by reference must still exist when they run.
void Post(const char* action, const platform::FormFields& form, GameHistory::SuccessAction success,
          GameHistory::FailureAction failure) {
    // The answer is read as the base reply type, so a success callback gets no data particular to
    // the report.
    WebRequestExtensions::SendWebRequest<MessagePackObjectBase>(
        Url::GameHistory(action), form,
        [success = std::move(success)](std::shared_ptr<MessagePackObjectBase> reply) {
            // Callbacks are optional, and calling an empty std::function throws, so both handlers
            // test before they call.
            if (success) success(std::move(reply));
        },
        [failure = std::move(failure)](const platform::HttpResponse*) {
            // The response is dropped here: a failure callback learns that the request failed but
            // not why.
            if (failure) failure();
        },
        0);
}

// Guarded reports post nothing and call nothing while no generated id is stored.
bool NoUser() { return SaveData::SendHistoryCheck(); }

}  // namespace

// The order is part of the reports, because the id sent is the position plus one: the first title
// goes out as 1 and the last as 5. Inserting or reordering titles would change the meaning of ids
// already recorded, so new ones belong at the end.
const std::array<std::string, 5> GameHistory::VideoTitleArray = {
    "ログインボーナスおかわり", "リザルトコインおかわり", "ダイア付与リングの生成", "ラケットレベルアップ", "ライフ回復",
};

// Reports one finished free battle. The totals are sent as given, and nothing here checks that
// all_coin agrees with get_coin, so the caller must pass matching figures.
void GameHistory::InsertBattleFree(int enemy_id, int result, int play_time, int game_select_time, int old_medal,
                                   int get_medal, int get_coin, int all_coin, const std::string& user_racket_data,
                                   SuccessAction success, FailureAction failure) {
    // Leaving here runs neither callback, so a caller must not hold up its own flow until one of
    // them arrives.
    if (NoUser()) return;
    // This report has no extra values of its own, so sub_int and sub_string are fixed here instead
    // of being parameters.
    Post("InsertBattleFree",
         {{"generate_id", SaveData::GenerateId()}, {"enemy_id", N(enemy_id)}, {"result", N(result)},
          {"play_time", N(play_time)}, {"game_select_time", N(game_select_time)}, {"old_medal", N(old_medal)},
          {"get_medal", N(get_medal)}, {"get_coin", N(get_coin)}, {"all_coin", N(all_coin)},
          {"user_racket_data", user_racket_data}, {"language", LanguageName()}, {"sub_int", "0"}, {"sub_string", ""},
          {"debug", Debug()}, {"app_ver", AppVer()}, {"platform", Platform()}},
         std::move(success), std::move(failure));
}

// Works like InsertBattleFree but is keyed by board: board_id takes the place of enemy_id, and the
// player's level is sent where the other report has medals and selection time.
void GameHistory::InsertBattleBoard(int board_id, int result, int play_time, int player_level, int get_coin,
                                    int all_coin, const std::string& user_racket_data, SuccessAction success,
                                    FailureAction failure) {
    if (NoUser()) return;
    Post("InsertBattleBoard",
         {{"generate_id", SaveData::GenerateId()}, {"board_id", N(board_id)}, {"result", N(result)},
          {"play_time", N(play_time)}, {"player_level", N(player_level)}, {"get_coin", N(get_coin)},
          {"all_coin", N(all_coin)}, {"user_racket_data", user_racket_data}, {"language", LanguageName()},
          {"sub_int", "0"}, {"sub_string", ""}, {"debug", Debug()}, {"app_ver", AppVer()}, {"platform", Platform()}},
         std::move(success), std::move(failure));
}

// Reports diamonds gained. The remaining amount is passed in rather than read from the save, so it
// does not matter here whether the save has been updated yet, only that the caller passes the
// figure it means.
void GameHistory::InsertDiamondGet(const std::string& type_name, int type_id, int get_num, int rest_num, int sub_int,
                                   const std::string& sub_string, SuccessAction success, FailureAction failure) {
    if (NoUser()) return;
    Post("InsertDiamondGet",
         {{"generate_id", SaveData::GenerateId()}, {"type_name", type_name}, {"type_id", N(type_id)},
          {"get_num", N(get_num)}, {"rest_num", N(rest_num)}, {"debug", Debug()}, {"sub_int", N(sub_int)},
          {"sub_string", sub_string}, {"app_ver", AppVer()}, {"platform", Platform()}},
         std::move(success), std::move(failure));
}

// Counterpart of InsertDiamondGet with the amount in use_num. The sign is sent as passed: 5 goes
// out as "5", and nothing here turns a use into a negative number.
void GameHistory::InsertDiamondUse(const std::string& type_name, int type_id, int use_num, int rest_num, int sub_int,
                                   const std::string& sub_string, SuccessAction success, FailureAction failure) {
    if (NoUser()) return;
    Post("InsertDiamondUse",
         {{"generate_id", SaveData::GenerateId()}, {"type_name", type_name}, {"type_id", N(type_id)},
          {"use_num", N(use_num)}, {"rest_num", N(rest_num)}, {"debug", Debug()}, {"sub_int", N(sub_int)},
          {"sub_string", sub_string}, {"app_ver", AppVer()}},
         std::move(success), std::move(failure));
}

// There is no NoUser test here, so generate_id holds whatever the save returns at that moment.
// Adding the guard would silently drop reports from players without a stored id.
void GameHistory::InsertVideo(const std::string& type_name, int type_id, int get_type, int get_num, int play_level,
                              int play_count, int sub_int, const std::string& sub_string, SuccessAction success,
                              FailureAction failure) {
    Post("InsertVideo",
         {{"generate_id", SaveData::GenerateId()}, {"type_name", type_name}, {"type_id", N(type_id)},
          {"get_type", N(get_type)}, {"get_num", N(get_num)}, {"play_level", N(play_level)},
          {"play_count", N(play_count)}, {"debug", Debug()}, {"sub_int", N(sub_int)}, {"sub_string", sub_string},
          {"app_ver", AppVer()}},
         std::move(success), std::move(failure));
}

// Reports one draw with the racket it gave, the running count and the cost. All the figures come
// from the caller; only the id and the common fields are looked up here.
void GameHistory::InsertGacha(int gacha_id, int racket_id, int racket_skill_level, int gacha_count, int use_num,
                              int rest_num, int sub_int, const std::string& sub_string, SuccessAction success,
                              FailureAction failure) {
    if (NoUser()) return;
    Post("InsertGacha",
         {{"generate_id", SaveData::GenerateId()}, {"gacha_id", N(gacha_id)}, {"racket_id", N(racket_id)},
          {"racket_skill_level", N(racket_skill_level)}, {"gacha_count", N(gacha_count)}, {"use_num", N(use_num)},
          {"rest_num", N(rest_num)}, {"sub_int", N(sub_int)}, {"sub_string", sub_string}, {"debug", Debug()},
          {"app_ver", AppVer()}, {"platform", Platform()}},
         std::move(success), std::move(failure));
}

// Sends the day's totals, which are read from the save during this call. It must therefore run
// before the daily counters are reset, or the report would carry the new day's figures. Nothing is
// reset here.
void GameHistory::DailyUserData(SuccessAction success, FailureAction failure) {
    if (NoUser()) return;
    // The general sub_int field carries the count of online battles in this report, and
    // insert_date takes its day from the save instead of the current clock.
    Post("DailyUserData",
         {{"generate_id", SaveData::GenerateId()}, {"free_battle", N(SaveData::DailyFreeBattleCount())},
          {"board_battle", N(SaveData::DailyBattleBoardCount())},
          {"racket_strengthen", N(SaveData::DailyRacketLevelUpCount())}, {"gacha_count", N(SaveData::DailyGachaCount())},
          {"get_diamond", N(SaveData::DailyGetDiamond())}, {"use_diamond", N(SaveData::DailyUseDiamond())},
          {"get_coin", N(SaveData::DailyGetCoin())}, {"use_coin", N(SaveData::DailyUseCoin())},
          {"sub_int", N(SaveData::DailyOnlineBattleCount())}, {"sub_string", ""}, {"debug", Debug()},
          {"app_ver", AppVer()}, {"platform", Platform()}, {"insert_date", SaveData::NewPlayDaily()}},
         std::move(success), std::move(failure));
}

// Reports the tutorial step held in the save, so the step must be stored before this is called.
// The overload below takes the number from its caller instead.
void GameHistory::SendHstTutorial(SuccessAction success, FailureAction failure) {
    if (NoUser()) return;
    Post("SendHstTutorial",
         {{"generate_id", SaveData::GenerateId()}, {"tutorial_number", N(SaveData::TutorialStatusNum())},
          {"sub_int", "0"}, {"sub_string", ""}, {"debug", Debug()}, {"app_ver", AppVer()}, {"platform", Platform()}},
         std::move(success), std::move(failure));
}

void GameHistory::SendHstTutorial(int tutorial_number, int sub_int, const std::string& sub_string, SuccessAction,
                                  FailureAction) {
    // Empty callbacks are passed on purpose of the signature: Post's handlers find nothing to
    // call, whatever the caller supplied.
    Post("SendHstTutorial",
         {{"generate_id", SaveData::GenerateId()}, {"tutorial_number", N(tutorial_number)}, {"sub_int", N(sub_int)},
          {"sub_string", sub_string}, {"debug", Debug()}, {"app_ver", AppVer()}, {"platform", Platform()}},
         {}, {});
}

// Reports one sale purchase in two halves: get_type, get_id and count say what was received, while
// use_type, use_num and rest_num say what was paid and what is left.
void GameHistory::InsertDailySale(int get_type, int get_id, int count, int use_type, int use_num, int rest_num,
                                  int sub_int, const std::string& sub_string, SuccessAction success,
                                  FailureAction failure) {
    if (NoUser()) return;
    Post("InsertDailySale",
         {{"generate_id", SaveData::GenerateId()}, {"get_type", N(get_type)}, {"get_id", N(get_id)},
          {"count", N(count)}, {"use_type", N(use_type)}, {"use_num", N(use_num)}, {"rest_num", N(rest_num)},
          {"sub_int", N(sub_int)}, {"sub_string", sub_string}, {"debug", Debug()}, {"app_ver", AppVer()},
          {"platform", Platform()}},
         std::move(success), std::move(failure));
}

// Reports one online match. Times, distances and lag arrive as text already, so their format and
// precision are settled by the caller and pass through unchanged.
void GameHistory::InsertOnlineBattleData(const std::string& room_id, int continuous_count, const std::string& play_log,
                                         int is_sente, const std::string& score, int hit_count, int smash_count,
                                         int play_time, const std::string& fall_time_max,
                                         const std::string& fall_time_sum, const std::string& warp_distance_max,
                                         const std::string& warp_distance_sum, const std::string& lag_time,
                                         const std::string& lag_average, int comeback_count, int waitingTime,
                                         SuccessAction success, FailureAction failure) {
    if (NoUser()) return;
    // The waiting time has no field of its own and travels in sub_int, so a reader of the data
    // must look for it there.
    Post("InsertOnlineBattleData",
         {{"generate_id", SaveData::GenerateId()}, {"room_id", room_id}, {"continuous_count", N(continuous_count)},
          {"play_log", play_log}, {"is_sente", N(is_sente)}, {"score", score}, {"hit_count", N(hit_count)},
          {"smash_count", N(smash_count)}, {"play_time", N(play_time)}, {"fall_time_max", fall_time_max},
          {"fall_time_sum", fall_time_sum}, {"warp_distance_max", warp_distance_max},
          {"warp_distance_sum", warp_distance_sum}, {"lag_time", lag_time}, {"lag_average", lag_average},
          {"comeback_count", N(comeback_count)}, {"sub_int", N(waitingTime)}, {"sub_string", ""},
          {"app_ver", AppVer()}},
         std::move(success), std::move(failure));
}

}  // namespace QM
