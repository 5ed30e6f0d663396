/*
 * Declares the set of static calls through which the game reports play events. Each takes the
 * event's figures, adds the common fields itself and returns nothing, so a caller learns the
 * outcome only through the optional callbacks. Both callbacks default to empty, which lets a call
 * site leave them out.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "server/MessagePackObjectBase.h"

namespace QM {

// Play-history reports for the server's analysis: one fire-and-forget form POST per event.
// The game never waits for an answer; without a stored generated id the guarded reports post
// nothing and call nothing.
class GameHistory {
public:
    using SuccessAction = std::function<void(std::shared_ptr<QM3::Mvc::Core::MessagePackObjectBase>)>;
    using FailureAction = std::function<void()>;

    // Titles of the reward videos; callers send index + 1 as "type_id".
    static const std::array<std::string, 5> VideoTitleArray;

    // Guarded. One call per battle against an enemy; the player's racket data is sent as the text
    // given.
    static void InsertBattleFree(int enemy_id, int result, int play_time, int game_select_time, int old_medal,
                                 int get_medal, int get_coin, int all_coin, const std::string& user_racket_data,
                                 SuccessAction success = {}, FailureAction failure = {});
    // Guarded. The board battle's version, identified by board_id instead of an enemy.
    static void InsertBattleBoard(int board_id, int result, int play_time, int player_level, int get_coin,
                                  int all_coin, const std::string& user_racket_data, SuccessAction success = {},
                                  FailureAction failure = {});
    // Guarded. rest_num is the amount left as the caller knows it; it is not worked out from
    // get_num.
    static void InsertDiamondGet(const std::string& type_name, int type_id, int get_num, int rest_num, int sub_int,
                                 const std::string& sub_string, SuccessAction success = {}, FailureAction failure = {});
    // Guarded. Takes the same arguments as InsertDiamondGet, with the spent amount third, so the
    // two are easy to swap by mistake.
    static void InsertDiamondUse(const std::string& type_name, int type_id, int use_num, int rest_num, int sub_int,
                                 const std::string& sub_string, SuccessAction success = {}, FailureAction failure = {});
    // Not guarded: posts even without a generated id.
    static void InsertVideo(const std::string& type_name, int type_id, int get_type, int get_num, int play_level,
                            int play_count, int sub_int, const std::string& sub_string, SuccessAction success = {},
                            FailureAction failure = {});
    // Guarded. The many neighbouring int parameters convert silently, so check their order at the
    // call site.
    static void InsertGacha(int gacha_id, int racket_id, int racket_skill_level, int gacha_count, int use_num,
                            int rest_num, int sub_int, const std::string& sub_string, SuccessAction success = {},
                            FailureAction failure = {});
    // Guarded. Takes no figures because it reads the daily counters from the save; call it before
    // they are cleared.
    static void DailyUserData(SuccessAction success = {}, FailureAction failure = {});
    // Guarded. Sends the tutorial step currently saved, so save the step first.
    static void SendHstTutorial(SuccessAction success = {}, FailureAction failure = {});
    // Given values, not guarded; its callbacks are ignored.
    static void SendHstTutorial(int tutorial_number, int sub_int, const std::string& sub_string,
                                SuccessAction success = {}, FailureAction failure = {});
    // Guarded. The get values describe what was received and the use values what was paid.
    static void InsertDailySale(int get_type, int get_id, int count, int use_type, int use_num, int rest_num,
                                int sub_int, const std::string& sub_string, SuccessAction success = {},
                                FailureAction failure = {});
    // Guarded. Expects measured values as ready-made text, and sends waitingTime in the general
    // sub_int field.
    static void InsertOnlineBattleData(const std::string& room_id, int continuous_count, const std::string& play_log,
                                       int is_sente, const std::string& score, int hit_count, int smash_count,
                                       int play_time, const std::string& fall_time_max,
                                       const std::string& fall_time_sum, const std::string& warp_distance_max,
                                       const std::string& warp_distance_sum, const std::string& lag_time,
                                       const std::string& lag_average, int comeback_count, int waitingTime,
                                       SuccessAction success = {}, FailureAction failure = {});
};

}  // namespace QM
