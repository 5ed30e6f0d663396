// The display rule every racket view shares: shown level and stars, level-scaled stats, meters
// and stat numbers; the details dialog, the equipped-racket panel and the details trigger.
#include <string>
#include <vector>

#include "app/rackets/RacketDetails.h"
#include "app/rackets/RacketSet.h"
#include "app/rackets/RacketStatusCheck.h"
#include "data/Language.h"
#include "data/ModelInfomation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "RacketScreenFixture.h"

namespace {

using platform::GameObject;
namespace ui = platform::ui;

// Stores a racket's level and skill level, hands its table row to a view and compares the labels,
// meters and pictures with values worked out from that row. The details dialog, the equipped panel
// and the details trigger are built by hand from bare objects, so their labels and pictures must
// be wired before data is set. Levels are saved under the racket's id, while the views report a
// zero-based table index. Language and saved levels are shared state, read when a view is filled,
// so they are set first.
class RacketDisplayTest : public RacketScreenFixture {
protected:
    // A details dialog with every label and meter, as a scene would wire it.
    RacketDetails* MakeDetails() {
        GameObject* o = GameObject::Create("Details");
        auto* d = o->AddComponent<RacketDetails>();
        d->levelText = Label(*o);
        d->starText = Label(*o);
        d->racketNameText = Label(*o);
        d->skillLevelText = Label(*o);
        d->skillGuideText = Label(*o);
        d->powerStatusText = Label(*o);
        d->speedStatusText = Label(*o);
        d->staminaStatusText = Label(*o);
        d->controlStatusText = Label(*o);
        d->racketIcon = Picture(*o);
        d->powerMeter = Picture(*o);
        d->speedMeter = Picture(*o);
        d->staminaMeter = Picture(*o);
        d->controlMeter = Picture(*o);
        // Left hidden so that the tests can see the dialog show itself when it is given a racket.
        o->SetActive(false);
        return d;
    }
    // Inside this class the plain name means this function, so the component type is written
    // ui::Label. Picture below works the same way.
    static ui::Label* Label(GameObject& parent) {
        return GameObject::Create("Label", &parent.GetTransform())->AddComponent<ui::Label>();
    }
    static ui::Picture* Picture(GameObject& parent) {
        return GameObject::Create("Picture", &parent.GetTransform())->AddComponent<ui::Picture>();
    }
};

TEST_F(RacketDisplayTest, ShownLevelStarsStatsAndMetersFollowTheStoredLevels) {
    const RacketMst& first = MstData::RacketMsts()[0];
    // Made-up rows for the cut of the numbers and the full meter.
    const RacketMst quarter(first.id, 0, 7.25f, 0.7f, 99.99f, 250.0f, 0.0f, 0.0f, 0.0f, 0.0f, first.skillId, "a", "b", "c");
    // The numbers and fills run in the order power, speed, stamina, control. An empty fills list
    // skips the meter checks for that case.
    struct Case {
        const char* name;
        const RacketMst* row;
        int level;
        int skill;
        const char* levelText;
        const char* stars;
        const char* skillText;
        std::vector<std::string> numbers;
        std::vector<float> fills;
    };
    // Stats are shown in tenths with the rest cut off, so 7.25 reads 72 and 99.99 reads 999.
    auto tenths = [](float v) { return std::to_string(static_cast<long long>(v * 10.0f)); };
    // Level 1 is the base itself, so a level adds one rise fewer than its number.
    auto at = [&](float base, float rise, int level) { return base + rise * static_cast<float>(level - 1); };
    // A racket not owned is stored with level 0 and skill 0 but is shown as level 1 with one star.
    // The stars follow the skill level, not the racket's level: level 50 with skill 3 has three.
    // In the last case the meter for 250 would be 2.5 and stops at 1.0, while its number still
    // reads 2500. There 0.7 must be multiplied in float to read 7, since in double the product
    // stays just under 7 and would be cut to 6.
    const std::vector<Case> cases = {
        {"not owned", &first, 0, 0, "Lv.1", "★", "1/10",
         {tenths(first.power), tenths(first.speed), tenths(first.stamina), tenths(first.control)},
         {first.power / 100.0f, first.speed / 100.0f, first.stamina / 100.0f, first.control / 100.0f}},
        {"level 1", &first, 1, 1, "Lv.1", "★", "1/10",
         {tenths(first.power), tenths(first.speed), tenths(first.stamina), tenths(first.control)}, {}},
        {"level 50, skill 3", &first, 50, 3, "Lv.50", "★★★", "3/10",
         {tenths(at(first.power, first.risePower, 50)), tenths(at(first.speed, first.riseSpeed, 50)),
          tenths(at(first.stamina, first.riseStamina, 50)), tenths(at(first.control, first.riseControl, 50))},
         {at(first.power, first.risePower, 50) / 100.0f, at(first.speed, first.riseSpeed, 50) / 100.0f,
          at(first.stamina, first.riseStamina, 50) / 100.0f, at(first.control, first.riseControl, 50) / 100.0f}},
        {"cut and full meter", &quarter, 2, 10, "Lv.2", "★★★★★★★★★★", "10/10", {"72", "7", "999", "2500"},
         {0.0725f, 0.007f, 0.9999f, 1.0f}},
    };
    RacketDetails* details = MakeDetails();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The made-up row borrows the first racket's id, so all the cases share one saved entry
        // and each has to write both levels again.
        SaveData::SetRacketLevel(c.row->id, c.level);
        SaveData::SetRacketSkillLevel(c.row->id, c.skill);
        details->RacketDataSet(*c.row);
        EXPECT_TRUE(details->GetGameObject().ActiveSelf());
        // The field keeps the stored level, 0 for a racket not owned, although the label beside it
        // reads Lv.1.
        EXPECT_EQ(details->level, c.level);
        EXPECT_EQ(Text(details->levelText), c.levelText);
        EXPECT_EQ(Text(details->starText), c.stars);
        EXPECT_EQ(Text(details->skillLevelText), c.skillText);
        EXPECT_EQ(Text(details->powerStatusText), c.numbers[0]);
        EXPECT_EQ(Text(details->speedStatusText), c.numbers[1]);
        EXPECT_EQ(Text(details->staminaStatusText), c.numbers[2]);
        EXPECT_EQ(Text(details->controlStatusText), c.numbers[3]);
        if (!c.fills.empty()) {
            EXPECT_FLOAT_EQ(details->powerMeter->FillAmount(), c.fills[0]);
            EXPECT_FLOAT_EQ(details->speedMeter->FillAmount(), c.fills[1]);
            EXPECT_FLOAT_EQ(details->staminaMeter->FillAmount(), c.fills[2]);
            EXPECT_FLOAT_EQ(details->controlMeter->FillAmount(), c.fills[3]);
        }
        // Closing hides the dialog at once, without a frame step, and the next case then has to
        // show it again.
        details->Close();
        EXPECT_FALSE(details->GetGameObject().ActiveSelf());
    }
}

