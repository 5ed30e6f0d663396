/*
 * Checks the server-controlled settings: their values on a fresh install, the percentage draws
 * built on them, and what survives a restart. Most settings come from one macro list and are read
 * through accessors backed by the key-value store, while a few rating and reconnect switches are
 * plain static variables. The fixture supplies the store and a scripted random source, so a test
 * can fix the next draw and count how many were taken. Because the switches are static, a restart
 * is imitated by resetting them while the store stays as it is.
 */
#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "data/ServerSave.h"
#include "support/GameTestFixture.h"

class ServerSaveTest : public GameTestFixture {};

TEST_F(ServerSaveTest, FreshInstallMatchesTheWrittenValueList) {
    using Value = std::variant<int, float, std::string>;
    // The type counts as well as the number: variants compare equal only when they hold the same
    // alternative, so an int 1 would not match the float 1.0f. A name in neither this list nor the
    // text list must read as int 0.
    const std::map<std::string, Value> nonDefault = {
        {"ResultBoostTodayLimit", 10},     {"DiamondRingMinGetDiamont", 5},   {"DiamondRingMaxGetDiamont", 10},
        {"DiamondRingVideoInsCount", 5},   {"BoardChangeTime", 900},          {"BoardUseDiamoneMinute", 10},
        {"RankingActive", 1},              {"OnlineLifeMax", 300},            {"OnlineLifeRecoveryTime", 100},
        {"OnlineLifeUseCount", 100},       {"OnlineLifeVideoDailyMax", 5},    {"OnlineLifeVideoRecoveryValue", 100},
        {"OnlineLifeRecoveryUseDiamond", 1}, {"OnlineButton", 2},             {"OnlineShuttleSpped", 0.72f},
        {"OnlineShuttleSppedEnemy", 1.0f}, {"OnlineShuttleSppedRev", 100.0f}, {"OnlineShuttleSpeedDown", 0.75f},
        {"OnlineTelopCount", 7},           {"OnlineLagTimeCheckCount", 5},    {"AdBannerActive", 2}};
    const std::set<std::string> texts = {"ServerButtonTitleString2", "ServerButtonTitleStringEN2",
                                         "ServerButtonUrlString2", "OnlineLagTimeAddArray"};

    std::map<std::string, Value> fresh;
// Expands once per setting and calls its accessor. The default in the macro list is deliberately
// unused, so the expected values are stated independently in this test.
#define SERVER_SAVE_READ(name, key, kind, def) fresh[#name] = Value(ServerSave::name());
    SERVER_SAVE_VALUES(SERVER_SAVE_READ)
#undef SERVER_SAVE_READ
    ASSERT_EQ(ServerSave::Table().size(), 36u);
    // The map is keyed by name, so two settings sharing a name would bring the count below 36.
    ASSERT_EQ(fresh.size(), 36u);
    for (const auto& info : ServerSave::Table()) {
        SCOPED_TRACE(info.name);
        const std::string name = info.name;
        // RankingActive, for example, is stored under RankingActiveSave. Changing a key would
        // orphan values already saved under it.
        EXPECT_EQ(info.key, name + "Save");
        const Value v = fresh.at(name);
        if (nonDefault.count(name)) {
            EXPECT_EQ(v, nonDefault.at(name));
        } else if (texts.count(name)) {
            EXPECT_EQ(v, Value(std::string()));
        } else {
            EXPECT_EQ(v, Value(0));
        }
    }
    // Reading all the settings must hand out defaults without writing them to the store.
    EXPECT_EQ(store.EntryCount(), 0u);
    EXPECT_EQ(ServerSave::RateDialogUse, 0);
    EXPECT_EQ(ServerSave::RateDialogShowCount, 3);
    EXPECT_EQ(ServerSave::TitleRateDialogUse, 0);
    EXPECT_EQ(ServerSave::TitleRateDialogShowCount, 3);
    EXPECT_EQ(ServerSave::OnlineForceReconnectUse, 1);
}

