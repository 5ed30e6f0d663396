// The server copy of the save: what a fresh store writes, the member table against the stored
// values, the round trip onto a wiped store and hostile texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "data/MstData.h"
#include "data/SaveData.h"
#include "server/account/UserSaveData.h"
#include "support/GameTestFixture.h"

namespace {

using QM::UserSaveData;

class UserSaveDataTest : public GameTestFixture {};

// Builds the expected text of a list member. The separator follows each entry, the last one
// included, so 45 entries of "0~" make 90 characters.
std::string Repeat(const std::string& entry, std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += entry;
    return text;
}

TEST_F(UserSaveDataTest, FreshStoreSavesTheDefaults) {
    UserSaveData data;
    // Save copies the stored values into the record. The 1000 coins below come from the store's
    // defaults, as a record that was not filled holds 0.
    data.Save();
    EXPECT_EQ(data.Coin, 1000);
    EXPECT_EQ(data.CBGM, 1);
    EXPECT_EQ(data.OUserIconN, -1);
    EXPECT_EQ(data.GID, "");
    EXPECT_EQ(data.RacketL, Repeat("0~", 45));
    EXPECT_EQ(data.RacketSL, Repeat("0~", 45));
    EXPECT_EQ(data.FreeBattleM, Repeat("0~", 100));
    EXPECT_EQ(data.AchieveS, Repeat("0~", 70));
    EXPECT_EQ(data.GachaEC, "0~0~");
    // Entries of a text list are empty by default, so ten battle slots leave ten bare separators.
    EXPECT_EQ(data.OBattleData, Repeat("~", 10));
    EXPECT_EQ(data.OLifeC, 300);
}

TEST_F(UserSaveDataTest, SavingTwiceGivesTheSameText) {
    SaveData::SetRacketLevel(3, 12);
    SaveData::SetOnlineBattleData(0, "row");
    UserSaveData data;
    data.Save();
    const std::string once = data.WriteJSON();
    // The second Save runs on a record whose lists are already filled. If it appended to them
    // instead of replacing them, the racket list would grow from 45 entries to 90 and the texts
    // would differ.
    data.Save();
    EXPECT_EQ(data.WriteJSON(), once);
}

TEST_F(UserSaveDataTest, MembersStandInTableOrderAndMatchTheStoredValues) {
    const auto table = UserSaveData::Table();
    // The size and both ends are pinned, so adding, removing or moving a member at either end has
    // to be matched here.
    ASSERT_EQ(table.size(), 105u);
    EXPECT_STREQ(table.front().jsonName, "GID");
    EXPECT_STREQ(table.back().jsonName, "OLagTimeA");

    // Every scalar row reads a stored value of the same kind; the stored values not carried
    // are exactly the language, the tutorial step and its report flag.
    std::set<std::string> carried;
    for (const auto& field : table) {
        // List rows gather many numbered values, and the room id is held in memory, so neither has
        // a row in the stored-value table to compare with.
        if (field.kind == UserSaveData::Kind::List || std::string(field.source) == "RoomIdSave") continue;
        const auto stored = std::find_if(SaveData::Table().begin(), SaveData::Table().end(),
                                         [&](const StoredValueInfo& info) { return std::string(info.name) == field.source; });
        ASSERT_NE(stored, SaveData::Table().end()) << field.jsonName;
        const auto kind = field.kind == UserSaveData::Kind::Int     ? platform::ValueKind::Int
                          : field.kind == UserSaveData::Kind::Float ? platform::ValueKind::Float
                                                                    : platform::ValueKind::Text;
        // A kind that differs from the stored one would read the value through the wrong type, so
        // each pair has to agree.
        EXPECT_EQ(stored->kind, kind) << field.jsonName;
        carried.insert(field.source);
    }
    // The reverse check: a value added to the store but not to the record turns up in this set and
    // fails the test, instead of being silently lost from the server copy.
    std::set<std::string> left;
    for (const auto& info : SaveData::Table())
        if (!carried.count(info.name)) left.insert(info.name);
    EXPECT_EQ(left, (std::set<std::string>{"LanguageKey", "TutorialStatusNum", "TutorialEndHistorySend"}));

    for (const auto& field : table) {
        // These two members are written to the text like the others, but Load does not put them
        // back into the store.
        const bool restored = std::string(field.jsonName) != "BoardPL" && std::string(field.jsonName) != "FirstLoginA";
        EXPECT_EQ(field.restored, restored) << field.jsonName;
    }

    // The written text holds the members in the same order, with nothing else.
    UserSaveData data;
    data.Save();
    // The ordered variant keeps members as they stand in the text. The plain nlohmann::json type
    // sorts them by name, which would hide a wrong order.
    const auto tree = nlohmann::ordered_json::parse(data.WriteJSON());
    ASSERT_EQ(tree.size(), table.size());
    std::size_t i = 0;
    for (const auto& [name, value] : tree.items()) EXPECT_EQ(name, table[i++].jsonName);
}

TEST_F(UserSaveDataTest, FloatsTravelInTheirShortestText) {
    UserSaveData data;
    // Widened to double, 0.72f is about 0.72000003, and printing that would lengthen the text. The
    // shortest text that still reads back as the same float is "0.72".
    data.PlayTime = 0.72f;
    data.UserLastStamina = 1234.5f;
    // A fixed number of decimals could turn this small value into 0, so it checks that the
    // exponent survives.
    data.OFallTimeS = 1e-7f;
    const std::string text = data.WriteJSON();
    EXPECT_NE(text.find("\"PlayTime\":0.72,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"UserLastStamina\":1234.5,"), std::string::npos);
    const auto back = UserSaveData::FromJSON(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PlayTime, 0.72f);
    EXPECT_EQ(back->OFallTimeS, 1e-7f);
}

TEST_F(UserSaveDataTest, RoundTripOntoAWipedStoreRestoresAllButBoardListAndFirstLogin) {
    SaveData::SetGenerateId("abcdef0123456789");
    // The quotation marks check escaping, and the Japanese letters check that UTF-8 passes through
    // unchanged.
    SaveData::SetUserName("ユーザー\"名\"");
    SaveData::SetCoin(4321);
    SaveData::SetDiamond(77);
    SaveData::SetPlayTime(3600.25f);
    SaveData::SetBoardPlayList("1,2,3");
    SaveData::SetFirstLoginAction(1);
    SaveData::SetRankingPassword("group-word");
    SaveData::SetRoomIdSave(std::string("room-9"));
    SaveData::SetRacketLevel(1, 5);
    // Rows 1 and 45 are the two ends of the racket list. An offset error of one between rows and
    // list entries would lose or move one of them.
    SaveData::SetRacketLevel(45, 100);
    SaveData::SetRacketSkillLevel(2, 7);
    SaveData::SetFreeBattleMedal(100, 3);
    SaveData::SetAchievementState(70, 2);
    SaveData::SetGachaEachCount(2, 9);
    for (int slot = 0; slot < 3; ++slot) SaveData::SetOnlineBattleData(slot, "row" + std::to_string(slot));

    UserSaveData sent;
    sent.Save();
    const std::string text = sent.ToJSON();

    store.DeleteAll();
    // Emptying the store is not enough, because values such as the room id live in memory. Without
    // this reset they could satisfy the checks below even if Load did nothing.
    SaveData::ResetStatics();
    const auto received = UserSaveData::FromJSON(text);
    ASSERT_TRUE(received);
    // The text carries the whole record, including the two members that Load leaves out, so the
    // comparison has to come before any exceptions are made.
    EXPECT_EQ(*received, sent);
    received->Load();
    EXPECT_TRUE(store.HasUnsavedChanges()) << "Load leaves the flush to its caller";

    EXPECT_EQ(SaveData::GenerateId(), "abcdef0123456789");
    EXPECT_EQ(SaveData::UserName(), "ユーザー\"名\"");
    EXPECT_EQ(SaveData::Coin(), 4321);
    EXPECT_EQ(SaveData::Diamond(), 77);
    EXPECT_EQ(SaveData::PlayTime(), 3600.25f);
    EXPECT_EQ(SaveData::RankingPassword(), "group-word");
    EXPECT_EQ(SaveData::RoomIdSave(), "room-9");
    EXPECT_FALSE(store.HasKey(SaveData::RoomIdSaveKey)) << "the room id stays in memory";
    EXPECT_EQ(SaveData::GetRacketLevel(1), 5);
    EXPECT_EQ(SaveData::GetRacketLevel(45), 100);
    EXPECT_EQ(SaveData::GetRacketSkillLevel(2), 7);
    EXPECT_EQ(SaveData::GetFreeBattleMedal(100), 3);
    EXPECT_EQ(SaveData::GetAchievementState(70), 2);
    EXPECT_EQ(SaveData::GetGachaEachCount(2), 9);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(SaveData::GetOnlineBattleData(slot), "row" + std::to_string(slot));
    // Slots that were never set have to come back as empty texts, not as leftovers of neighbouring
    // entries.
    for (int slot = 3; slot < SaveData::MaxBattleData; ++slot) EXPECT_EQ(SaveData::GetOnlineBattleData(slot), "");
    // Both values were set before the wipe and are present in the received record, so finding the
    // defaults here shows that Load passed them over.
    EXPECT_EQ(SaveData::BoardPlayList(), "");
    EXPECT_EQ(SaveData::FirstLoginAction(), 0);

    UserSaveData again;
    again.Save();
    // Copying over the two members that are not restored lets one comparison cover all the others,
    // including those not checked by name above.
    again.BoardPL = sent.BoardPL;
    again.FirstLoginA = sent.FirstLoginA;
    EXPECT_EQ(again, sent);
}

TEST_F(UserSaveDataTest, LogCopyMasksTheIdAndLeavesOutTheGroupWord) {
    SaveData::SetGenerateId("abcdef0123456789");
    SaveData::SetRankingPassword("group-word");
    UserSaveData data;
    data.Save();
    const std::string text = data.ToJSON();
    // Reading the text back makes FromJSON write its own log line, so the search below covers the
    // log output of both directions.
    ASSERT_TRUE(UserSaveData::FromJSON(text));
    // The log keeps the first four characters of the id and replaces the rest by "***".
    ASSERT_TRUE(log.Contains("ToJSON : \n{\"GID\":\"abcd***\""));
    ASSERT_TRUE(log.Contains("FromJSON : \n"));
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("abcdef0123456789"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("group-word"), std::string::npos) << line.text;
    }
}

