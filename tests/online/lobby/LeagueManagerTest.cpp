/*
 * Checks how a rate is matched to a league, first with the built-in table and then with rows sent
 * by the server. SetLeagueMaster replaces a table shared by all lookups, and StaticState::ResetAll
 * brings the built-in one back. The last test covers the rows' MessagePack form.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "online/lobby/LeagueManager.h"
#include "platform/StaticState.h"
#include "server/MessagePackSerializer.h"
#include "support/GameTestFixture.h"

namespace {

class LeagueManagerTest : public GameTestFixture {};

std::shared_ptr<LeagueDateDto> Row(std::int32_t id, std::int32_t rate, const char* name) {
    auto row = std::make_shared<LeagueDateDto>();
    row->league_id = id;
    row->rate = rate;
    row->grade_name = name;
    return row;
}

}  // namespace

TEST_F(LeagueManagerTest, BuiltInLeaguesByRate) {
    // The number still needed is the distance to the next league: at 100 it is 400, since the next
    // one starts at 500. The last league needs 0.
    const struct {
        std::int32_t rate;
        const char* league;
        std::int32_t stillNeeded;
    } cases[] = {
        {-1, "レギュラー", 1}, {99, "レギュラー", 1}, {100, "ブロンズ", 400}, {1999, "ゴールド", 1},
        {2000, "プラチナ", 0}, {50000, "プラチナ", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LeagueManager::GetFromRate(c.rate).gradeName, c.league) << c.rate;
        EXPECT_EQ(LeagueManager::GetNextNeedRate(c.rate), c.stillNeeded) << c.rate;
    }
    std::int32_t min = -1, max = -1;
    // Starts as true so that the false expected for row 0 must have been written.
    bool top = true;
    LeagueManager::GetLeagueRange(0, min, max, top);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 99);
    EXPECT_FALSE(top);
    // The last row has no upper limit, which is reported as max 0 with top set, so max means
    // nothing unless top is false.
    LeagueManager::GetLeagueRange(4, min, max, top);
    EXPECT_EQ(min, 2000);
    EXPECT_EQ(max, 0);
    EXPECT_TRUE(top);
    // A row outside the table also sets top, so top alone doesn't prove that the row exists.
    LeagueManager::GetLeagueRange(5, min, max, top);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 0);
    EXPECT_TRUE(top);
    EXPECT_TRUE(log.ContainsError("outside the table"));
}

TEST_F(LeagueManagerTest, ServerRowsReplaceTheTableInTheirOrderFirstOfARepeatedIdKept) {
    // Of four entries two remain: the second row with id 7 and the null one are dropped.
    LeagueManager::SetLeagueMaster({Row(7, 500, "B"), Row(8, 100, "A"), Row(7, 0, "again"), nullptr});
    ASSERT_EQ(LeagueManager::LeagueMaster().size(), 2u);
    EXPECT_EQ(LeagueManager::LeagueMaster()[0].gradeName, "B");
    EXPECT_EQ(LeagueManager::LeagueMaster()[1].gradeName, "A");
    // The table is not sorted by rate. At 600 both rows qualify, and the later one wins although
    // its rate of 100 is the lower.
    EXPECT_EQ(LeagueManager::GetFromRate(600).id, 8) << "the last row taken in table order";
    EXPECT_EQ(LeagueManager::GetFromRate(50).id, 7) << "below every row: the first";
    // Counted to the first row, 500 - 50 = 450, and not to the nearer row at 100.
    EXPECT_EQ(LeagueManager::GetNextNeedRate(50), 450);
    EXPECT_TRUE(log.ContainsError("nil league row"));
}

TEST_F(LeagueManagerTest, AnEmptyListKeepsTheTableAndAResetRestoresTheBuiltInRows) {
    LeagueManager::SetLeagueMaster({Row(1, 0, "only")});
    // An empty list must not wipe the table, as lookups would then have no row to return.
    LeagueManager::SetLeagueMaster({});
    EXPECT_TRUE(log.ContainsError("the table is kept"));
    ASSERT_EQ(LeagueManager::LeagueMaster().size(), 1u);
    EXPECT_EQ(LeagueManager::GetFromRate(5000).gradeName, "only");
    platform::StaticState::ResetAll();
    EXPECT_EQ(LeagueManager::LeagueMaster().size(), 5u);
    LeagueManager::SetLeagueMaster({});
    EXPECT_EQ(LeagueManager::LeagueMaster().size(), 5u);
}

TEST_F(LeagueManagerTest, LeagueRowsTravelAsThreePositions) {
    using MessagePack::MessagePackSerializer;
    const auto bytes = MessagePackSerializer::Serialize(Row(3, 500, "シルバー"));
    // In MessagePack this byte opens an array of three elements, so the row travels by position
    // and the order of its fields is part of the format.
    EXPECT_EQ(bytes[0], 0x93);
    const auto back = MessagePackSerializer::Deserialize<std::shared_ptr<LeagueDateDto>>(bytes);
    EXPECT_EQ(back->league_id, 3);
    EXPECT_EQ(back->grade_name, "シルバー");
    const auto list = MessagePackSerializer::Deserialize<std::optional<std::vector<std::shared_ptr<LeagueDateDto>>>>(
        std::vector<std::uint8_t>{0x92, 0xC0, 0x91, 0x02});
    ASSERT_TRUE(list);
    // A nil entry stays in the list as a null pointer, so code that walks the list has to check
    // for it. The row after it carries only its id, and the absent fields keep 0 and no name.
    EXPECT_EQ((*list)[0], nullptr);
    EXPECT_EQ((*list)[1]->league_id, 2);
    EXPECT_EQ((*list)[1]->rate, 0);
    EXPECT_FALSE((*list)[1]->grade_name.has_value());
}
