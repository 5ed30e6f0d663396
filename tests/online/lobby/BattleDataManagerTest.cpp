/*
 * Checks the match history from saving to display. SaveBattleData joins one match into a line of
 * fields separated by underscores, with commas between the games of a match, and puts it in slot 0
 * ahead of the older ones. GetBattleDataArray splits a slot again, and Initialize fills the row
 * views from the slots and shows either the rows or the noData mark. Some tests save through the
 * manager and others write raw lines to SaveData, so both the writer and the tolerance of the
 * reader are covered. Initialize has to come after the saving, because the rows show what it read.
 */
#include <gtest/gtest.h>

#include "data/Localization.h"
#include "data/SaveData.h"
#include "LobbyTestSupport.h"
#include "online/OnlineDto.h"
#include "online/lobby/BattleDataManager.h"
#include "online/lobby/OnlineBattleData.h"
#include "platform/GameObject.h"

namespace {

using platform::Handle;
namespace ui = platform::ui;

// A history list of three row views with every label, as the lobby builds them.
class BattleDataManagerTest : public LobbyHostTest {
protected:
    void SetUp() override {
        LobbyHostTest::SetUp();
        platform::GameObject* list = platform::GameObject::Create("List");
        manager = list->AddComponent<BattleDataManager>();
        manager->noData = platform::GameObject::Create("NoData", &list->GetTransform());
        // Row i shows slot i. Three rows are fewer than the ten slots of the history, so the test
        // of the limit reads the slots directly instead of the views.
        for (int i = 0; i < 3; ++i) {
            platform::GameObject* row = platform::GameObject::Create("Row", &list->GetTransform());
            auto* view = row->AddComponent<OnlineBattleData>();
            const auto label = [row](const char* name) {
                // Each label gets an object of its own, since labels are shown and hidden one by
                // one through their objects.
                return Handle<ui::Label>(platform::GameObject::Create(name, &row->GetTransform())->AddComponent<ui::Label>());
            };
            view->userRate = label("UserRate");
            view->enemyRate = label("EnemyRate");
            view->userName = label("UserName");
            view->enemyName = label("EnemyName");
            view->userGameCount = label("UserGameCount");
            view->enemyGameCount = label("EnemyGameCount");
            // One label per game of a match, up to three; a match with fewer games hides the rest.
            for (int s = 0; s < 3; ++s) view->setScores.push_back(label("SetScore"));
            view->timeText = label("TimeText");
            view->playerIssueReason = label("PlayerIssueReason");
            view->enemyIssueReason = label("EnemyIssueReason");
            manager->onlineBattleDatas.emplace_back(view);
        }
    }

    OnlineBattleData& View(int i) { return *manager->onlineBattleDatas[i].Get(); }
    // Reads the label's own flag only, so a label inside a hidden row can still count as shown.
    static bool Shown(const Handle<ui::Label>& label) { return label.Get()->GetGameObject().ActiveSelf(); }

    static OnlineDto Dto(const char* name, int grade, const char* icon) {
        OnlineDto dto;
        dto.name = name;
        dto.grade = grade;
        dto.icon = icon;
        return dto;
    }

    BattleDataManager* manager = nullptr;
};

TEST_F(BattleDataManagerTest, AnEleventhMatchPushesTheOldestOutNewestFirst) {
    // The rate works as a serial number: the saves carry 1000 to 1010. Slot 0 must then hold 1010
    // and slot 9 must hold 1001, while 1000 has dropped out.
    for (int i = 0; i < 11; ++i)
        BattleDataManager::SaveBattleData(true, Dto("me", 1, "2"), Dto("rival", 1, "3"), {21}, {i}, {true}, 1000 + i, 900, 0);
    for (int slot = 0; slot < 10; ++slot) {
        const auto fields = BattleDataManager::GetBattleDataArray(slot);
        // Stops the test here if the slot is empty, because the next line dereferences the
        // optional.
        ASSERT_TRUE(fields) << slot;
        EXPECT_EQ((*fields)[1], std::to_string(1010 - slot)) << slot;
    }
    EXPECT_TRUE(log.Contains("保存しました"));
}

TEST_F(BattleDataManagerTest, OneGameWonTwentyOneFifteen) {
    SaveData::SetUserName("Player");
    BattleDataManager::SaveBattleData(true, Dto("Player", 2, "4"), Dto("Rival", 3, ""), {21}, {15}, {true}, 1200, 1100, 0);
    const auto fields = BattleDataManager::GetBattleDataArray(0);
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 13u);
    // A won match is stored as 0. The flag of each game in field 10 works the same way, so the
    // single won game is also "0".
    EXPECT_EQ((*fields)[0], "0");
    EXPECT_EQ((*fields)[8], "21");
    EXPECT_EQ((*fields)[9], "15");
    EXPECT_EQ((*fields)[10], "0");
    EXPECT_EQ((*fields)[11], serverNow.ToText());
    manager->Initialize();
    OnlineBattleData& row = View(0);
    EXPECT_TRUE(row.GetGameObject().ActiveSelf());
    EXPECT_FALSE(View(1).GetGameObject().ActiveSelf());
    EXPECT_FALSE(manager->noData.Get()->ActiveSelf());
    EXPECT_EQ(row.setScores[0].Get()->Text(), "21 - 15");
    EXPECT_FALSE(Shown(row.setScores[1]));
    EXPECT_FALSE(Shown(row.setScores[2]));
    // The counts are games won, not points: one game at 21 to 15 gives 1 and 0.
    EXPECT_EQ(row.userGameCount.Get()->Text(), "1");
    EXPECT_EQ(row.enemyGameCount.Get()->Text(), "0");
    EXPECT_EQ(row.userName.Get()->Text(), "Player");
    EXPECT_EQ(row.enemyName.Get()->Text(), "Rival");
    EXPECT_EQ(row.userRate.Get()->Text(), "1200");
    EXPECT_EQ(row.userGameCount.Get()->GetColor().r, row.gameCountColors[0].r);
    // End type 0 still shows the loser's label, empty.
    EXPECT_TRUE(Shown(row.enemyIssueReason));
    EXPECT_EQ(row.enemyIssueReason.Get()->Text(), "");
    EXPECT_FALSE(Shown(row.playerIssueReason));
}