TEST_F(RacketDisplayTest, TheLevelFiftyStatIsBasePlusFortyNineRises) {
    const RacketMst& row = MstData::RacketMsts()[3];
    EXPECT_FLOAT_EQ(RacketSetBase::LevelStat(row.power, row.risePower, 50), row.power + 49.0f * row.risePower);
    // Put straight into the formula, level 0 would take one rise off the base; levels below 1
    // count as level 1 instead.
    EXPECT_FLOAT_EQ(RacketSetBase::LevelStat(row.power, row.risePower, 0), row.power);
    // A corrupt negative level shows the base stats and level 1, as a racket not owned does.
    EXPECT_FLOAT_EQ(RacketSetBase::LevelStat(row.power, row.risePower, -7), row.power);
    EXPECT_EQ(RacketSetBase::ShownLevel(-7), 1);
}

TEST_F(RacketDisplayTest, TheDetailsShowNameAndGuideInTheLanguageAndTheCataloguePicture) {
    const RacketMst& row = MstData::RacketMsts()[4];
    // The row names its skill by id, which is first turned into an index into the skill table.
    const SkillMst& skill = MstData::SkillMsts()[static_cast<std::size_t>(MstData::SkillMstNumberFromId(row.skillId))];
    RacketDetails* details = MakeDetails();
    struct Case {
        Language::LANGUAGE language;
        const std::string& name;
        const std::string& guide;
    };
    for (const Case& c : {Case{Language::LANGUAGE::Japanese, row.nameJp, skill.skillGuideJp},
                          Case{Language::LANGUAGE::English, row.nameEn, skill.skillGuideEn},
                          Case{Language::LANGUAGE::Chinese, row.nameCn, skill.skillGuideCn}}) {
        // The language is switched before the racket is set, because that call chooses the name
        // and guide texts.
        Language::NowLanguage = c.language;
        details->RacketDataSet(row);
        EXPECT_EQ(Text(details->racketNameText), c.name);
        EXPECT_EQ(Text(details->skillGuideText), c.guide);
    }
    // Picture names count from 01 and table indexes from 0, so index 4 goes with Racket_05.
    EXPECT_EQ(details->racketIcon->Sprite(), "Racket_05");
    EXPECT_EQ(details->GetRacketNumber(), 4);
}

