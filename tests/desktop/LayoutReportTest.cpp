// The layout report of a drawn frame: each kind of finding named by what it concerns, and what
// a finished screen rightly has left out (a control behind an open dialog, a list row scrolled
// away, edges that only meet the banner).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DesktopTestFixture.h"
#include "DesktopTestScene.h"
#include "desktop/LayoutReport.h"
#include "platform/Rect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

namespace {

using platform::GameObject;
namespace ui = platform::ui;

// Places controls by offset from the centre of a 360 x 640 canvas. Siblings created later are
// drawn over earlier ones, so the order of the calls decides which control covers which.
class LayoutReportTest : public DesktopTestFixture {
protected:
    void SetUp() override {
        DesktopTestFixture::SetUp();
        MakeSkyCamera();
        canvas = MakeCanvas();
    }

    GameObject* Label(const char* name, platform::Vector2 at, platform::Vector2 box, int size, const char* text) {
        GameObject* o = MakeUi(name, canvas->GetTransform(), at, box);
        auto* label = o->AddComponent<ui::Label>();
        label->SetFontSize(size);
        label->SetText(text);
        return o;
    }

    GameObject* Control(const char* name, platform::Vector2 at, platform::Vector2 size, GameObject* parent = nullptr) {
        GameObject* o = MakeUi(name, (parent ? parent : canvas)->GetTransform(), at, size);
        o->AddComponent<ui::Picture>();
        o->AddComponent<ui::Button>();
        return o;
    }

    // The report is taken from the UI renderer after a drawn frame, so Step and Draw must come
    // first. Without a banner rectangle nothing can be under the ad.
    desktop::LayoutReport Report(std::optional<platform::Rect> banner = {}) {
        Step();
        Draw();
        return desktop::LayoutReport::Of(*host, *ui, banner);
    }

    GameObject* canvas = nullptr;
};

TEST_F(LayoutReportTest, AScreenThatFitsHasNothingToReport) {
    Label("Title", {0, 200}, {300, 60}, 24, "Settings");
    Control("Back", {0, -200}, {160, 60});
    // The banner fills rows 0 to 50 from the bottom. Back is centred on row 120 and starts at 90,
    // so it stays clear.
    const desktop::LayoutReport report = Report(platform::Rect{0, 0, Width, 50});
    EXPECT_EQ(report.Total(), 0u) << report.Text();
    EXPECT_EQ(report.Text(),
              "texts overflowing their box: 0\ntexts below the minimum size: 0\ncontrols covered: 0\npictures drawn without art: 0\n");
}

TEST_F(LayoutReportTest, EachFindingIsListedByName) {
    Label("Long", {0, 250}, {60, 30}, 20, "5 points x 1 game(s)");
    Label("Tiny", {0, 200}, {200, 30}, 6, "Power");
    Control("Under", {0, 60}, {160, 60});
    // Over spans columns 140 to 300 and Under 100 to 260, so the later control hides most of the
    // earlier one, its centre at 180 included.
    Control("Over", {40, 60}, {160, 60});
    // Centred on row 20, it spans -10 to 50. It is both under the banner and past the screen's
    // edge, yet is listed once, as under the banner.
    Control("Low", {0, -300}, {160, 60});
    // Centred on row 720, it lies wholly above the 640 high screen.
    Control("Outside", {0, 400}, {160, 60});
    GameObject* badge = MakeUi("Badge", canvas->GetTransform(), {0, -100}, {80, 80});
    badge->AddComponent<ui::Picture>()->SetSprite("NoSuchPicture");
    const desktop::LayoutReport report = Report(platform::Rect{0, 0, Width, 50});
    ASSERT_EQ(report.overflowingTexts.size(), 1u) << report.Text();
    EXPECT_EQ(report.overflowingTexts[0], "Long: \"5 points x 1 game(s)\"");
    ASSERT_EQ(report.smallTexts.size(), 1u) << report.Text();
    // Finding the text at position 0 checks the beginning only, leaving the rest of the line free
    // to change.
    EXPECT_EQ(report.smallTexts[0].rfind("Tiny: \"Power\" at 6.0 px", 0), 0u) << report.smallTexts[0];
    EXPECT_EQ(report.coveredControls,
              (std::vector<std::string>{"Under: under Over", "Low: under the ad banner", "Outside: under the screen's edge"}));
    EXPECT_EQ(report.picturesWithoutArt, (std::vector<std::string>{"NoSuchPicture"}));
    // One overflowing text, one small text, three covered controls and one missing picture.
    EXPECT_EQ(report.Total(), 6u);
}

TEST_F(LayoutReportTest, AControlBehindAnOpenDialogIsTheDialogsToCover) {
    Control("Behind", {0, 0}, {160, 60});
    GameObject* dialog = MakeUi("Dialog", canvas->GetTransform(), {0, 0}, {Width, Height});
    // The filter is created after Behind and before Ok, so it covers the first but not the second.
    MakeUi("Back Filter", dialog->GetTransform(), {0, 0}, {Width * 2.0f, Height * 2.0f})->AddComponent<ui::Picture>();
    Control("Ok", {0, -150}, {160, 60}, dialog);
    EXPECT_TRUE(Report().coveredControls.empty());
    // A panel of the same screen over a control is a fault, dialog or not.
    MakeUi("Panel", dialog->GetTransform(), {0, -150}, {200, 100})->AddComponent<ui::Picture>();
    // Panel comes after Ok under the same dialog and encloses it: rows 120 to 220 against 140 to
    // 200. Behind is still under the filter and still goes unlisted.
    const desktop::LayoutReport report = Report();
    EXPECT_EQ(report.coveredControls, (std::vector<std::string>{"Dialog/Ok: under Dialog/Panel"}));
}

}  // namespace