TEST_F(UserSaveDataTest, AnEmptyGachaListLeavesTheCountsAlone) {
    SaveData::SetGachaEachCount(1, 4);
    SaveData::SetGachaEachCount(2, 5);
    // An empty list text holds no entries, so there is nothing to write. Treating it as a list of
    // zeros would wipe both counts.
    const auto received = UserSaveData::FromJSON(R"({"GachaEC":""})");
    ASSERT_TRUE(received);
    received->Load();
    EXPECT_EQ(SaveData::GetGachaEachCount(1), 4);
    EXPECT_EQ(SaveData::GetGachaEachCount(2), 5);
}

TEST_F(UserSaveDataTest, ListEntriesThatDoNotReadAreSkipped) {
    // Each row starts with a different value, so a skipped entry shows as its row keeping its own
    // number.
    SaveData::SetRacketLevel(1, 1);
    SaveData::SetRacketLevel(2, 2);
    SaveData::SetRacketLevel(3, 3);
    SaveData::SetRacketLevel(4, 4);
    // Entry 0 empty, 1 not a number, 2 past the int range, 3 good, then more entries than rows.
    const auto received = UserSaveData::FromJSON(R"({"RacketL":"~x~99999999999~40~)" + Repeat("1~", 60) + "\"}");
    ASSERT_TRUE(received);
    received->Load();
    EXPECT_EQ(SaveData::GetRacketLevel(1), 1);
    EXPECT_EQ(SaveData::GetRacketLevel(2), 2);
    EXPECT_EQ(SaveData::GetRacketLevel(3), 3);
    // Entries count from 0 and rows from 1, so entry 3 sets row 4. The three unreadable entries
    // before it still hold their places; dropping them would move 40 to row 1.
    EXPECT_EQ(SaveData::GetRacketLevel(4), 40);
    // The text has 64 entries for 45 rows. Entry 44 reaches the last row, and the 19 after it are
    // ignored.
    EXPECT_EQ(SaveData::GetRacketLevel(45), 1);
}

