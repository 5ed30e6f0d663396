/*
 * Tests the SaveData accessors against the fixture's store: key names, kinds, fresh-install
 * values, saturating sums and the values that also have a copy in memory. The SAVE_DATA_VALUES
 * list is expanded here into a map of getters and setters, so one loop can compare each entry with
 * the expectations written by hand. Setters change the store without flushing it, which the tests
 * follow through SaveCount. ResetStatics clears the memory copies but not the store and so stands
 * for a restart of the game.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <variant>

#include "data/SaveData.h"
#include "platform/Services.h"
#include "support/GameTestFixture.h"

namespace {

using Value = std::variant<int, float, std::string>;

// Hides the type of a stored value behind a variant, so that int, float and text accessors fit in
// one map.
struct Accessor {
    std::function<Value()> get;
    std::function<void()> setSample;
};

// The argument serves only to choose the overload by type. 77, 7.5 and "sample" differ from all
// the fresh-install values below, so a write can be told from a default.
Value Sample(int) { return 77; }
Value Sample(float) { return 7.5f; }
Value Sample(const std::string&) { return std::string("sample"); }

// Every accessor of the table by name, so the test reaches them without listing them again.
std::map<std::string, Accessor> Accessors() {
    std::map<std::string, Accessor> m;
// Expanded once per stored value. #name gives the map key, and StoredType_##kind picks both the
// Sample overload and the variant member; key and def are not used here.
#define SAVE_DATA_ACCESSOR(name, key, kind, def)                                                   \
    m[#name] = Accessor{[] { return Value(SaveData::name()); }, [] {                               \
                            auto v = std::get<StoredType_##kind>(Sample(StoredType_##kind{}));     \
                            SaveData::Set##name(v);                                                 \
                        }};
    // The list takes two macros, one for each sort of entry. Both get the same one because the
    // test treats them alike.
    SAVE_DATA_VALUES(SAVE_DATA_ACCESSOR, SAVE_DATA_ACCESSOR)
#undef SAVE_DATA_ACCESSOR
    return m;
}

}  // namespace

class SaveDataTest : public GameTestFixture {};

TEST_F(SaveDataTest, FreshInstallMatchesTheWrittenValueList) {
    // The values whose fresh-install value is not 0 or empty, and the kinds, as the design lists them.
    const std::map<std::string, int> nonZeroInts = {
        {"Coin", 1000},         {"ConfigBGM", 1},           {"ConfigSE", 1},
        {"ConfigNotificatioin", 1}, {"LanguageKey", -1},     {"BattleBoardPlayerLevel", 1},
        {"FreeLastSelectGameTime", 1}, {"FrendLastSelectGameTime", 1}, {"OnlineServerVersion", 1},
        {"OnlineContinuousBattleCount", 1}, {"OnlineLifeCount", 300}, {"OnlineUserIconNum", -1}};
    const std::set<std::string> floats = {"PlayTime",          "UserLastStamina",       "EnemyLastStamina",
                                          "OnlineLifeCounter", "OnlineFallTimeSum",     "OnlineFallTimeMax",
                                          "OnlineWarpDistanceSum", "OnlineWarpDistanceMax"};
    const std::set<std::string> texts = {
        "GenerateId",      "UserName",         "UserNameChangeTime", "BoardUpdateTime",     "BoardPlayList",
        "NewPlayDaily",    "OnlineLifeMoveTime", "DailyUpdateTime",  "DailySaleLineup",    "RacketLevelUpVideoTime", "BonusModeTime",
        "RankingPassword", "GamePauseOnline",  "OnlineFeedBackData", "OnlineLastLagTimeMax", "OnlineLagTimeAverage"};

    const auto accessors = Accessors();
    ASSERT_EQ(SaveData::Table().size(), 101u);
    // The map would merge two entries of the same name, so equal sizes also show that the names
    // are unique.
    ASSERT_EQ(accessors.size(), SaveData::Table().size());
    std::set<std::string> keys;
    for (const auto& info : SaveData::Table()) {
        SCOPED_TRACE(info.name);
        const std::string name = info.name;
        // insert reports false for a key already seen; two values under one key would overwrite
        // each other in the store.
        EXPECT_TRUE(keys.insert(info.key).second) << "duplicate key";
        // The key is the name plus "Save", so Coin is stored as CoinSave. GenerateId is the one
        // exception.
        const std::string expectedKey = name == "GenerateId" ? "QM.User.GenerateId.Key" : name + "Save";
        EXPECT_EQ(info.key, expectedKey);

        // Has to be read before the sample is set, while the store has no entry and the default
        // still shows.
        const Value fresh = accessors.at(name).get();
        if (texts.count(name)) {
            EXPECT_EQ(info.kind, platform::ValueKind::Text);
            EXPECT_EQ(std::get<std::string>(fresh), "");
        } else if (floats.count(name)) {
            EXPECT_EQ(info.kind, platform::ValueKind::Float);
            EXPECT_EQ(std::get<float>(fresh), 0.0f);
        } else {
            EXPECT_EQ(info.kind, platform::ValueKind::Int);
            const int expected = nonZeroInts.count(name) ? nonZeroInts.at(name) : 0;
            EXPECT_EQ(std::get<int>(fresh), expected);
            EXPECT_EQ(info.intDefault, expected);
        }
        // Reading never writes.
        EXPECT_FALSE(store.HasKey(info.key));
        accessors.at(name).setSample();
        EXPECT_TRUE(store.HasKey(info.key));
        // A changed result shows that the getter reads the key the setter wrote.
        EXPECT_NE(accessors.at(name).get(), fresh);
    }
    EXPECT_EQ(store.SaveCount(), 0) << "setters never flush";
}

TEST_F(SaveDataTest, PerIdFamiliesAppendTheDecimalId) {
    SaveData::SetRacketLevel(12, 5);
    SaveData::SetRacketSkillLevel(3, 2);
    SaveData::SetFreeBattleMedal(100, 3);
    SaveData::SetAchievementState(70, 1);
    SaveData::SetGachaEachCount(2, 9);
    SaveData::SetOnlineBattleData(9, "row");
    // The id follows the name directly, with no separator or padding. Reading the store by its raw
    // key fixes the format that existing saves rely on.
    EXPECT_EQ(store.GetInt("RacketLevelSave12", -1), 5);
    EXPECT_EQ(store.GetInt("RacketSkillLevelSave3", -1), 2);
    EXPECT_EQ(store.GetInt("FreeBattleMedalSave100", -1), 3);
    EXPECT_EQ(store.GetInt("AchievementStateSave70", -1), 1);
    EXPECT_EQ(store.GetInt("GachaEachCountSave2", -1), 9);
    EXPECT_EQ(store.GetString("OnlineBattleDataSave9", "-"), "row");
    EXPECT_EQ(SaveData::GetRacketLevel(12), 5);
    // An id that was never written reads as 0, or as empty text for the battle data below.
    EXPECT_EQ(SaveData::GetRacketLevel(1), 0);
    EXPECT_EQ(SaveData::GetOnlineBattleData(0), "");
}

TEST_F(SaveDataTest, WalletCreditsRaiseTheCountersAndSaturate) {
    struct Case {
        // daily is the expected value of both counters, since each credit goes to the daily and
        // the all-time count alike.
        int startCoin, add, coin, daily;
    } cases[] = {
        {1000, 0, 1000, 0},
        {1000, -5, 995, -5},
        {1000, 250, 1250, 250},
        {INT_MAX - 10, 100, INT_MAX, 100},
        {INT_MIN + 3, -100, INT_MIN, -100},
    };
    for (const auto& c : cases) {
        // Empties the store so that both counters start from 0 again for each case.
        store.DeleteAll();
        SaveData::SetCoin(c.startCoin);
        SaveData::CoinAdd(c.add);
        EXPECT_EQ(SaveData::Coin(), c.coin) << c.startCoin << " + " << c.add;
        EXPECT_EQ(SaveData::DailyGetCoin(), c.daily);
        EXPECT_EQ(SaveData::GetCoinAllCount(), c.daily);
    }
    store.DeleteAll();
    SaveData::DiamondAdd(0);
    EXPECT_EQ(SaveData::Diamond(), 0);
    SaveData::SetDiamond(INT_MAX);
    SaveData::SetDailyGetDiamond(5);
    // Both sums overflow here, the balance and the daily count of 5, so each has to saturate.
    SaveData::DiamondAdd(INT_MAX);
    EXPECT_EQ(SaveData::Diamond(), INT_MAX);
    EXPECT_EQ(SaveData::DailyGetDiamond(), INT_MAX);
    EXPECT_EQ(store.SaveCount(), 0);
}

TEST_F(SaveDataTest, RoomIdLivesInMemoryUntilRecordedWhichSavesOnce) {
    EXPECT_FALSE(SaveData::HasRoomId());
    SaveData::SetRoomIdSave(std::string("room-7"));
    EXPECT_EQ(SaveData::RoomIdSave(), "room-7");
    // The setter changes only the copy in memory; nothing reaches the store until the id is
    // recorded.
    EXPECT_FALSE(store.HasKey(SaveData::RoomIdSaveKey));

    // A restart before recording loses it.
    SaveData::ResetStatics();
    SaveData::LoadRoomdIdSave();
    EXPECT_FALSE(SaveData::HasRoomId());
    EXPECT_EQ(SaveData::RoomIdSave(), "");

    SaveData::SetRoomIdSave(std::string("room-8"));
    SaveData::RecordRoomdIdSave();
    // Recording flushes the store at once, unlike the ordinary setters, so the id survives if the
    // game stops right after.
    EXPECT_EQ(store.SaveCount(), 1);
    SaveData::ResetStatics();
    SaveData::LoadRoomdIdSave();
    EXPECT_EQ(SaveData::RoomIdSaveSub(), "room-8");
}

TEST_F(SaveDataTest, UserNameKeepsItsMemoryCopy) {
    SaveData::SetUserName("なまえ");
    EXPECT_EQ(SaveData::UserNameSub, "なまえ");
    SaveData::ResetStatics();
    EXPECT_EQ(SaveData::UserNameSub, "");
    // Reading the name from the store also refills the memory copy that the reset emptied, as the
    // next line shows. The order matters: before this call the copy is empty.
    EXPECT_EQ(SaveData::UserName(), "なまえ");
    EXPECT_EQ(SaveData::UserNameSub, "なまえ");
}

// A stored name of another kind (a damaged or hand-edited store) cannot be read: the getter
// logs it and gives the last known name, which it keeps; the entry itself is left for a rewrite.
TEST_F(SaveDataTest, AStoredNameOfTheWrongKindGivesTheLastMemoryCopy) {
    SaveData::SetUserName("Shuttle");
    // Writes an int under the key of the name, which gives the entry the wrong kind.
    store.SetInt("UserNameSave", 7);
    EXPECT_EQ(SaveData::UserName(), "Shuttle");
    EXPECT_EQ(SaveData::UserNameSub, "Shuttle");
    EXPECT_TRUE(log.ContainsError("SaveData.UserName: the stored \"UserNameSave\" is no text"));
    EXPECT_EQ(store.GetInt("UserNameSave", 0), 7);

    // Setting the name again replaces the entry of the wrong kind, after which it reads normally.
    SaveData::SetUserName("Again");
    EXPECT_EQ(SaveData::UserName(), "Again");
}

TEST_F(SaveDataTest, SendHistoryCheckFollowsTheGeneratedId) {
    // True as long as no id has been generated, false once one is stored.
    EXPECT_TRUE(SaveData::SendHistoryCheck());
    SaveData::SetGenerateId("abc123");
    EXPECT_FALSE(SaveData::SendHistoryCheck());
    EXPECT_EQ(store.GetString("QM.User.GenerateId.Key", ""), "abc123");
}

TEST_F(SaveDataTest, LanguageChoiceUsesTheKeyHeldInItsField) {
    // The key is held in a field of its own, so its text is checked as well as the entry written
    // under it.
    EXPECT_EQ(SaveData::LanguageKeySave, "LanguageKeySave");
    SaveData::SetLanguageKey(2);
    EXPECT_EQ(store.GetInt("LanguageKeySave", -1), 2);
    EXPECT_EQ(SaveData::LanguageKey(), 2);
}

TEST_F(SaveDataTest, ConstantsAndStoreLink) {
    EXPECT_EQ(SaveData::OnlineLocalVersion, 9);
    EXPECT_EQ(SaveData::SaveDataVer, 1);
    EXPECT_EQ(SaveData::PlatformID, 0);
    // Set before the call because the link is built from the device's package identifier.
    device.packageIdentifier = "com.example.test";
    EXPECT_EQ(SaveData::MarketURL(), "market://details?id=com.example.test");
}

TEST_F(SaveDataTest, CorruptStoredValueReadsDefaultWithErrorLine) {
    store.SetString("CoinSave", "not a number");
    // The fresh-install value of 1000 is used, not 0, and the log names the key at fault.
    EXPECT_EQ(SaveData::Coin(), 1000);
    EXPECT_TRUE(log.ContainsError("CoinSave"));
}
