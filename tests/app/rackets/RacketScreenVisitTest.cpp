// A visit of the racket screen through the pointer, as the headless tool runs it: tapping a
// node, equipping and strengthening show in the frames, labels and wallet; refused taps say so.
#include <string>

#include "RacketScreenFixture.h"
#include "app/menus/ScreenVisit.h"

namespace {

class RacketScreenVisitTest : public RacketScreenFixture {
protected:
    std::string Visit(const std::string& script) {
        const ScreenVisit::Result result = ScreenVisit::Run(*host, script, FrameTime);
        EXPECT_TRUE(result.ok) << result.text;
        return result.text;
    }
    static bool Has(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }
};

TEST_F(RacketScreenVisitTest, TappingANodeEquippingAndStrengtheningShowAsDrawn) {
    Own(0, 3);
    Own(4, 1);
    SaveData::SetCoin(100);
    Open();
    // The list settles on the chosen node in the frames after the start.
    Step(5);
    std::string shown = Visit("show");
    EXPECT_TRUE(Has(shown, "picture SelectNodeScroll/Content/RacketNode0/SelectFrame: SelectFrame"));
    EXPECT_TRUE(Has(shown, "picture SelectNodeScroll/Content/RacketNode0/SetFrame: SetFrame"));
    EXPECT_FALSE(Has(shown, "RacketNode1/"));
    EXPECT_TRUE(Has(shown, "label Header/Coin/CoinText: \"100\""));

    shown = Visit("tap RacketNode4; tap RacketSetButton; show");
    EXPECT_TRUE(Has(shown, "tap SelectNodeScroll/Content/RacketNode4\n"));
    EXPECT_TRUE(Has(shown, "RacketNode4/SelectFrame: SelectFrame"));
    EXPECT_TRUE(Has(shown, "RacketNode4/SetFrame: SetFrame"));
    EXPECT_FALSE(Has(shown, "RacketNode0/SetFrame"));
    EXPECT_EQ(SaveData::SelectRacketNumber(), 4);

    shown = Visit("tap RacketStrengthenButton; wait 1; tap LevelUpButton; wait 2; show");
    EXPECT_EQ(SaveData::GetRacketLevel(Id(4)), 2) << shown;
    EXPECT_TRUE(Has(shown, "label StrengthenDialog/Frame/LevelText: \"Lv.2\""));
    EXPECT_TRUE(Has(shown, "label StrengthenDialog/Frame/LevelUpButtonParent/UseCoinText: \"60\""));
    EXPECT_TRUE(Has(shown, "label Header/Coin/CoinText: \"60\""));
    // The screen under the open dialog takes no press.
    shown = Visit("tap RacketSetButton");
    EXPECT_TRUE(Has(shown, "tap Buttons/RacketSetButton: refused, covered by StrengthenDialog/"));
}

TEST_F(RacketScreenVisitTest, AHiddenOrSwitchedOffControlIsRefusedAndABadScriptStops) {
    Own(0, 10);
    Open();
    SetServerTime(12, 0, 0);
    SaveData::SetRacketLevelUpVideoTime("2026/05/10 11:30:00");
    std::string shown = Visit("tap RacketNode7; tap RacketStrengthenButton; wait 1; tap LevelUpVideoButton");
    EXPECT_TRUE(Has(shown, "tap RacketNode7: refused, no such control is shown"));
    EXPECT_TRUE(Has(shown, "LevelUpVideoButton: refused"));
    const ScreenVisit::Result bad = ScreenVisit::Run(*host, "show; jump; show", FrameTime);
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(Has(bad.text, "cannot read \"jump\""));
    // Nothing after the step that cannot be read runs.
    EXPECT_EQ(bad.text.find("\nshow\n"), std::string::npos);
    EXPECT_EQ(bad.text.rfind("visit: cannot read"), bad.text.find("visit: cannot read"));
    EXPECT_FALSE(ScreenVisit::Run(*host, "wait -1", FrameTime).ok);
}

}  // namespace
