#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/StoredValue.h"

// The player's values on this device, one store entry each. Every value is declared once
// in this table (name, key, kind, fresh-install default); the accessors, the fresh-install
// defaults and the server copy of the save all come from it. XC rows have hand-written
// accessors (a memory copy or a key held in a field) but are stored like the others.
#define SAVE_DATA_VALUES(X, XC) \
    X(GenerateId, "QM.User.GenerateId.Key", Text, "") \
    XC(LanguageKey, "LanguageKeySave", Int, -1) \
    XC(UserName, "UserNameSave", Text, "") \
    X(UserNameSendCheck, "UserNameSendCheckSave", Int, 0) \
    X(UserNameChangeTime, "UserNameChangeTimeSave", Text, "") \
    X(Diamond, "DiamondSave", Int, 0) \
    X(DailyGetDiamond, "DailyGetDiamondSave", Int, 0) \
    X(Coin, "CoinSave", Int, 1000) \
    X(DailyGetCoin, "DailyGetCoinSave", Int, 0) \
    X(GetCoinAllCount, "GetCoinAllCountSave", Int, 0) \
    X(ConfigBGM, "ConfigBGMSave", Int, 1) \
    X(ConfigSE, "ConfigSESave", Int, 1) \
    X(ConfigQuality, "ConfigQualitySave", Int, 0) \
    X(ConfigNotificatioin, "ConfigNotificatioinSave", Int, 1) \
    X(GameFirstStartUp, "GameFirstStartUpSave", Int, 0) \
    X(TutorialEnd, "TutorialEndSave", Int, 0) \
    X(TutorialStatusNum, "TutorialStatusNumSave", Int, 0) \
    X(TutorialEndHistorySend, "TutorialEndHistorySendSave", Int, 0) \
    X(InterstitialCount, "InterstitialCountSave", Int, 0) \
    X(LastShowNewsNum, "LastShowNewsNumSave", Int, 0) \
    X(SelectRacketNumber, "SelectRacketNumberSave", Int, 0) \
    X(FreeLastSelectNumber, "FreeLastSelectNumberSave", Int, 0) \
    X(FreeLastSelectGameTime, "FreeLastSelectGameTimeSave", Int, 1) \
    X(FreeBattleCount, "FreeBattleCountSave", Int, 0) \
    X(BattleBoardPlayerExp, "BattleBoardPlayerExpSave", Int, 0) \
    X(BattleBoardPlayerLevel, "BattleBoardPlayerLevelSave", Int, 1) \
    X(BoardUpdateTime, "BoardUpdateTimeSave", Text, "") \
    X(BoardPlayList, "BoardPlayListSave", Text, "") \
    X(PlayTime, "PlayTimeSave", Float, 0.0f) \
    X(BattleAllCount, "BattleAllCountSave", Int, 0) \
    X(RallyCountMax, "RallyCountMaxSave", Int, 0) \
    X(ShuttleHitCount, "ShuttleHitCountSave", Int, 0) \
    X(GachaAllCount, "GachaAllCountSave", Int, 0) \
    X(NewPlayDaily, "NewPlayDailySave", Text, "") \
    X(DailyFreeBattleCount, "DailyFreeBattleCountSave", Int, 0) \
    X(DailyBattleBoardCount, "DailyBattleBoardCountSave", Int, 0) \
    X(DailyRacketLevelUpCount, "DailyRacketLevelUpCountSave", Int, 0) \
    X(DailyGachaCount, "DailyGachaCountSave", Int, 0) \
    X(DailyUseDiamond, "DailyUseDiamondSave", Int, 0) \
    X(DailyUseCoin, "DailyUseCoinSave", Int, 0) \
    X(DailyOnlineBattleCount, "DailyOnlineBattleCountSave", Int, 0) \
    X(DailyUpdateTime, "DailyUpdateTimeSave", Text, "") \
    X(DailySaleLineup, "DailySaleLineupSave", Text, "") \
    X(LoginBonusGetCheck, "LoginBonusGetCheckSave", Int, 0) \
    X(ContinuousLogin, "ContinuousLoginSave", Int, 0) \
    X(TotalLogin, "TotalLoginSave", Int, 0) \
    X(FirstLoginAction, "FirstLoginActionSave", Int, 0) \
    X(ContinuousLoginSub, "ContinuousLoginSubSave", Int, 0) \
    X(RacketLevelUpVideoTime, "RacketLevelUpVideoTimeSave", Text, "") \
    X(BonusModeTime, "BonusModeTimeSave", Text, "") \
    X(BonusModeTimeVideoCheck, "BonusModeTimeVideoCheckSave", Int, 0) \
    X(PlayDataBattleCount, "PlayDataBattleCountSave", Int, 0) \
    X(PlayDataWinCount, "PlayDataWinCountSave", Int, 0) \
    X(PlayDataRallyAverageCount, "PlayDataRallyAverageCountSave", Int, 0) \
    X(PlayDataRallyCheckCount, "PlayDataRallyCheckCountSave", Int, 0) \
    X(PlayDataHitCount, "PlayDataHitCountSave", Int, 0) \
    X(PlayDataOutCount, "PlayDataOutCountSave", Int, 0) \
    X(PlayDataCrossCount, "PlayDataCrossCountSave", Int, 0) \
    X(PlaydataSmashCount, "PlaydataSmashCountSave", Int, 0) \
    X(PlayDataServeCout, "PlayDataServeCoutSave", Int, 0) \
    X(PlayDataGetPointCoutIsServe, "PlayDataGetPointCoutIsServeSave", Int, 0) \
    X(OnlinePlayDataHitCount, "OnlinePlayDataHitCountSave", Int, 0) \
    X(OnlinePlaydataSmashCount, "OnlinePlaydataSmashCountSave", Int, 0) \
    X(OnlinePlayDataServeCount, "OnlinePlayDataServeCountSave", Int, 0) \
    X(OnlinePlayDataGetPointCountIsServe, "OnlinePlayDataGetPointCountIsServeSave", Int, 0) \
    X(OnlinePlayDataReceiveCount, "OnlinePlayDataReceiveCountSave", Int, 0) \
    X(OnlinePlayDataGetPointCountIsReceive, "OnlinePlayDataGetPointCountIsReceiveSave", Int, 0) \
    X(RankingFirstCheck, "RankingFirstCheckSave", Int, 0) \
    X(RankingPassword, "RankingPasswordSave", Text, "") \
    X(AppRateFlg, "AppRateFlgSave", Int, 0) \
    X(AppRateCount, "AppRateCountSave", Int, 0) \
    X(FirstAppRateFlg, "FirstAppRateFlgSave", Int, 0) \
    X(SecondAppRateFlg, "SecondAppRateFlgSave", Int, 0) \
    X(SecondAppRateCount, "SecondAppRateCountSave", Int, 0) \
    X(TitleAppRateCount, "TitleAppRateCountSave", Int, 0) \
    X(GamePauseOnline, "GamePauseOnlineSave", Text, "") \
    X(OnlineServerVersion, "OnlineServerVersionSave", Int, 1) \
    X(OnlineMaintenance, "OnlineMaintenanceSave", Int, 0) \
    X(OnlinePlayNg, "OnlinePlayNgSave", Int, 0) \
    X(OnlineContinuousBattleCount, "OnlineContinuousBattleCountSave", Int, 1) \
    X(StampMute, "StampMuteSave", Int, 0) \
    X(UserLastStamina, "UserLastStaminaSave", Float, 0.0f) \
    X(EnemyLastStamina, "EnemyLastStaminaSave", Float, 0.0f) \
    X(OnlineLifeCount, "OnlineLifeCountSave", Int, 300) \
    X(OnlineLifeCounter, "OnlineLifeCounterSave", Float, 0.0f) \
    X(OnlineLifeMoveTime, "OnlineLifeMoveTimeSave", Text, "") \
    X(OnlineLifeVideoDailyCount, "OnlineLifeVideoDailyCountSave", Int, 0) \
    X(OnlineLifeVideoReceive, "OnlineLifeVideoReceiveSave", Int, 0) \
    X(OnlineUserIconNum, "OnlineUserIconNumSave", Int, -1) \
    X(IconDataSend, "IconDataSendSave", Int, 0) \
    X(OnlineNowRate, "OnlineNowRateSave", Int, 0) \
    X(OnlineMaxRate, "OnlineMaxRateSave", Int, 0) \
    X(FrendLastSelectGameTime, "FrendLastSelectGameTimeSave", Int, 1) \
    X(OnlineFeedBackData, "OnlineFeedBackDataSave", Text, "") \
    X(OnlineComeBackCount, "OnlineComeBackCountSave", Int, 0) \
    X(OnlineFallTimeSum, "OnlineFallTimeSumSave", Float, 0.0f) \
    X(OnlineFallTimeMax, "OnlineFallTimeMaxSave", Float, 0.0f) \
    X(OnlineWarpDistanceSum, "OnlineWarpDistanceSumSave", Float, 0.0f) \
    X(OnlineWarpDistanceMax, "OnlineWarpDistanceMaxSave", Float, 0.0f) \
    X(OnlineLastLagTimeMax, "OnlineLastLagTimeMaxSave", Text, "") \
    X(OnlineLagTimeAverage, "OnlineLagTimeAverageSave", Text, "")


