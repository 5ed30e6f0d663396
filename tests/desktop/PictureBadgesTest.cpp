// The picture table: badges by picture name, malformed rows left out, and the shipped table
// naming every racket picture and icon of the catalogue.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "desktop/PictureBadges.h"

namespace {

TEST(PictureBadgesTest, RowsGiveBadgesAndMalformedRowsAreLeftOut) {
    desktop::PictureBadges badges;
    const int taken = badges.Load(
        "name\tcolour\tmark\r\n"
        "Racket_01\t#FF8000\tNo.01 ★\r\n"
        "NoColour\t\tx\n"
        "BadColour\t#12345G\tx\n"
        "NoMark\n"
        "\t#FFFFFF\tnameless\n"
        "RacketIcon_01\t#000000\t01");
    EXPECT_EQ(taken, 2);
    const desktop::PictureBadges::Badge* badge = badges.Find("Racket_01");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->mark, "No.01 ★");
    EXPECT_FLOAT_EQ(badge->color.r, 1.0f);
    EXPECT_NEAR(badge->color.g, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(badge->color.b, 0.0f);
    EXPECT_NE(badges.Find("RacketIcon_01"), nullptr);
    EXPECT_EQ(badges.Find("Racket_02"), nullptr);
    EXPECT_EQ(badges.Find(""), nullptr);
}

TEST(PictureBadgesTest, TheShippedTableNamesEveryRacketPictureAndIcon) {
    std::ifstream file(std::string(GAME_ASSET_DIR) + "/" + desktop::PictureBadges::AssetPath);
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    desktop::PictureBadges badges;
    badges.Load(text.str());
    for (int i = 1; i <= 45; ++i) {
        char picture[32];
        char icon[32];
        std::snprintf(picture, sizeof picture, "Racket_%02d", i);
        std::snprintf(icon, sizeof icon, "RacketIcon_%02d", i);
        EXPECT_NE(badges.Find(picture), nullptr) << picture;
        EXPECT_NE(badges.Find(icon), nullptr) << icon;
    }
    // The player icons of the picker, one per grade and per built-in league, and the friend
    // matches' league icon.
    for (const auto& [prefix, count] : {std::pair{"UserIcon", 16}, std::pair{"GradeIcon", 15}, std::pair{"LeagueIcon", 5}}) {
        for (int i = 0; i < count; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%s_%02d", prefix, i);
            EXPECT_NE(badges.Find(name), nullptr) << name;
        }
    }
    EXPECT_NE(badges.Find("FriendLeagueIcon"), nullptr);
}

}  // namespace