TEST_F(BattleDataManagerTest, ADamagedLineHidesOnlyItsRow) {
    const std::string when = serverNow.ToText();
    // The leading 1 marks a lost match, so the reason for end type 3 goes to the player's label.
    // The games read 21 to 15 and 10 to 21 with flags 0 and 1, which gives one game each. The rate
    // "abc" is shown as it stands.
    SaveData::SetOnlineBattleData(0, "1_abc_900_1_2_3_4_Rival_21,10_15,21_0,1_" + when + "_3");
    // The x sits in field 3, which has to be a number, so this row is hidden and an error is
    // logged.
    SaveData::SetOnlineBattleData(1, "0_1000_900_x_2_3_4_Rival_21_15_0_" + when + "_0");
    // Twelve fields instead of thirteen; the missing end type must not cost the row.
    SaveData::SetOnlineBattleData(2, "0_1000_900_1_2_3_4_Rival_21_15_0_" + when);
    manager->Initialize();
    EXPECT_TRUE(View(0).GetGameObject().ActiveSelf());
    EXPECT_EQ(View(0).userRate.Get()->Text(), "abc") << "rates are shown as text";
    EXPECT_EQ(View(0).userGameCount.Get()->Text(), "1");
    EXPECT_EQ(View(0).enemyGameCount.Get()->Text(), "1");
    EXPECT_EQ(View(0).playerIssueReason.Get()->Text(), Localization::GetText("210"));
    EXPECT_TRUE(Shown(View(0).playerIssueReason));
    EXPECT_FALSE(View(1).GetGameObject().ActiveSelf()) << "a grade that is not a number";
    EXPECT_TRUE(log.ContainsError("戦績データがおかしい"));
    EXPECT_TRUE(View(2).GetGameObject().ActiveSelf()) << "an older line without the end type";
    EXPECT_FALSE(manager->noData.Get()->ActiveSelf());
}

TEST_F(BattleDataManagerTest, NoHistoryShowsTheMark) {
    manager->Initialize();
    // With no saved line the mark appears and the rows are hidden; a single readable row is enough
    // to hide the mark in the tests above.
    EXPECT_TRUE(manager->noData.Get()->ActiveSelf());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(View(i).GetGameObject().ActiveSelf());
}

TEST_F(BattleDataManagerTest, SeparatorsInTheOpponentsTextsDoNotShiftTheFields) {
    BattleDataManager::SaveBattleData(false, Dto("me", 1, "2"), Dto("a_b,c", 1, "3_1"), {10, 21}, {21, 12}, {false, true},
                                      1000, 1000, 1);
    const auto fields = BattleDataManager::GetBattleDataArray(0);
    ASSERT_TRUE(fields);
    // The two underscores in the name and the icon would give 15 fields if they were written
    // unchanged. They are removed and not replaced, as is the comma, so "a_b,c" comes back as
    // "abc".
    ASSERT_EQ(fields->size(), 13u);
    EXPECT_EQ((*fields)[7], "abc");
    EXPECT_EQ((*fields)[6], "31");
    // The games were lost and then won, so the flags read 1 and then 0, in the order played.
    EXPECT_EQ((*fields)[10], "1,0");
    EXPECT_EQ((*fields)[12], "1");
}

TEST_F(BattleDataManagerTest, AgeTexts) {
    const struct {
        double seconds;
        const char* key;
        int number;
    } cases[] = {{90 * 60.0, "232", 1}, {59.0, "234", 59}, {61.0, "233", 1}, {2 * 86'400.0 + 5, "235", 2}};
    for (const auto& c : cases) {
        const std::string expected = Localization::GetText(c.key);
        const std::string shown = OnlineBattleData::AgeText(c.seconds);
        EXPECT_NE(shown.find(std::to_string(c.number)), std::string::npos) << shown;
        // Builds the expected text by putting the number in place of the three characters "{0}".
        // Each localized text must contain that mark, otherwise find returns npos and replace
        // throws.
        EXPECT_EQ(shown, [&] {
            std::string text = expected;
            text.replace(text.find("{0}"), 3, std::to_string(c.number));
            return text;
        }()) << c.seconds;
    }
}

}  // namespace
