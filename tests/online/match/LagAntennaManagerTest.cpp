/*
 * Drives the online lag display through its public calls on a hand-built scene with two rows of
 * bars, a panel and a ticker. SetUp builds the objects and switches the antennas on in ServerSave,
 * but leaves Initialize to the tests, because that call is what reads the server values. A test
 * therefore sets its server values first, then calls Initialize, then feeds lags to AntennaCheck
 * and looks at bars, colours or ticker. The second argument of AntennaCheck picks the row: true
 * for the own one, false for the rival's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ServerSave.h"
#include "data/TelopMove.h"
#include "online/match/LagAntennaManager.h"
#include "platform/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "support/HostTestFixture.h"

namespace {

// The index is the number of bars switched off, running from green at 0 over yellow at 5 to red at
// 9. A full row is thus green and an empty one red.
const platform::Color kColours[] = {
    {0, 1, 0, 1}, {0.2f, 1, 0, 1}, {0.4f, 1, 0, 1}, {0.6f, 1, 0, 1}, {0.8f, 1, 0, 1}, {1, 1, 0, 1},
    {1, 0.8f, 0, 1}, {1, 0.5f, 0, 1}, {1, 0.2f, 0, 1}, {1, 0, 0, 1}};

// Two rows of nine bars, ten colours (none to nine bars off) and the ticker.
class LagAntennaManagerTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        auto* root = platform::GameObject::Create("Antenna");
        antenna = root->AddComponent<LagAntennaManager>();
        panel = platform::GameObject::Create("ConnectStatus", &root->GetTransform());
        antenna->connectStatus = panel;
        // Both rows hang below the panel. Hiding the panel leaves the bars' own active flags as
        // they are, so panel and bars can be checked separately.
        for (auto* row : {&antenna->userAntennaArray, &antenna->rivalAntennaArray}) {
            for (int i = 0; i < 9; ++i) {
                auto* bar = platform::GameObject::Create("Bar", &panel->GetTransform());
                row->push_back(bar->AddComponent<platform::ui::Picture>());
            }
        }
        antenna->antennaColorsArray.assign(std::begin(kColours), std::end(kColours));
        auto* ticker = platform::GameObject::Create("Telop", &root->GetTransform());
        telop = ticker->AddComponent<TelopMove>();
        auto* frame = platform::GameObject::Create("Frame", &ticker->GetTransform());
        telop->SetFrame(frame->AddComponent<platform::ui::Picture>());
        auto* text = platform::GameObject::Create("Text", &frame->GetTransform());
        telop->SetMoveText(text->AddComponent<platform::ui::Label>());
        antenna->telopMove = telop;
        ServerSave::SetOnlineAntennaActive(1);
    }

    // Counts the bars' own active flags, not their visibility on screen. Bars under a hidden panel
    // still count.
    int BarsShown(bool own) const {
        int n = 0;
        for (const auto& bar : own ? antenna->userAntennaArray : antenna->rivalAntennaArray) {
            n += bar->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        return n;
    }

    LagAntennaManager* antenna = nullptr;
    platform::GameObject* panel = nullptr;
    TelopMove* telop = nullptr;
};

// With the default thresholds, a lag of 0.13 lies above 0.08, 0.10 and 0.12 and above the four
// smaller ones, so seven bars go off and two stay. A lag of 0.16 equals the last threshold and
// leaves one bar on, since equality does not switch a bar off.
TEST_F(LagAntennaManagerTest, TheDefaultThresholdsSwitchOffOneBarForEachThresholdBelowTheLag) {
    antenna->Initialize();
    EXPECT_TRUE(panel->ActiveSelf());
    struct Case {
        double lag;
        int off;
    };
    // The same antenna takes the cases in turn, so a result must not depend on the bars left by
    // the call before.
    for (const Case c : {Case{0.0, 0}, Case{0.01, 1}, Case{0.04, 2}, Case{0.05, 3}, Case{0.13, 7}, Case{0.16, 8},
                         Case{0.2, 9}, Case{5.0, 9}}) {
        SCOPED_TRACE(c.lag);
        antenna->AntennaCheck(c.lag, true);
        EXPECT_EQ(BarsShown(true), 9 - c.off);
        // The bars left are the last ones, and the whole row takes the colour of the count.
        EXPECT_EQ(antenna->userAntennaArray[8]->GetGameObject().ActiveSelf(), c.off < 9);
        EXPECT_EQ(antenna->userAntennaArray[0]->GetColor(), kColours[c.off]);
    }
    EXPECT_EQ(BarsShown(false), 9);
    antenna->AntennaCheck(0.05, false);
    EXPECT_EQ(BarsShown(false), 6);
}

// With three colours the valid indices are 0 to 2. A lag of 0.05 switches off three bars, and
// index 3 falls back to colour 0; a lag of 0.03 switches off two and still finds colour 2.
TEST_F(LagAntennaManagerTest, MoreBarsOffThanColoursTakeTheFirstColour) {
    antenna->antennaColorsArray.resize(3);
    antenna->Initialize();
    antenna->AntennaCheck(0.05, false);
    EXPECT_EQ(antenna->rivalAntennaArray[5]->GetColor(), kColours[0]);
    antenna->AntennaCheck(0.03, false);
    EXPECT_EQ(antenna->rivalAntennaArray[5]->GetColor(), kColours[2]);
}

TEST_F(LagAntennaManagerTest, SwitchedOffByTheServerTheAntennasStayHiddenAndUnchanged) {
    ServerSave::SetOnlineAntennaActive(0);
    antenna->Initialize();
    EXPECT_FALSE(panel->ActiveSelf());
    antenna->AntennaCheck(1.0, true);
    EXPECT_EQ(BarsShown(true), 9);
}

// Eight or ten parts leave the thresholds untouched and log nothing. With nine parts the values
// are taken from left to right until one does not read: in the last case 1 to 4 are stored, "x"
// logs an error, and entries 4 to 8 keep their defaults from 0.08 to 0.16.
TEST_F(LagAntennaManagerTest, ServerThresholdsReplaceTheDefaultsOnlyWithExactlyNineParts) {
    const std::array<float, 9> defaults = antenna->offTimeAddArray;
    struct Case {
        const char* text;
        std::array<float, 9> expected;
        bool error;
    };
    const Case cases[] = {
        {"", defaults, false},
        {"0.1_0.2_0.3_0.4_0.5_0.6_0.7_0.8", defaults, false},
        {"0.1_0.2_0.3_0.4_0.5_0.6_0.7_0.8_0.9_1.0", defaults, false},
        {"0.1_0.2_0.3_0.4_0.5_0.6_0.7_0.8_0.9", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}, false},
        {"1_2_3_4_x_6_7_8_9", {1, 2, 3, 4, 0.08f, 0.10f, 0.12f, 0.14f, 0.16f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Initialize writes into this array, so without the reset a case would start from the
        // values of the one before.
        antenna->offTimeAddArray = defaults;
        log.Clear();
        ServerSave::SetOnlineLagTimeAddArray(c.text);
        antenna->Initialize();
        for (std::size_t i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(antenna->offTimeAddArray[i], c.expected[i]) << i;
        EXPECT_EQ(log.ContainsError("LagAntennaManager"), c.error);
    }
}

// The ticker's limit lies between 0.11 and 0.13. The rival's 0.13 comes first, while the ticker is
// still at rest, so a start caused by it would show.
TEST_F(LagAntennaManagerTest, TheTickerRunsOnlyForAHighOwnLag) {
    ServerSave::SetOnlineTelopActive(1);
    antenna->Initialize();
    antenna->AntennaCheck(0.13, false);
    EXPECT_FALSE(telop->IsMoving());
    antenna->AntennaCheck(0.11, true);
    EXPECT_FALSE(telop->IsMoving());
    antenna->AntennaCheck(0.13, true);
    EXPECT_TRUE(telop->IsMoving());
}

TEST_F(LagAntennaManagerTest, TheTickerStaysOffWhenTheServerDoesNotAllowIt) {
    antenna->Initialize();
    antenna->AntennaCheck(0.2, true);
    EXPECT_FALSE(telop->IsMoving());
}

TEST_F(LagAntennaManagerTest, LagCheckOffHidesThePanelAndTheTicker) {
    ServerSave::SetOnlineTelopActive(1);
    antenna->Initialize();
    // The ticker has to be set off first, otherwise hiding its frame would prove nothing.
    antenna->AntennaCheck(0.2, true);
    antenna->LagChekOff();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(telop->Frame()->GetGameObject().ActiveSelf());
}

}  // namespace