TEST_F(ServerSaveTest, ChanceTestsAtTheirEdges) {
    // A draw passes when it is below the limit. For boost and offer the limit is the percentage
    // itself, but for ring it is three times that: 10 gives 30, so 29 passes and 30 fails, and 34
    // gives 102, above the highest draw tried.
    struct Case {
        const char* test;
        int percent;
        int draw;
        bool passes;
    } cases[] = {
        {"boost", 0, 0, false},   {"boost", 1, 0, true},    {"boost", 1, 1, false},  {"boost", 100, 99, true},
        {"ring", 0, 0, false},    {"ring", 10, 29, true},   {"ring", 10, 30, false}, {"ring", 33, 98, true},
        {"ring", 33, 99, false},  {"ring", 34, 99, true},   {"offer", 0, 0, false},  {"offer", 50, 49, true},
        {"offer", 50, 50, false}, {"offer", 100, 99, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.test) + " " + std::to_string(c.percent) + " r=" + std::to_string(c.draw));
        ServerSave::SetResultBoostParcentReward(c.percent);
        ServerSave::SetDiamondRingParcentPoint(c.percent);
        ServerSave::SetDiamondRingParcentReward(c.percent);
        random.PushInt(c.draw);
        const std::string t = c.test;
        const bool result = t == "boost"  ? ServerSave::IsResultBoostParcentRewardUse()
                            : t == "ring" ? ServerSave::IsDiamondRingParcentPointUse()
                                          : ServerSave::IsDiamondRingParcentRewardUse();
        EXPECT_EQ(result, c.passes);
        // Exactly one draw was queued, so this shows that the check consumed it, even at 0
        // percent.
        EXPECT_TRUE(random.Exhausted());
    }
}

TEST_F(ServerSaveTest, EveryReadDrawsAgainAndDefaultsNeverPass) {
    for (int i = 0; i < 500; ++i) {
        EXPECT_FALSE(ServerSave::IsResultBoostParcentRewardUse());
        EXPECT_FALSE(ServerSave::IsDiamondRingParcentPointUse());
        EXPECT_FALSE(ServerSave::IsDiamondRingParcentRewardUse());
    }
    // 500 rounds of three checks make 1500 draws, so results are neither cached nor skipped when
    // the chance is zero.
    EXPECT_EQ(random.IntDraws(), 1500);
}

TEST_F(ServerSaveTest, ForcedReconnectSwitchFollowsItsStoredTwin) {
    // With nothing stored, loading leaves the switch at its default of 1.
    ServerSave::LoadOnlineForceReconnectUseSave();
    EXPECT_EQ(ServerSave::OnlineForceReconnectUse, 1);
    store.SetInt("OnlineForceReconnectUseSave", 0);
    ServerSave::LoadOnlineForceReconnectUseSave();
    // The stored value arrives in the Sub variable, while recording below writes
    // OnlineForceReconnectUse under the same key.
    EXPECT_EQ(ServerSave::OnlineForceReconnectUseSub, 0);
    ServerSave::OnlineForceReconnectUse = 1;
    ServerSave::RecordOnlineForceReconnectUseSave();
    EXPECT_EQ(store.GetInt("OnlineForceReconnectUseSave", -1), 1);
    // Recording flushes the store once; the direct SetInt above does not count as a save.
    EXPECT_EQ(store.SaveCount(), 1);
}

TEST_F(ServerSaveTest, ServerValuesOutliveARestartButRatingSwitchesDoNot) {
    ServerSave::SetRankingActive(0);
    ServerSave::RateDialogUse = 1;
    ServerSave::ResetStatics();
    // The default is 1, so a 0 here can only have come from the store.
    EXPECT_EQ(ServerSave::RankingActive(), 0);
    EXPECT_EQ(ServerSave::RateDialogUse, 0);
}
