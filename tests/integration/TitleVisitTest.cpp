// The headless game walked from the title as a player's finger would: to the rackets and back,
// to the settings and back, then the shop and the achievements (screens that come
// with other parts of the game: the tap is taken and the title stays).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "HeadlessRun.h"

namespace {

TEST(TitleVisitTest, EveryScreenIsReachedFromTheTitleAndComesBack) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "title-visit";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    int status = 0;
    const std::string out = RunHeadless(
        "--data-dir " + folder.string() + " --scene Title --frames 30 --visit \"" +
            "tap TutorialSkipButton; wait 1; tap RacketSelectButton; wait 2; show; tap Header/BackButton; wait 2; "
            "tap SettingButton; wait 2; show; tap BackButton; wait 2; tap CoinShopButton; wait 2; "
            "tap AchieveButton; wait 2; show\"",
        status, false);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("refused"), std::string::npos) << out;
    EXPECT_NE(out.find("RacketSetButton"), std::string::npos) << "the racket screen was shown\n" << out;
    EXPECT_NE(out.find("ContactButton"), std::string::npos) << "the settings screen was shown\n" << out;
    EXPECT_NE(out.find("scene: Title"), std::string::npos) << "the walk ends back on the title\n" << out;
    std::filesystem::remove_all(folder);
}

}  // namespace
