// The gacha: banners and their sold-out marks, draws from a scripted random source, the
// purchase's counters and flush, the one-more offer and the chance list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ShopFixture.h"
#include "app/shop/GachaAction.h"
#include "app/shop/RacketGrant.h"
#include "platform/Services.h"

namespace {

// Drives the gacha through the shop scene the fixture builds. A test usually writes racket levels
// and diamonds into the save first and calls Open() after that, so the banners are set up from the
// prepared state. A purchase then takes two calls in order: GachaConfirmOpen picks the row and the
// single or eleven draw, and GachaStart carries it out. Results are read back from the save, the
// dialogs and the labels, and Saves() counts flushes from Open() on. The candidate and grant rules
// are tested on the save alone, without opening the shop.
class GachaTest : public ShopFixture {
protected:
    // Draw index k of the candidates, for each k.
    void Script(std::initializer_list<int> picks) {
        // Each pick is an index into the candidates of that draw, not a racket id. The list
        // shrinks when a racket has no copies left, so the same index can mean another racket
        // later in one script.
        for (int k : picks) random.PushInt(k);
    }
};

TEST_F(GachaTest, APoolAtTheTopSkillLevelIsSoldOutAndTenCopiesLeftOfferOnlyTheSingleDraw) {
    MaxPool(Gacha(0));
    // Skill 0 with a top of 10 leaves room for ten copies, one fewer than an eleven draw needs.
    SetSkill(Gacha(1).racketIds[0], 0, 0);
    for (std::size_t i = 1; i < Gacha(1).racketIds.size(); ++i) SetSkill(Gacha(1).racketIds[i], 3, 10);
    Open();
    GachaNode& full = Banner(0);
    EXPECT_FALSE(Shown(full.gachaButton));
    EXPECT_FALSE(Shown(full.gachaButton11));
    EXPECT_FALSE(Shown(full.helpButton));
    EXPECT_TRUE(Shown(full.soldOut));
    EXPECT_TRUE(Shown(full.soldOut11));
    EXPECT_FALSE(full.GetGachaPlay());
    EXPECT_FALSE(full.GetElevenGachaPlay());

    GachaNode& ten = Banner(1);
    EXPECT_TRUE(Shown(ten.gachaButton));
    EXPECT_TRUE(Shown(ten.helpButton));
    EXPECT_FALSE(Shown(ten.soldOut));
    EXPECT_FALSE(Shown(ten.gachaButton11));
    EXPECT_TRUE(Shown(ten.soldOut11));
    EXPECT_EQ(Text(ten.useDiamondText), "1000");
    // Only the racket with room left can be drawn; those at skill 10 drop out of the list.
    EXPECT_EQ(ten.getRacketIds, std::vector<int>{Gacha(1).racketIds[0]});
}

TEST_F(GachaTest, ElevenCopiesLeftOfferTheElevenDrawAtTenTimesThePrice) {
    const GachaMst& row = Gacha(1);
    MaxPool(row);
    SetSkill(row.racketIds[0], 0, 0);
    // The room adds up over the pool: 10 - 0 copies of the first racket and 10 - 9 of the second
    // make exactly eleven.
    SetSkill(row.racketIds[1], 2, 9);
    Open();
    EXPECT_TRUE(Banner(1).GetElevenGachaPlay());
    EXPECT_TRUE(Shown(Banner(1).gachaButton11));
    // Eleven draws cost ten single prices: 10 x 1000.
    EXPECT_EQ(Text(Banner(1).useDiamondText11), "10000");
}

TEST_F(GachaTest, AnElevenDrawFromTwoUnownedRacketsStopsEachAtTheTopSkillLevel) {
    const GachaMst& row = Gacha(1);
    MaxPool(row);
    const int a = row.racketIds[0];
    const int b = row.racketIds[1];
    SaveData::SetRacketLevel(a, 0);
    SaveData::SetRacketSkillLevel(a, 0);
    SaveData::SetRacketLevel(b, 0);
    SaveData::SetRacketSkillLevel(b, 0);
    SaveData::SetDiamond(10000);
    Open();
    ASSERT_TRUE(Banner(1).GetElevenGachaPlay());
    // b four times, then a every time: a is left alone once it has had ten copies.
    Script({1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0});
    // The second argument is the banner's index; the last one chooses the eleven draw over the
    // single draw.
    gacha->GachaConfirmOpen(row, 1, true);
    gacha->GachaStart();
    // The first copy gives an unowned racket level 1 and skill 1. The three further copies raise
    // only the skill, hence level 1 and skill 4.
    EXPECT_EQ(SaveData::GetRacketLevel(b), 1);
    EXPECT_EQ(SaveData::GetRacketSkillLevel(b), 4);
    EXPECT_EQ(SaveData::GetRacketLevel(a), 1);
    EXPECT_EQ(SaveData::GetRacketSkillLevel(a), 7);
    EXPECT_EQ(SaveData::Diamond(), 0);
    EXPECT_EQ(SaveData::DailyUseDiamond(), 10000);
    // The counters go up by the number of rackets drawn, not by one for each purchase.
    EXPECT_EQ(SaveData::GetGachaEachCount(row.id), 11);
    EXPECT_EQ(SaveData::GachaAllCount(), 11);
    EXPECT_EQ(SaveData::DailyGachaCount(), 11);
    // All eleven grants, the payment and the counters share a single flush.
    EXPECT_EQ(Saves(), 1);
    // The extra text of the report: each drawn id with its final skill level, in draw order.
    const std::string bText = std::to_string(b) + "_4";
    const std::string aText = std::to_string(a) + "_7";
    std::string expected;
    for (int i = 0; i < 11; ++i) expected += (i ? "," : "") + (i < 4 ? bText : aText);
    // Only ids are passed in, so the skill levels come from the save and the text is right only
    // once the draws are stored. All copies of one racket therefore show the same final level.
    EXPECT_EQ(GachaManager::ElevenDrawText(std::vector<int>{b, b, b, b, a, a, a, a, a, a, a}), expected);
    EXPECT_TRUE(gacha->elevenGachaPlayAnimation->GetGameObject().ActiveSelf());
    // No diamonds are left, so another draw cannot be offered.
    EXPECT_FALSE(gacha->elevenGachaPlayAnimation->oneMorePlayButton->GetGameObject().ActiveSelf());
}

TEST_F(GachaTest, NoRacketEverPassesTheTopSkillLevelInAnyElevenDraw) {
    const GachaMst& row = Gacha(1);
    for (int round = 0; round < 20; ++round) {
        // Each round starts on a restarted host, so the application root has to be built again
        // before the shop opens.
        RestartHost();
        root = MainScene::Build();
        MaxPool(row);
        const int a = row.racketIds[0];
        const int b = row.racketIds[1];
        SetSkill(a, 0, 0);
        SetSkill(b, 0, 0);
        SaveData::SetDiamond(10000);
        Open();
        // No picks are scripted here, so the result may differ from round to round. The two
        // rackets have room for twenty copies, so eleven draws cannot run out.
        gacha->GachaConfirmOpen(row, 1, true);
        gacha->GachaStart();
        const int sa = SaveData::GetRacketSkillLevel(a);
        const int sb = SaveData::GetRacketSkillLevel(b);
        // With eleven copies in total and at most ten for each racket, a draw that ignored the cap
        // could show up as 11 and 0.
        EXPECT_EQ(sa + sb, 11) << "round " << round;
        EXPECT_LE(sa, 10);
        EXPECT_LE(sb, 10);
    }
}

TEST_F(GachaTest, ARacketAtSkillNineIsDrawnOnceButNeverTwice) {
    GachaMst row(99, {5, 6}, 100, "", "", "", "", "", "");
    SetSkill(5, 2, 9);
    SetSkill(6, 0, 0);
    // One copy still fits at skill 9, so racket 5 is a candidate while nothing has been drawn.
    EXPECT_EQ(GachaAction::Candidates(row, {}), (std::vector<int>{5, 6}));
    // The second argument lists ids already drawn in this purchase but not yet in the save. One
    // pending copy takes racket 5 from 9 to 10, so it drops out.
    EXPECT_EQ(GachaAction::Candidates(row, {5}), std::vector<int>{6});
    SetSkill(6, 1, 10);
    // With no candidate left the list is empty, and the caller must be ready for that before it
    // picks an index.
    EXPECT_TRUE(GachaAction::Candidates(row, {5}).empty());
}

TEST_F(GachaTest, DiamondsEqualToThePriceLeaveZeroAndNoOneMoreOffer) {
    const GachaMst& row = Gacha(0);
    // Exactly the price is enough: 1000 - 1000 leaves 0.
    SaveData::SetDiamond(row.useDiamond);
    Open();
    Script({0});
    gacha->GachaConfirmOpen(row, 0, false);
    EXPECT_EQ(Text(gacha->confirmUseDiamondText), "1000");
    gacha->GachaStart();
    EXPECT_EQ(SaveData::Diamond(), 0);
    const int id = row.racketIds[0];
    EXPECT_EQ(SaveData::GetRacketLevel(id), 1);
    EXPECT_EQ(SaveData::GetRacketSkillLevel(id), 1);
    GachaPlayAnimation& result = *gacha->gachaPlayAnimation.Get();
    EXPECT_TRUE(result.GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(result.oneMorePlayButton->GetGameObject().ActiveSelf());
    // The buttons wait for the end of the reveal.
    EXPECT_FALSE(result.closeButton->Interactable());
    // The extra tenth of a second puts the check clearly past the end of the reveal.
    StepSeconds(GachaResultBase::RevealSeconds + 0.1);
    EXPECT_TRUE(result.closeButton->Interactable());
}

TEST_F(GachaTest, TheOneMoreOfferNeedsThePriceAgainAndReopensTheConfirmation) {
    const GachaMst& row = Gacha(0);
    // After the first draw 2000 - 1000 = 1000 is left, which just covers a second one.
    SaveData::SetDiamond(row.useDiamond * 2);
    Open();
    gacha->GachaConfirmOpen(row, 0, false);
    gacha->GachaStart();
    GachaPlayAnimation& result = *gacha->gachaPlayAnimation.Get();
    EXPECT_TRUE(result.oneMorePlayButton->GetGameObject().ActiveSelf());
    StepSeconds(2.0);
    gacha->GachaOneMorePlay();
    Step();
    EXPECT_TRUE(gacha->gachaConfirmDialog->ActiveSelf());
    // The reopened confirmation is again for a single draw, as the first purchase was.
    EXPECT_EQ(Text(gacha->confirmTurnCountText), "1回引く");
}

TEST_F(GachaTest, TooFewDiamondsOpenTheNotEnoughDialogAndStoreNothing) {
    const GachaMst& row = Gacha(0);
    // One diamond short of the eleven draw's 10000, though enough for several single draws.
    SaveData::SetDiamond(9999);
    Open();
    gacha->GachaConfirmOpen(row, 0, true);
    // The confirmation opens even when the diamonds do not suffice; the refusal is checked after
    // GachaStart.
    EXPECT_EQ(Text(gacha->confirmTurnCountText), "11回引く");
    gacha->GachaStart();
    EXPECT_TRUE(gacha->notEnoughDialog->ActiveSelf());
    EXPECT_EQ(Text(gacha->notEnoughText), "ダイヤが足りません");
    EXPECT_EQ(SaveData::Diamond(), 9999);
    EXPECT_EQ(SaveData::GachaAllCount(), 0);
    EXPECT_EQ(Saves(), 0);
}

TEST_F(GachaTest, AFailedLaterDrawSpendsNothing) {
    const GachaMst& row = Gacha(1);
    MaxPool(row);
    SetSkill(row.racketIds[0], 1, 5);  // five copies left: the sixth draw finds none
    SaveData::SetDiamond(20000);
    Open();
    // Called directly, because with only five copies left the banner would not offer the eleven
    // draw. The 20000 diamonds rule out the price as the cause of the failure.
    gacha->GachaConfirmOpen(row, 1, true);
    gacha->GachaStart();
    EXPECT_TRUE(log.ContainsError("ガチャ失敗"));
    EXPECT_EQ(SaveData::Diamond(), 20000);
    // The skill stays at 5, so even the draws that found a candidate are not stored. A purchase is
    // kept as a whole or not at all.
    EXPECT_EQ(SaveData::GetRacketSkillLevel(row.racketIds[0]), 5);
    EXPECT_EQ(SaveData::GachaAllCount(), 0);
    EXPECT_EQ(Saves(), 0);
}

TEST_F(GachaTest, TheChanceListShowsEachDrawableRacketsShareWithThreeDecimals) {
    const GachaMst& row = Gacha(1);
    MaxPool(row);
    for (int i = 0; i < 3; ++i) SetSkill(row.racketIds[static_cast<std::size_t>(i)], 1, 4);
    Open();
    Banner(1).GachaHelp();
    EXPECT_TRUE(gacha->gachaHelpDialog->ActiveSelf());
    int shown = 0;
    for (const auto& n : gacha->percentNodes) {
        // Rows are kept for reuse, so hidden ones may remain in the list and must not be counted.
        if (!n->GetGameObject().ActiveSelf()) continue;
        ++shown;
        // Three drawable rackets have equal shares: 100 / 3, cut to three decimals.
        EXPECT_EQ(Text(n->percentText), "33.333%");
        EXPECT_FALSE(Text(n->nameText).empty());
    }
    EXPECT_EQ(shown, 3);
    // A longer list later grows the rows; a shorter one hides the rest.
    gacha->GachaHelpCheck(Gacha(0).racketIds);
    EXPECT_EQ(gacha->percentNodes.size(), Gacha(0).racketIds.size());
    EXPECT_EQ(Text(gacha->percentNodes[0]->percentText), GachaManager::ChanceText(Gacha(0).racketIds.size()));
    gacha->GachaHelpCheck({row.racketIds[0]});
    EXPECT_EQ(Text(gacha->percentNodes[0]->percentText), "100.000%");
    // The surplus row still exists and is only inactive.
    EXPECT_FALSE(gacha->percentNodes[1]->GetGameObject().ActiveSelf());
}

TEST_F(GachaTest, ADrawThatTopsARacketMarksItsDailySaleItemSoldOut) {
    const GachaMst& row = Gacha(1);
    MaxPool(row);
    const int id = row.racketIds[0];
    // This is the one copy left in the whole pool, so the draw must pick it without a script.
    SetSkill(id, 1, 9);
    SaveData::SetDiamond(1000);
    // Four hours before the fixture's server clock and on the same day; the stored one-item lineup
    // is still in place after Open().
    SaveData::SetDailyUpdateTime("2026/05/10 08:00:00");
    SaveData::SetDailySaleLineup(DailyInfo::LineupText({DailyInfo(id, 2, 1, 0, 1500, 0)}));
    Open();
    ASSERT_EQ(daily->dailyInfoList.size(), 1u);
    EXPECT_EQ(daily->dailyInfoList[0].soldOut, 0);
    gacha->GachaConfirmOpen(row, 1, false);
    gacha->GachaStart();
    EXPECT_EQ(SaveData::GetRacketSkillLevel(id), 10);
    EXPECT_EQ(daily->dailyInfoList[0].soldOut, 1);
    EXPECT_TRUE(Shown(daily->dailySaleNodes[0]->soldOutObjes[0]));
    // The last number turns from 0 to 1, so the mark reaches the stored lineup as well as the list
    // and the node on screen.
    EXPECT_EQ(SaveData::DailySaleLineup(), std::to_string(id) + ":2:1:0:1500:1:");
    EXPECT_TRUE(Banner(1).soldOut->ActiveSelf());
}

// A level of 0 or below is reset to level 1, skill 1, whatever skill was stored. Otherwise the
// level stays and the skill rises by one, limited to 10: 9 becomes 10, and 12 is brought down to
// 10.
TEST_F(GachaTest, AGrantGivesANewRacketOrOneSkillLevelAndNeverPassesTheTop) {
    struct Case {
        int level, skill;
        int levelAfter, skillAfter;
        bool belowBefore;
    };
    const Case cases[] = {
        {0, 0, 1, 1, true},    // not owned: level 1, skill 1
        {-2, 7, 1, 1, true},   // a broken stored level counts as not owned
        {3, 5, 3, 6, true},
        {3, 9, 3, 10, true},
        {3, 10, 3, 10, false},  // at the top it stays there
        {3, 12, 3, 10, false},  // a stored level above the top is never drawn or sold
    };
    for (const Case& c : cases) {
        SetSkill(7, c.level, c.skill);
        // Must be asked before Give, which changes the stored skill: at 3/9 the answer is true
        // before the grant, but the racket is at the top after it.
        EXPECT_EQ(RacketGrant::BelowMax(7), c.belowBefore) << c.level << "/" << c.skill;
        RacketGrant::Give(7);
        EXPECT_EQ(SaveData::GetRacketLevel(7), c.levelAfter) << c.level << "/" << c.skill;
        EXPECT_EQ(SaveData::GetRacketSkillLevel(7), c.skillAfter) << c.level << "/" << c.skill;
    }
}

}  // namespace