TEST_F(RacketDisplayTest, TheEquippedPanelShowsTheIconAndTheSkillName) {
    GameObject* o = GameObject::Create("Equipped");
    auto* panel = o->AddComponent<RacketSet>();
    panel->racketName = Label(*o);
    panel->racketIcon = Picture(*o);
    panel->levelText = Label(*o);
    Language::NowLanguage = Language::LANGUAGE::English;
    // The equipped racket is saved as a table index, but its level is saved under its id, hence
    // the plain 6 here and Id(6) below.
    SaveData::SetSelectRacketNumber(6);
    SaveData::SetRacketLevel(Id(6), 12);
    panel->ShowEquipped();
    const RacketMst& row = MstData::RacketMsts()[6];
    EXPECT_EQ(panel->racketIcon->Sprite(), "RacketIcon_07");
    // On this panel the racketName label holds the name of the racket's skill, not that of the
    // racket.
    EXPECT_EQ(Text(panel->racketName), RacketSetBase::SkillName(row));
    EXPECT_EQ(Text(panel->levelText), "Lv.12");
    // A stored index outside the table shows the first row.
    SaveData::SetSelectRacketNumber(999);
    // Index 999 is past the end of the table, so the panel falls back to index 0 instead of
    // reading outside it.
    panel->ShowEquipped();
    EXPECT_EQ(panel->GetRacketNumber(), 0);
}

TEST_F(RacketDisplayTest, TheDetailsTriggerOpensItsRacketOrTheFirstRow) {
    RacketDetails* details = MakeDetails();
    auto* check = GameObject::Create("Tile")->AddComponent<RacketStatusCheck>();
    check->racketDetailsDialog = details;
    check->Initialize(Id(8));
    // Initialize only gives the trigger its id; the dialog is filled when the action runs.
    check->RacketStatusCheckAction();
    EXPECT_EQ(details->GetRacketNumber(), 8);
    // No row has this id, so the first row is opened. Racket 8 was shown just before, so the 0
    // cannot be left over from an untouched dialog.
    check->Initialize(424242);
    check->RacketStatusCheckAction();
    EXPECT_EQ(details->GetRacketNumber(), 0);
}

TEST_F(RacketDisplayTest, TheCatalogueNamesEveryRacketAndASecondGivesWay) {
    ModelInfomation* catalogue = ModelInfomation::Instance();
    ASSERT_NE(catalogue, nullptr);
    // The last row is checked because a catalogue with fewer pictures than the table has rows
    // would fail there first.
    const int last = static_cast<int>(MstData::RacketMsts().size()) - 1;
    EXPECT_EQ(catalogue->GetRacketSprite(Id(last)), "Racket_45");
    EXPECT_EQ(catalogue->GetRacketIcon(Id(0)), "RacketIcon_01");
    // The instance taken before the scene is built must still be the current one two frames later.
    MainScene::Build();
    Step(2);
    EXPECT_EQ(ModelInfomation::Instance(), catalogue);
}

}  // namespace
