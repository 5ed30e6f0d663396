// The pictures' art: the table's rows and their templates' placeholders, SVG rasterized at the
// size asked, the shipped table giving every picture of the game art of its own, and the UI
// drawing that art (once per size) while it names each picture it had to draw without.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DesktopTestFixture.h"
#include "DesktopTestScene.h"
#include "desktop/PictureArt.h"
#include "desktop/PictureTable.h"
#include "desktop/SvgPicture.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"

namespace {

using platform::Color;
using platform::GameObject;
namespace ui = platform::ui;

const std::uint8_t* PixelAt(const desktop::Image& image, int x, int y) {
    return &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4];
}

std::uint64_t Fingerprint(const desktop::Image& image) {
    std::uint64_t h = 1469598103934665603ULL;
    for (std::uint8_t v : image.rgba) h = (h ^ v) * 1099511628211ULL;
    return h;
}

int OpaquePixels(const desktop::Image& image) {
    int n = 0;
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) n += image.rgba[i] > 128 ? 1 : 0;
    return n;
}

TEST(PictureTableTest, RowsNameAFileAndItsValuesAndMalformedRowsAreLeftOut) {
    desktop::PictureTable table;
    const int taken = table.Load(
        "name\tfile\tparameters\r\n"
        "Racket_01\tart/Racket.svg\tframe=#FF8000; stars = 2 ;broken;=nameless\r\n"
        "NoFile\t\tx=1\n"
        "\tart/Coin.svg\tnameless=1\n"
        "JustAName\n"
        "Coin\tart/Coin.svg");
    EXPECT_EQ(taken, 2);
    const desktop::PictureTable::Entry* racket = table.Find("Racket_01");
    ASSERT_NE(racket, nullptr);
    EXPECT_EQ(racket->file, "art/Racket.svg");
    const desktop::PictureTable::Parameters expected{{"frame", "#FF8000"}, {"stars", "2"}};
    EXPECT_EQ(racket->parameters, expected);
    ASSERT_NE(table.Find("Coin"), nullptr);
    EXPECT_TRUE(table.Find("Coin")->parameters.empty());
    EXPECT_EQ(table.Find("NoFile"), nullptr);
    EXPECT_EQ(table.Find(""), nullptr);
}

TEST(PictureTableTest, PlaceholdersTakeTheRowsValuesAsTextOrTheirFallback) {
    struct Case {
        const char* svgTemplate;
        desktop::PictureTable::Parameters parameters;
        const char* filled;  // null: not filled
        const char* missing;
    };
    const std::vector<Case> cases = {
        {"<a fill=\"{{c}}\"/>", {{"c", "#102030"}}, "<a fill=\"#102030\"/>", ""},
        {"{{ c }}{{d|none}}", {{"c", "1"}}, "1none", ""},
        {"{{d|none}}", {{"d", "inline"}}, "inline", ""},
        // A value is text: markup in it is escaped, so it cannot add elements or attributes.
        {"<text>{{t}}</text>", {{"t", "<b>&\"'"}}, "<text>&lt;b&gt;&amp;&quot;&apos;</text>", ""},
        {"<a/>{{gone}}", {}, nullptr, "gone"},
        {"no placeholders {{ unclosed", {}, "no placeholders {{ unclosed", ""},
    };
    for (const Case& c : cases) {
        std::string missing;
        const std::optional<std::string> filled = desktop::PictureTable::Fill(c.svgTemplate, c.parameters, &missing);
        if (c.filled) {
            ASSERT_TRUE(filled) << c.svgTemplate;
            EXPECT_EQ(*filled, c.filled);
        } else {
            EXPECT_FALSE(filled) << c.svgTemplate;
            EXPECT_EQ(missing, c.missing);
        }
    }
}

