// Two starts of the headless game, one after the other, each over a fresh copy of the same
// saved data: the same eleven-racket draw in the shop gives each player rackets of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "platform/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int RacketCount = 45;

// The skill level of every racket after one eleven draw from a store holding 20000 diamonds.
std::vector<int> ElevenDraw(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / platform::SqliteKeyValueStore::DefaultFileName).string();
    {
        platform::SqliteKeyValueStore store(path);
        store.SetInt("DiamondSave", 20000);
        EXPECT_TRUE(store.Save());
    }
    int status = -1;
    const std::string out = RunHeadless("--data-dir " + folder.string() +
                                            " --scene Shop --frames 30 --visit \"tap GachaNode1/GachaButton11; wait 1; "
                                            "tap GachaConfirmDialog/Frame/OkButton; wait 2\"",
                                        status, false);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("refused"), std::string::npos) << out;
    platform::SqliteKeyValueStore store(path);
    EXPECT_EQ(store.GetInt("DiamondSave", 0), 10000) << out;
    std::vector<int> levels;
    for (int id = 1; id <= RacketCount; ++id) levels.push_back(store.GetInt("RacketSkillLevelSave" + std::to_string(id), 0));
    return levels;
}

TEST(FreshDrawsTest, TwoStartsOneAfterTheOtherDrawDifferentRackets) {
    const fs::path folder = fs::path(::testing::TempDir()) / "fresh-draws";
    const std::vector<int> first = ElevenDraw(folder / "first");
    const std::vector<int> second = ElevenDraw(folder / "second");
    int drawn = 0;
    for (const int level : first) drawn += level;
    EXPECT_GE(drawn, 11);
    // Eleven draws from 33 rackets come out alike by chance about once in 10^16 pairs of starts.
    EXPECT_NE(first, second);
    fs::remove_all(folder);
}

}  // namespace