class SaveData {
public:
#define SAVE_DATA_DECLARE(name, key, kind, def) \
    static StoredType_##kind name();            \
    static void Set##name(StoredParam_##kind value);
    SAVE_DATA_VALUES(SAVE_DATA_DECLARE, SAVE_DATA_DECLARE)
#undef SAVE_DATA_DECLARE

    // The key of the language choice, held in a field as the store has always named it.
    static std::string LanguageKeySave;

    // Last known player name: refreshed by every read of UserName and every write.
    static std::string UserNameSub;
    static void SetUserNameSub(std::string_view name) { UserNameSub = std::string(name); }

    // The current room id, held in memory only; RecordRoomdIdSave makes it durable.
    static std::string RoomIdSave();
    static void SetRoomIdSave(std::optional<std::string> id);
    static bool HasRoomId();
    static std::string RoomIdSaveSub() { return RoomIdSave(); }
    static void LoadRoomdIdSave();
    static void RecordRoomdIdSave();
    static constexpr const char* RoomIdSaveKey = "Room.RoomIdSaveKey.";

    // Per-id families: the decimal id follows the prefix ("RacketLevelSave12").
    static int GetRacketLevel(int racketId);
    static void SetRacketLevel(int racketId, int value);
    static int GetRacketSkillLevel(int racketId);
    static void SetRacketSkillLevel(int racketId, int value);
    static int GetFreeBattleMedal(int cpuId);
    static void SetFreeBattleMedal(int cpuId, int value);
    static int GetAchievementState(int achievementId);
    static void SetAchievementState(int achievementId, int value);
    static int GetGachaEachCount(int gachaId);
    static void SetGachaEachCount(int gachaId, int value);
    static std::string GetOnlineBattleData(int slot);
    static void SetOnlineBattleData(int slot, std::string_view value);
    static constexpr int MaxBattleData = 10;