TEST(SvgPictureTest, RasterizesAtTheSizeAskedKeepingItsProportions) {
    std::string error;
    const auto svg = desktop::SvgPicture::Parse(
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
        "<rect x='0' y='0' width='5' height='10' fill='#FF0000'/>"
        "<rect x='5' y='0' width='5' height='10' fill='#0000FF' fill-opacity='0.5'/></svg>",
        &error);
    ASSERT_NE(svg, nullptr) << error;
    const desktop::Image square = svg->Rasterize(40, 40);
    ASSERT_EQ(square.width, 40);
    ASSERT_EQ(square.height, 40);
    const std::uint8_t* left = PixelAt(square, 10, 20);
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(left[2], 0);
    EXPECT_EQ(left[3], 255);
    // Straight alpha: the half see-through blue keeps its full colour.
    const std::uint8_t* right = PixelAt(square, 30, 20);
    EXPECT_EQ(right[2], 255);
    EXPECT_NEAR(right[3], 128, 2);
    // A wide box centres the square document and leaves the sides clear.
    const desktop::Image wide = svg->Rasterize(80, 40);
    EXPECT_EQ(PixelAt(wide, 5, 20)[3], 0);
    EXPECT_EQ(PixelAt(wide, 30, 20)[0], 255);
    EXPECT_TRUE(svg->Rasterize(0, 10).rgba.empty());

    EXPECT_EQ(desktop::SvgPicture::Parse("not <svg", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

class PictureArtTest : public DesktopTestFixture {
protected:
    // The shipped table's names of one family: prefix_NN (prefix_N unless padded) for N in
    // [first, first + count).
    static std::vector<std::string> Family(const char* prefix, int first, int count, bool padded = true) {
        std::vector<std::string> names;
        for (int i = first; i < first + count; ++i) {
            char name[48];
            std::snprintf(name, sizeof name, padded ? "%s_%02d" : "%s_%d", prefix, i);
            names.emplace_back(name);
        }
        return names;
    }
};

TEST_F(PictureArtTest, EveryShippedPictureHasArtThatDrawsSomething) {
    desktop::PictureArt art;
    const desktop::PictureTable& table = art.Table();
    ASSERT_GT(table.Size(), 160u);
    std::vector<std::string> names;
    for (const auto& [name, entry] : table.Entries()) names.push_back(name);
    std::sort(names.begin(), names.end());
    // Every picture on one sheet, to look at beside the test's other pictures.
    constexpr int Side = 128;
    constexpr int Columns = 12;
    desktop::Image sheet;
    sheet.width = Side * Columns;
    sheet.height = Side * static_cast<int>((names.size() + Columns - 1) / Columns);
    sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height) * 4, 90);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const desktop::Image image = art.Rasterize(names[i], Side, Side);
        ASSERT_EQ(image.width, Side) << names[i] << " (" << table.Find(names[i])->file << ")";
        EXPECT_GT(OpaquePixels(image), Side * Side / 10) << names[i];
        const int x0 = static_cast<int>(i % Columns) * Side;
        const int y0 = static_cast<int>(i / Columns) * Side;
        for (int y = 0; y < Side; ++y) {
            for (int x = 0; x < Side; ++x) {
                const std::uint8_t* p = PixelAt(image, x, y);
                std::uint8_t* q = &sheet.rgba[(static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(sheet.width) +
                                               static_cast<std::size_t>(x0 + x)) * 4];
                for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>((p[c] * p[3] + q[c] * (255 - p[3])) / 255);
                q[3] = 255;
            }
        }
    }
    EXPECT_TRUE(desktop::WritePng(::testing::TempDir() + "/picture-art-sheet.png", sheet));
}