TEST_F(UserSaveDataTest, HostileTextsAreRefusedOrSkippedMemberByMember) {
    const struct {
        const char* name;
        std::string text;
    } unreadable[] = {
        {"not JSON", "{\"Coin\":"},
        {"an array", "[1,2,3]"},
        {"a string", "\"Coin\""},
        {"empty", ""},
        {"over the size limit", "{\"UserName\":\"" + std::string(UserSaveData::MaxTextBytes, 'a') + "\"}"},
    };
    for (const auto& c : unreadable) {
        // Clearing the log makes sure that the failure line found below belongs to this case and
        // not to an earlier one.
        log.Clear();
        EXPECT_FALSE(UserSaveData::FromJSON(c.text)) << c.name;
        EXPECT_TRUE(log.Contains("FromJSON : Failure")) << c.name;
    }

    const auto record = UserSaveData::FromJSON(
        R"({"Coin":"12","Diamond":4294967296,"CBGM":-2147483649,"CSE":2.5,"UserName":7,"PlayTime":"1",)"
        R"("UserLastStamina":1e300,"OLifeC":2147483647,"OUserIconN":-2147483648,"EnemyLastStamina":3,)"
        R"("GID":{"deep":[[[[1]]]]},"Unknown":1,"TutoEnd":true})");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Coin, 0);
    EXPECT_EQ(record->Diamond, 0);
    // The text holds one less than the smallest int. Cut to 32 bits it would wrap to 2147483647,
    // so 0 shows that the member was skipped.
    EXPECT_EQ(record->CBGM, 0);
    // A fraction is not rounded or cut to 2 for an int member; the member keeps its default.
    EXPECT_EQ(record->CSE, 0);
    EXPECT_EQ(record->UserName, "");
    EXPECT_EQ(record->PlayTime, 0.0f);
    // 1e300 is a valid JSON number but beyond the float range, so it is skipped instead of
    // becoming infinity.
    EXPECT_EQ(record->UserLastStamina, 0.0f);
    // The two ends of the int range are still accepted, which pins the range check to the exact
    // limits.
    EXPECT_EQ(record->OLifeC, 2147483647);
    EXPECT_EQ(record->OUserIconN, -2147483648);
    // A whole number is accepted for a float member, while the quoted "1" for PlayTime above is
    // not.
    EXPECT_EQ(record->EnemyLastStamina, 3.0f);
    EXPECT_EQ(record->GID, "");
    EXPECT_EQ(record->TutoEnd, 0);
}

