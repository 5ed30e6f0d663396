#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// The server copy of the player's save: every value the account move carries, one table row
// each (JSON name, kind, where it comes from in the store, whether a restore writes it back).
// The record's fields, the table that Save, ToJSON, FromJSON and Load walk, and the tests'
// view of it all come from this one list. Kinds: Int (JSON integer), Float (JSON number),
// Text (JSON string) and List (a per-id family as decimal values each followed by "~").
// Scalar sources name a SaveData property; list sources name a family of SaveData.
#define USER_SAVE_DATA_FIELDS(X) \
    X(Text, GID, GenerateId, true) \
    X(Text, UserName, UserName, true) \
    X(Int, UserNameSC, UserNameSendCheck, true) \
    X(Text, UserNameCT, UserNameChangeTime, true) \
    X(Int, Diamond, Diamond, true) \
    X(Int, Coin, Coin, true) \
    X(Int, CBGM, ConfigBGM, true) \
    X(Int, CSE, ConfigSE, true) \
    X(Int, CQuality, ConfigQuality, true) \
    X(Int, CNotification, ConfigNotificatioin, true) \
    X(Int, GameFSU, GameFirstStartUp, true) \
    X(Int, TutoEnd, TutorialEnd, true) \
    X(Int, InterstitialC, InterstitialCount, true) \
    X(Int, LSNewsNumN, LastShowNewsNum, true) \
    X(Int, SelectRacketN, SelectRacketNumber, true) \
    X(List, RacketL, RacketLevel, true) \
    X(List, RacketSL, RacketSkillLevel, true) \
    X(List, FreeBattleM, FreeBattleMedal, true) \
    X(Int, FreeLastSN, FreeLastSelectNumber, true) \
    X(Int, FreeLastSGT, FreeLastSelectGameTime, true) \
    X(Int, FreeBattleC, FreeBattleCount, true) \
    X(Int, BattleBoardPE, BattleBoardPlayerExp, true) \
    X(Int, BattleBoardPL, BattleBoardPlayerLevel, true) \
    X(Text, BoardUT, BoardUpdateTime, true) \
    X(Text, BoardPL, BoardPlayList, false) \
    X(List, AchieveS, AchievementState, true) \
    X(Float, PlayTime, PlayTime, true) \
    X(Int, BattleAC, BattleAllCount, true) \
    X(Int, RallyCM, RallyCountMax, true) \
    X(Int, ShuttleHC, ShuttleHitCount, true) \
    X(Int, GetCoinAC, GetCoinAllCount, true) \
    X(Int, GachaAC, GachaAllCount, true) \
    X(List, GachaEC, GachaEachCount, true) \
    X(Text, NewPlayDaily, NewPlayDaily, true) \
    X(Int, DFreeBattleC, DailyFreeBattleCount, true) \
    X(Int, DBattleBoardC, DailyBattleBoardCount, true) \
    X(Int, DRacketLevelUpC, DailyRacketLevelUpCount, true) \
    X(Int, DGachaC, DailyGachaCount, true) \
    X(Int, DGDiamond, DailyGetDiamond, true) \
    X(Int, DUDiamond, DailyUseDiamond, true) \
    X(Int, DGCoin, DailyGetCoin, true) \
    X(Int, DUCoin, DailyUseCoin, true) \
    X(Int, DOBattleCount, DailyOnlineBattleCount, true) \
    X(Text, DUTime, DailyUpdateTime, true) \
    X(Text, DSLineup, DailySaleLineup, true) \
    X(Int, LoginBonusGC, LoginBonusGetCheck, true) \
    X(Int, CLogin, ContinuousLogin, true) \
    X(Int, TotalLogin, TotalLogin, true) \
    X(Int, FirstLoginA, FirstLoginAction, false) \
    X(Int, CLoginS, ContinuousLoginSub, true) \
    X(Text, RLUVideoTime, RacketLevelUpVideoTime, true) \
    X(Text, BonusModeT, BonusModeTime, true) \
    X(Int, BonusModeTVC, BonusModeTimeVideoCheck, true) \
    X(Int, PDBattleC, PlayDataBattleCount, true) \
    X(Int, PDWinC, PlayDataWinCount, true) \
    X(Int, PDRallyAverageC, PlayDataRallyAverageCount, true) \
    X(Int, PDRallyCheckC, PlayDataRallyCheckCount, true) \
    X(Int, PDHitC, PlayDataHitCount, true) \
    X(Int, PDOutC, PlayDataOutCount, true) \
    X(Int, PDCrossC, PlayDataCrossCount, true) \
    X(Int, PDSmashC, PlaydataSmashCount, true) \
    X(Int, PDServeC, PlayDataServeCout, true) \
    X(Int, PDGetPointCS, PlayDataGetPointCoutIsServe, true) \
    X(Int, OPDHitC, OnlinePlayDataHitCount, true) \
    X(Int, OPDSmashC, OnlinePlaydataSmashCount, true) \
    X(Int, OPDServeC, OnlinePlayDataServeCount, true) \
    X(Int, OPDGetPointCS, OnlinePlayDataGetPointCountIsServe, true) \
    X(Int, OPDReceiveC, OnlinePlayDataReceiveCount, true) \
    X(Int, OPDGetPointCR, OnlinePlayDataGetPointCountIsReceive, true) \
    X(Int, RankingFC, RankingFirstCheck, true) \
    X(Text, RankingP, RankingPassword, true) \
    X(Int, AppRateFlg, AppRateFlg, true) \
    X(Int, AppRateC, AppRateCount, true) \
    X(Int, FAppRateFlg, FirstAppRateFlg, true) \
    X(Int, SAppRateFlg, SecondAppRateFlg, true) \
    X(Int, SAppRateC, SecondAppRateCount, true) \
    X(Int, TAppRateC, TitleAppRateCount, true) \
    X(Text, RoomIdSave, RoomIdSave, true) \
    X(Text, GamePauseO, GamePauseOnline, true) \
    X(Int, OServerVersion, OnlineServerVersion, true) \
    X(Int, OMaintenance, OnlineMaintenance, true) \
    X(Int, OPlayNg, OnlinePlayNg, true) \
    X(Int, OContinuousBattleC, OnlineContinuousBattleCount, true) \
    X(Int, StampMute, StampMute, true) \
    X(Float, UserLastStamina, UserLastStamina, true) \
    X(Float, EnemyLastStamina, EnemyLastStamina, true) \
    X(Int, OLifeC, OnlineLifeCount, true) \
    X(Float, OLifeCounter, OnlineLifeCounter, true) \
    X(Text, OLifeMoveT, OnlineLifeMoveTime, true) \
    X(Int, OLifeVideoDC, OnlineLifeVideoDailyCount, true) \
    X(Int, OLifeVideoR, OnlineLifeVideoReceive, true) \
    X(List, OBattleData, OnlineBattleData, true) \
    X(Int, OUserIconN, OnlineUserIconNum, true) \
    X(Int, IconDataSend, IconDataSend, true) \
    X(Int, ONowRate, OnlineNowRate, true) \
    X(Int, OMaxRate, OnlineMaxRate, true) \
    X(Int, FrendLastSelectGT, FrendLastSelectGameTime, true) \
    X(Text, OFeedBackData, OnlineFeedBackData, true) \
    X(Int, OComeBackC, OnlineComeBackCount, true) \
    X(Float, OFallTimeS, OnlineFallTimeSum, true) \
    X(Float, OFallTimeM, OnlineFallTimeMax, true) \
    X(Float, OWarpDistanceS, OnlineWarpDistanceSum, true) \
    X(Float, OWarpDistanceM, OnlineWarpDistanceMax, true) \
    X(Text, OLastLagTimeM, OnlineLastLagTimeMax, true) \
    X(Text, OLagTimeA, OnlineLagTimeAverage, true)

