#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/StoredValue.h"

// Tuning values the game's server decides, each kept in the store with a built-in default
// so the game runs before the server has ever answered and keeps the last server values
// across restarts. Declared once in this table (name, key, kind, default).
#define SERVER_SAVE_VALUES(X) \
    X(ServerUrlButtonUse2, "ServerUrlButtonUse2Save", Int, 0) \
    X(ServerButtonTitleString2, "ServerButtonTitleString2Save", Text, "") \
    X(ServerButtonTitleStringEN2, "ServerButtonTitleStringEN2Save", Text, "") \
    X(ServerButtonUrlString2, "ServerButtonUrlString2Save", Text, "") \
    X(AdInterstitialPlayCount, "AdInterstitialPlayCountSave", Int, 0) \
    X(ResultBoostParcentReward, "ResultBoostParcentRewardSave", Int, 0) \
    X(ResultBoostTodayLimit, "ResultBoostTodayLimitSave", Int, 10) \
    X(ResultBoostTodayCount, "ResultBoostTodayCountSave", Int, 0) \
    X(DiamondRingParcentPoint, "DiamondRingParcentPointSave", Int, 0) \
    X(DiamondRingParcentReward, "DiamondRingParcentRewardSave", Int, 0) \
    X(DiamondRingMinGetDiamont, "DiamondRingMinGetDiamontSave", Int, 5) \
    X(DiamondRingMaxGetDiamont, "DiamondRingMaxGetDiamontSave", Int, 10) \
    X(DiamondRingVideoInsCount, "DiamondRingVideoInsCountSave", Int, 5) \
    X(BoardChangeTime, "BoardChangeTimeSave", Int, 900) \
    X(BoardUseDiamoneMinute, "BoardUseDiamoneMinuteSave", Int, 10) \
    X(RankingActive, "RankingActiveSave", Int, 1) \
    X(OnlineLifeMax, "OnlineLifeMaxSave", Int, 300) \
    X(OnlineLifeRecoveryTime, "OnlineLifeRecoveryTimeSave", Int, 100) \
    X(OnlineLifeUseCount, "OnlineLifeUseCountSave", Int, 100) \
    X(OnlineLifeVideoDailyMax, "OnlineLifeVideoDailyMaxSave", Int, 5) \
    X(OnlineLifeVideoRecoveryValue, "OnlineLifeVideoRecoveryValueSave", Int, 100) \
    X(OnlineLifeRecoveryUseDiamond, "OnlineLifeRecoveryUseDiamondSave", Int, 1) \
    X(OnlineButton, "OnlineButtonSave", Int, 2) \
    X(OnlineInfoType, "OnlineInfoTypeSave", Int, 0) \
    X(OnlineBeta, "OnlineBetaSave", Int, 0) \
    X(OnlineReport, "OnlineReportSave", Int, 0) \
    X(OnlineShuttleSpped, "OnlineShuttleSppedSave", Float, 0.72f) \
    X(OnlineShuttleSppedEnemy, "OnlineShuttleSppedEnemySave", Float, 1.0f) \
    X(OnlineShuttleSppedRev, "OnlineShuttleSppedRevSave", Float, 100.0f) \
    X(OnlineShuttleSpeedDown, "OnlineShuttleSpeedDownSave", Float, 0.75f) \
    X(OnlineAntennaActive, "OnlineAntennaActiveSave", Int, 0) \
    X(OnlineTelopActive, "OnlineTelopActiveSave", Int, 0) \
    X(OnlineTelopCount, "OnlineTelopCountSave", Int, 7) \
    X(OnlineLagTimeAddArray, "OnlineLagTimeAddArraySave", Text, "") \
    X(OnlineLagTimeCheckCount, "OnlineLagTimeCheckCountSave", Int, 5) \
    X(AdBannerActive, "AdBannerActiveSave", Int, 2)

class ServerSave {
public:
#define SERVER_SAVE_DECLARE(name, key, kind, def) \
    static StoredType_##kind name();              \
    static void Set##name(StoredParam_##kind value);
    SERVER_SAVE_VALUES(SERVER_SAVE_DECLARE)
#undef SERVER_SAVE_DECLARE

    // Held in memory only; the rating prompts stay off until the server's rows of this run arrive.
    static int RateDialogUse;
    static int RateDialogShowCount;
    static int TitleRateDialogUse;
    static int TitleRateDialogShowCount;

    // Forced reconnects of online play, 1 on. Loaded from its stored twin when the app wakes.
    static int OnlineForceReconnectUse;
    static int& OnlineForceReconnectUseSub;
    static constexpr const char* OnlineForceReconnectUseKey = "OnlineForceReconnectUseSave";
    static void LoadOnlineForceReconnectUseSave();
    static void RecordOnlineForceReconnectUseSave();

    // Each read draws a new integer r in 0..99 from the platform random source.
    static bool IsResultBoostParcentRewardUse();
    // Three times the server percentage: 34 and above always pass.
    static bool IsDiamondRingParcentPointUse();
    static bool IsDiamondRingParcentRewardUse();

    static std::span<const StoredValueInfo> Table();
    static void ResetStatics();
};