TEST_F(UserSaveDataTest, TextsThatAreNotValidUtf8StillWriteReadableJson) {
    // 0xff cannot occur in UTF-8, and 0xc3 needs a continuation byte, which the following 0x01 is
    // not. The length 4 covers exactly these two bytes and "ab".
    SaveData::SetUserName(std::string("ab\xff\xc3", 4) + "\x01\n");
    UserSaveData data;
    data.Save();
    const auto back = UserSaveData::FromJSON(data.WriteJSON());
    ASSERT_TRUE(back);
    // Each bad byte becomes one replacement character, EF BF BD, while the control character and
    // the line break come back unchanged.
    EXPECT_EQ(back->UserName, "ab\xEF\xBF\xBD\xEF\xBF\xBD\x01\n");
}

TEST_F(UserSaveDataTest, TheSharedRecordIsFilledOnFirstUse) {
    // The coins are set before the first call of Instance, because that call fills the record from
    // the store.
    SaveData::SetCoin(55);
    auto& holder = QM::UsedUserSaveData::Instance();
    ASSERT_TRUE(holder.userSaveData);
    EXPECT_EQ(holder.userSaveData->Coin, 55);
    EXPECT_EQ(&QM::UsedUserSaveData::Instance(), &holder);
}

}  // namespace