TEST_F(PictureArtTest, TheCataloguesFamiliesAreAllThereAndEachPictureIsItsOwn) {
    desktop::PictureArt art;
    const std::vector<std::pair<std::vector<std::string>, const char*>> families = {
        {Family("Racket", 1, 45), "rackets"},        {Family("RacketIcon", 1, 45), "racket icons"},
        {Family("UserIcon", 0, 16), "player icons"}, {Family("GradeIcon", 0, 15), "grades"},
        {Family("LeagueIcon", 0, 5), "leagues"},     {Family("Stamp", 0, 4, false), "stamps"},
        {Family("FreeMedal", 1, 3, false), "medals"}, {Family("CoinPack", 1, 6, false), "coin packs"},
    };
    for (const auto& [names, family] : families) {
        std::set<std::uint64_t> seen;
        for (const std::string& name : names) {
            ASSERT_TRUE(art.HasArt(name)) << name;
            seen.insert(Fingerprint(art.Rasterize(name, 96, 96)));
        }
        EXPECT_EQ(seen.size(), names.size()) << "two " << family << " look the same";
    }
    EXPECT_TRUE(art.HasArt("FriendLeagueIcon"));
    EXPECT_FALSE(art.HasArt("NoSuchPicture"));
}

TEST_F(PictureArtTest, ABrokenRowOrTemplateLeavesItsPictureWithoutArt) {
    platform::Resources::RegisterText("art/TestGood.svg",
                                      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'><rect width='4' height='4' "
                                      "fill='{{fill}}'/></svg>");
    platform::Resources::RegisterText("art/TestBroken.svg", "<svg <<");
    desktop::PictureArt art;
    art.LoadTable(
        "name\tfile\tparameters\n"
        "Good\tart/TestGood.svg\tfill=#00FF00\n"
        "NoValue\tart/TestGood.svg\t\n"
        "Broken\tart/TestBroken.svg\t\n"
        "NoFile\tart/TestNowhere.svg\t\n");
    EXPECT_TRUE(art.HasArt("Good"));
    const desktop::Image image = art.Rasterize("Good", 8, 8);
    ASSERT_FALSE(image.rgba.empty());
    EXPECT_EQ(PixelAt(image, 4, 4)[1], 255);
    for (const char* name : {"NoValue", "Broken", "NoFile"}) {
        EXPECT_FALSE(art.HasArt(name)) << name;
        EXPECT_TRUE(art.Rasterize(name, 8, 8).rgba.empty()) << name;
    }
}

TEST_F(PictureArtTest, TheUiDrawsArtOncePerSizeAndNamesWhatItDrewWithout) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->AddComponent<platform::Camera>()->SetBackgroundColor({0, 0, 0, 1});
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<ui::Canvas>();
    root->AddComponent<ui::RectTransform>()->SetStretch(true);
    GameObject* coin = MakeUi("Coin", root->GetTransform(), {-80, 0}, {120, 120});
    coin->AddComponent<ui::Picture>()->SetSprite("Coin");
    GameObject* unknown = MakeUi("Unknown", root->GetTransform(), {80, 0}, {120, 120});
    unknown->AddComponent<ui::Picture>()->SetSprite("NoSuchPicture");
    GameObject* plain = MakeUi("Plain", root->GetTransform(), {0, -200}, {120, 60});
    plain->AddComponent<ui::Picture>();
    Step();

    const desktop::Image first = Draw();
    EXPECT_EQ(ui->PicturesDrawnWithoutArt(), std::set<std::string>{"NoSuchPicture"});
    EXPECT_EQ(ui->LastStats().art, 1);
    EXPECT_EQ(ui->LastStats().rasterized, 1);
    // The coin is golden where its art is, not the white of an untinted panel.
    const Color centre = ::PixelAt(first, coin->GetComponent<ui::RectTransform>()->ScreenRect().Center());
    EXPECT_GT(centre.r, centre.b + 0.25f);

    Draw();
    EXPECT_EQ(ui->LastStats().rasterized, 0);
    EXPECT_EQ(ui->LastStats().artTextures, 1);
    // A new laid-out size gets its own raster; the old one stays for when it comes back.
    coin->GetComponent<ui::RectTransform>()->SetSizeDelta({200, 200});
    Step();
    Draw();
    EXPECT_EQ(ui->LastStats().rasterized, 1);
    EXPECT_EQ(ui->LastStats().artTextures, 2);

    unknown->GetComponent<ui::Picture>()->SetSprite("Coin");
    Draw();
    EXPECT_TRUE(ui->PicturesDrawnWithoutArt().empty());
    Screenshot("desktop_picture_art");
}

}  // namespace
