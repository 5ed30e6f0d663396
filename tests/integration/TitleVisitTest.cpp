// The headless game walked from the title as a player's finger would: to each screen behind its
// buttons and back, ending on the ranking, which first asks a player without a name for one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HeadlessRun.h"
#include "platform/SqliteKeyValueStore.h"

namespace {

TEST(TitleVisitTest, EveryScreenIsReachedFromTheTitleAndComesBack) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "title-visit";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    int status = 0;
    const std::string out = RunHeadless(
        "--data-dir " + folder.string() + " --scene Title --frames 30 --visit \"" +
            "tap TutorialSkipButton; wait 1; tap RacketSelectButton; wait 2; show; tap Header/BackButton; wait 2; "
            "tap SettingButton; wait 2; show; tap BackButton; wait 2; tap CoinShopButton; wait 3; show; "
            "tap Header/BackButton; wait 2; tap AchieveButton; wait 2; show; tap Header/BackButton; wait 2; "
            "tap RecordButton; wait 2; show; tap Header/BackButton; wait 2; tap FreeBattleButton; wait 2; show; "
            "tap Header/BackButton; wait 2; tap BattleBoardButton; wait 3; show; tap Header/BackButton; wait 2; "
            "show; tap RankingButton; wait 2; show\"",
        status, false);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("refused"), std::string::npos) << out;
    EXPECT_NE(out.find("RacketSetButton"), std::string::npos) << "the racket screen was shown\n" << out;
    EXPECT_NE(out.find("ContactButton"), std::string::npos) << "the settings screen was shown\n" << out;
    // A control only each screen has.
    for (const char* mark : {"ShopScroll", "AchievementScroll", "OfflineRecord/ResetOpenButton", "EnemyGrid", "BoardList"})
        EXPECT_NE(out.find(mark), std::string::npos) << mark << " was shown\n" << out;
    // Every tap of a title button after a back button was taken: each back returned to the title.
    EXPECT_NE(out.find("scene: Ranking"), std::string::npos) << out;
    EXPECT_NE(out.find("NameDialog"), std::string::npos) << "the ranking asks for a name first\n" << out;
    std::filesystem::remove_all(folder);
}

TEST(TitleVisitTest, AShownTextHoldingANulIsPrintedWholeWithTheNulEscaped) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "nul-visit";
    std::filesystem::remove_all(folder);
    {
        platform::SqliteKeyValueStore store((folder / platform::SqliteKeyValueStore::DefaultFileName).string());
        store.SetString("UserNameSave", std::string("Ann\0Bob", 7));
        ASSERT_TRUE(store.Save());
    }
    int status = 0;
    const std::string out = RunHeadless("--data-dir " + folder.string() + " --scene Record --frames 30 --visit \"show\"", status, false);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find('\0'), std::string::npos);
    EXPECT_NE(out.find("label Profile/UserNameText: \"Ann\\0Bob\""), std::string::npos) << out;
    // What the visit showed after the name is all there.
    EXPECT_NE(out.find("label OfflineRecord/RacketCount/Value:"), std::string::npos) << out;
    std::filesystem::remove_all(folder);
}

}  // namespace