namespace QM {

using UserSaveDataInt = std::int32_t;
using UserSaveDataFloat = float;
using UserSaveDataText = std::string;
using UserSaveDataList = std::string;

class UserSaveData {
public:
    enum class Kind { Int, Float, Text, List };

    // One row of the table: the JSON name, its kind, the SaveData property (or family) it
    // comes from, and whether Load writes it back.
    struct Field {
        const char* jsonName;
        Kind kind;
        const char* source;
        bool restored;
    };
    static std::span<const Field> Table();

    // Save texts bigger than this are refused unread: no real save comes near it, and the
    // parser's memory stays bounded whatever a server sends.
    static constexpr std::size_t MaxTextBytes = 1 << 20;

#define USER_SAVE_DATA_MEMBER(kind, json, source, restored) UserSaveData##kind json{};
    USER_SAVE_DATA_FIELDS(USER_SAVE_DATA_MEMBER)
#undef USER_SAVE_DATA_MEMBER

    // Fills every field from the local store; the lists are rebuilt from empty each time.
    void Save();
    // The record as one JSON object, members in table order. Logs a copy with the generated
    // id masked and the ranking group word left out.
    std::string ToJSON() const;
    // The JSON text without the log line (the log copy and the upload share it).
    std::string WriteJSON() const;
    // Reads a save text into a new record, none when it is not a JSON object (or too big).
    // Members that are missing, of the wrong type or out of range keep their zero value.
    static std::shared_ptr<UserSaveData> FromJSON(std::string_view json);
    // Writes every restored field into the local store (without flushing it).
    void Load() const;

    // The text as the log shows it: the generated id masked, the ranking group word emptied.
    std::string LogCopy() const;

    bool operator==(const UserSaveData&) const = default;
};

// The one record the account-move code shares: made and filled from the store on first use.
class UsedUserSaveData {
public:
    static UsedUserSaveData& Instance();
    std::shared_ptr<UserSaveData> userSaveData;

private:
    UsedUserSaveData();
};

}  // namespace QM