    static constexpr const char* RacketLevelPrefix = "RacketLevelSave";
    static constexpr const char* RacketSkillLevelPrefix = "RacketSkillLevelSave";
    static constexpr const char* FreeBattleMedalPrefix = "FreeBattleMedalSave";
    static constexpr const char* AchievementStatePrefix = "AchievementStateSave";
    static constexpr const char* GachaEachCountPrefix = "GachaEachCountSave";
    static constexpr const char* OnlineBattleDataPrefix = "OnlineBattleDataSave";

    // Wallet credits. The sums saturate at the integer limits instead of wrapping, so a
    // huge credit can never turn a balance negative.
    static void DiamondAdd(int amount);
    static void CoinAdd(int amount);

    // Sum of the free-battle medals stored for every CPU of the catalogue.
    static int AllMedalCount();
    // Battle-board level reached by the stored experience: how many level thresholds it has
    // reached, 0 below the first and 20 at or above the last.
    static int ExpCheckLevel();

    // True when no generated id is stored: calls that name the player are skipped.
    static bool SendHistoryCheck();

    static constexpr int OnlineLocalVersion = 9;
    static constexpr int SaveDataVer = 1;
    static constexpr int PlatformID = 0;
    static std::string MarketURL();

    // Every stored value of the table, in declaration order.
    static std::span<const StoredValueInfo> Table();

    // Back to the state of a fresh start of the program (memory copies only; the store is not touched).
    static void ResetStatics();
};
