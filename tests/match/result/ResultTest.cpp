// The result dialog of an offline match: the coin payout, the ranking-point line, medals, the
// footers, the reward-video boost and the score table.
#include <string>
#include <vector>

#include "data/MstData.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "data/SoundManager.h"
#include "server/RequestRunner.h"
#include "support/HostTestFixture.h"
#include "match/result/ResultTestStand.h"

namespace {

// The same values index the score panels, so resultScores[0] is the one for a win.
constexpr int kWin = 0;
constexpr int kLose = 1;
// Match length 5: 15 points, one game, silver up to 6 opponent points, gold up to 2.
constexpr int kFifteenPointLength = 4;

class ResultTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        Step();
        stand = std::make_unique<ResultStand>();
        // The medal tests depend on this setting, because it fixes how many opponent points still
        // earn gold or silver.
        SaveData::SetFreeLastSelectGameTime(kFifteenPointLength);
        Step();
    }
    void TearDown() override {
        stand.reset();
        HostTestFixture::TearDown();
    }
    // The boost offer always passes its chance.
    void OfferAlways() { ServerSave::SetResultBoostParcentReward(100); }

    std::unique_ptr<ResultStand> stand;
};

// In a free battle the pay is points times the rate per point, doubled, whether won or lost. CPU
// 40 gives 8 + 6 = 14, so 12 points pay 12 * 14 * 2 = 336 and 15 points pay 420. A board stage
// ignores the points: a win pays its reward doubled, a loss nothing.
TEST_F(ResultTest, TheCoinTablePaysIntoTheStoredWallet) {
    struct Case {
        const char* name;
        bool board;
        int win;
        int playerPoints;
        int cpuId;
        int coins;
    };
    const BoardMst& stage = MstData::GetBoardMstFromId(1);
    const std::vector<Case> cases = {
        {"loss with 12 points against CPU 40", false, kLose, 12, 40, 12 * (8 + 6) * 2},
        {"win with 15 points against CPU 40", false, kWin, 15, 40, 420},
        {"weakest CPU", false, kWin, 21, 1, 21 * 8 * 2},
        {"strongest CPU", false, kLose, 5, 100, 5 * (8 + 15) * 2},
        {"won board stage", true, kWin, 3, 40, stage.rewardVolume * 2},
        {"lost board stage", true, kLose, 30, 40, 0},
        {"no points", false, kLose, 0, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wiped before the new stand is built, so that a case starts again from 1000 coins and
        // empty counters. Otherwise the daily and overall totals would add up from case to case.
        store.DeleteAll();
        stand = std::make_unique<ResultStand>();
        stand->match.board = c.board;
        stand->match.freeBattle = !c.board;
        stand->SetPlayer1Points(c.playerPoints);
        // Taken after the set-up, so a higher count later means that the payout itself was saved.
        const int savesBefore = store.SaveCount();

        stand->result->ResultPointSet(c.win, c.cpuId, 0, false);

        EXPECT_EQ(stand->result->getCoin, c.coins);
        // No application root runs here: the wallet is paid all the same, and written out.
        EXPECT_EQ(SaveData::Coin(), 1000 + c.coins);
        EXPECT_EQ(SaveData::DailyGetCoin(), c.coins);
        EXPECT_EQ(SaveData::GetCoinAllCount(), c.coins);
        EXPECT_EQ(ResultStand::Shown(stand->result->getCoinParent), c.coins > 0);
        EXPECT_EQ(ResultStand::Shown(stand->result->coinBonusIcon), c.coins > 0);
        if (c.coins > 0) {
            EXPECT_EQ(stand->result->getCoinText->Text(), std::to_string(c.coins));
            EXPECT_EQ(stand->result->newHaveCoin->Text(), std::to_string(1000 + c.coins));
            EXPECT_GT(store.SaveCount(), savesBefore);
            EXPECT_FALSE(store.HasUnsavedChanges());
        }
    }
}

// 15 points against CPU 40 are worth 420. The second call must leave 1420, not 1840, and say so in
// the log.
TEST_F(ResultTest, AMatchIsPaidOnlyOnce) {
    stand->SetPlayer1Points(15);
    stand->result->ResultPointSet(kWin, 40, 0, false);
    stand->result->ResultPointSet(kWin, 40, 0, false);
    EXPECT_EQ(SaveData::Coin(), 1420);
    EXPECT_TRUE(log.ContainsError("already been paid"));
}

// The product is taken before the integer division, so the rate rises in small steps: id 6 gives
// 18 / 20 = 0 and a rate of 8, id 7 gives 21 / 20 = 1 and a rate of 9.
TEST_F(ResultTest, CoinsPerPointFollowTheCpuIdInSteps) {
    for (const CpuMst& cpu : MstData::CpuMsts())
        EXPECT_EQ(Result::FreeBattleCoinPerPoint(cpu.id), 8 + 3 * cpu.id / 20) << "CPU " << cpu.id;
}

// The wallet is 647 below the largest 32-bit value, and the match is worth 21 * (8 + 15) * 2 =
// 966. A plain addition would overflow; the balance has to stop at the top and the text has to
// show that balance.
TEST_F(ResultTest, AFullWalletStaysAtItsTopAndShowsWhatItHolds) {
    SaveData::SetCoin(2147483000);
    stand->SetPlayer1Points(21);
    stand->result->ResultPointSet(kWin, 100, 0, false);
    EXPECT_EQ(SaveData::Coin(), 2147483647);
    EXPECT_EQ(stand->result->newHaveCoin->Text(), "2147483647");
}

// One case where the line shows, then three that each break a single condition: no points,
// rankings off, a loss.
TEST_F(ResultTest, TheRankingLineShowsOnlyForAWinWithPointsAndRankingsOn) {
    struct Case {
        int win;
        int points;
        int rankingActive;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{kWin, 120, 1, true},
                                           {kWin, 0, 1, false},
                                           {kWin, 120, 0, false},
                                           {kLose, 120, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "win " << c.win << " points " << c.points << " active " << c.rankingActive);
        stand = std::make_unique<ResultStand>();
        // Set before the result is worked out, since both the dialog and RankingPointActive depend
        // on it.
        ServerSave::SetRankingActive(c.rankingActive);
        stand->result->ResultPointSet(c.win, 10, c.points, false);
        EXPECT_EQ(ResultStand::Shown(stand->result->pointParent), c.shown);
        EXPECT_EQ(Result::RankingPointActive(c.win, c.points), c.shown) << "the match posts on the same test";
        if (c.shown) {
            EXPECT_EQ(stand->result->pointText->Text(), "120pt");
        }
    }
}

// Medals are stored as numbers: 1 bronze, 2 silver, 3 gold. With this match length up to 2
// opponent points earn gold and up to 6 silver. getMedal is true just when the medal won beats the
// stored one, and such a medal must be written out at once.
TEST_F(ResultTest, AWonFreeBattleAwardsTheMedalOfTheOpponentsPointsAndNeverLowersIt) {
    struct Case {
        int stored;
        int opponentPoints;
        int expectedStored;
        bool newMedal;
    };
    const int cpu = 7;
    for (const Case& c : std::vector<Case>{{0, 2, 3, true},     // at the gold limit
                                           {0, 3, 2, true},     // one point more: silver
                                           {0, 6, 2, true},     // at the silver limit
                                           {0, 7, 1, true},     // bronze
                                           {1, 5, 2, true},     // silver over bronze
                                           {3, 0, 3, false},    // gold stays gold
                                           {2, 7, 2, false},    // a bronze never lowers a silver
                                           {5, 0, 5, false}}) { // a damaged value above gold is left alone
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << " opponent " << c.opponentPoints);
        stand = std::make_unique<ResultStand>();
        SaveData::SetFreeBattleMedal(cpu, c.stored);
        stand->SetPlayer2Points(c.opponentPoints);
        stand->result->ResultPointSet(kWin, cpu, 0, false);
        EXPECT_EQ(SaveData::GetFreeBattleMedal(cpu), c.expectedStored);
        EXPECT_EQ(stand->result->getMedal, c.newMedal);
        if (c.newMedal) {
            EXPECT_FALSE(store.HasUnsavedChanges());
        }
    }
}

// Zero opponent points would be gold in a won free battle, so in the first half nothing but the
// loss prevents the medal. The second half wins, but on a board stage.
TEST_F(ResultTest, LossesAndBoardWinsAwardNoMedal) {
    stand->SetPlayer2Points(0);
    stand->result->ResultPointSet(kLose, 7, 0, false);
    EXPECT_FALSE(stand->result->getMedal);
    stand = std::make_unique<ResultStand>();
    stand->match.freeBattle = false;
    stand->match.board = true;
    stand->result->ResultPointSet(kWin, 7, 0, false);
    EXPECT_FALSE(stand->result->getMedal);
    EXPECT_EQ(SaveData::GetFreeBattleMedal(7), 0);
}

// The pictures run bronze, silver, gold. From a stored bronze, 5 opponent points earn silver and
// light that picture alone; from nothing, 0 points earn gold and light all three, since the lower
// medals are new as well.
TEST_F(ResultTest, TheMedalDialogOpensTwoSecondsAfterTheResultWithTheNewMedalsOnly) {
    struct Case {
        int stored;
        int opponentPoints;
        std::vector<bool> pictures;
    };
    for (const Case& c : std::vector<Case>{{1, 5, {false, true, false}}, {0, 0, {true, true, true}}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        stand = std::make_unique<ResultStand>();
        Step();
        SaveData::SetFreeBattleMedal(3, c.stored);
        stand->SetPlayer2Points(c.opponentPoints);
        // Must come before ResultSet: this call decides on the medal, and the next one opens the
        // result and starts the wait for the dialog.
        stand->result->ResultPointSet(kWin, 3, 0, false);
        stand->result->ResultSet(kWin, 1, 3, {});
        EXPECT_TRUE(ResultStand::Shown(stand->result->tapFilter));
        // 1.9 s and then 2.1 s lie on either side of the two-second delay. Until it is over the
        // tap filter stays up.
        StepSeconds(1.9);
        EXPECT_FALSE(ResultStand::Shown(stand->result->medalDialog));
        StepSeconds(0.2);
        EXPECT_FALSE(ResultStand::Shown(stand->result->tapFilter));
        EXPECT_TRUE(ResultStand::Shown(stand->result->medalDialog));
        for (std::size_t i = 0; i < c.pictures.size(); ++i)
            EXPECT_EQ(ResultStand::Shown(stand->medal->medals[i]), c.pictures[i]) << "picture " << i;
    }
}

// A perfect win cannot improve on a stored gold. Three seconds go well past the delay, so a late
// dialog would be caught too.
TEST_F(ResultTest, AStoredGoldOpensNoMedalDialog) {
    SaveData::SetFreeBattleMedal(3, 3);
    stand->SetPlayer2Points(0);
    stand->result->ResultPointSet(kWin, 3, 0, false);
    stand->result->ResultSet(kWin, 1, 3, {});
    StepSeconds(3.0);
    EXPECT_FALSE(ResultStand::Shown(stand->result->tapFilter));
    EXPECT_FALSE(ResultStand::Shown(stand->result->medalDialog));
}

// Covers a free win, both board outcomes and a free loss. On a board stage the outcome makes no
// difference: the board footer shows and the next-level button does not.
TEST_F(ResultTest, FootersFollowTheModeAndTheOutcome) {
    stand->result->ResultPointSet(kWin, 3, 0, false);
    EXPECT_TRUE(ResultStand::Shown(stand->result->freeBattleFooter));
    EXPECT_FALSE(ResultStand::Shown(stand->result->battleBoardFooter));

    for (int win : {kWin, kLose}) {
        // A fresh stand, because footers switched by one result would otherwise still be set for
        // the next.
        stand = std::make_unique<ResultStand>();
        stand->match.freeBattle = false;
        stand->match.board = true;
        stand->result->ResultPointSet(win, 3, 0, false);
        EXPECT_FALSE(ResultStand::Shown(stand->result->nextLevelButton));
        EXPECT_FALSE(ResultStand::Shown(stand->result->freeBattleFooter));
        EXPECT_TRUE(ResultStand::Shown(stand->result->battleBoardFooter));
    }

    stand = std::make_unique<ResultStand>();
    stand->result->ResultPointSet(kLose, 3, 0, false);
    EXPECT_FALSE(ResultStand::Shown(stand->result->freeBattleFooter)) << "left as the scene set it";
    EXPECT_TRUE(ResultStand::Shown(stand->result->nextLevelButton));
}

TEST_F(ResultTest, ThereIsNoNextLevelAfterTheStrongestCpu) {
    // Taken from the end of the CPU table, so the test still finds the strongest one if the table
    // grows. The CPU just before it must keep the button.
    const int last = MstData::CpuMsts().back().id;
    for (int cpu : {last - 1, last}) {
        stand = std::make_unique<ResultStand>();
        stand->result->ResultPointSet(kWin, cpu, 0, false);
        stand->result->ResultSet(kWin, 1, cpu, {});
        EXPECT_EQ(ResultStand::Shown(stand->result->nextLevelButton), cpu != last) << "CPU " << cpu;
    }
}

TEST_F(ResultTest, OpeningFillsTheOutcomesScoreTableAndRunsTheEndAction) {
    // Three games with the flags true, false, true, which gives the game count of 2 to 1 read
    // below.
    stand->SetScores({21, 18, 21}, {15, 21, 19}, {true, false, true});
    int endActions = 0;
    stand->result->ResultPointSet(kWin, 3, 0, false);
    // The second argument asks for two games, so rows 0 and 1 show and row 2 is hidden although a
    // third score exists. The end action has to run once, within this call.
    stand->result->ResultSet(kWin, 2, 3, [&] { ++endActions; });

    EXPECT_EQ(endActions, 1);
    EXPECT_TRUE(ResultStand::Shown(stand->result->resultDialog));
    ResultScore* won = stand->result->resultScores[0].Get();
    EXPECT_TRUE(ResultStand::Shown(stand->result->resultScores[0]));
    EXPECT_FALSE(ResultStand::Shown(stand->result->resultScores[1]));
    EXPECT_EQ(won->player1ScoreTexts[1]->Text(), "18");
    EXPECT_EQ(won->player2ScoreTexts[1]->Text(), "21");
    EXPECT_EQ(won->player1GameCountText->Text(), "2");
    EXPECT_EQ(won->player2GameCountText->Text(), "1");
    EXPECT_TRUE(ResultStand::Shown(won->scores[1]));
    EXPECT_FLOAT_EQ(won->scores[1]->Alpha(), 1.0f);
    EXPECT_FALSE(ResultStand::Shown(won->scores[2])) << "a row beyond the match's games is hidden";
    // A hidden row also has its alpha at 0, so both ways of hiding it are checked.
    EXPECT_FLOAT_EQ(won->scores[2]->Alpha(), 0.0f);
    EXPECT_EQ(stand->result->playerText[0]->Text(), "") << "names are for online matches";
}

// Calls the panel directly with three rows but one score on one side and none on the other.
// Missing entries must come out as "0" instead of being read past the end of the list, and the
// rows still show.
TEST_F(ResultTest, ScoreListsShorterThanTheMatchReadAsZero) {
    ResultScore* panel = stand->result->resultScores[1].Get();
    panel->ScoreSet({5}, {}, 0, 1, 3);
    EXPECT_EQ(panel->player1ScoreTexts[0]->Text(), "5");
    EXPECT_EQ(panel->player2ScoreTexts[0]->Text(), "0");
    EXPECT_EQ(panel->player1ScoreTexts[2]->Text(), "0");
    EXPECT_TRUE(ResultStand::Shown(panel->scores[2]));
}

// The first case meets all the conditions, with 9 of 10 boosts used; the others each fail one of
// them. Chances of 100 and 0 take the luck out of the draw.
TEST_F(ResultTest, TheBoostIsOfferedOnlyWithCoinsBoostsLeftAndALuckyDraw) {
    struct Case {
        const char* name;
        int playerPoints;
        int todayCount;
        int chance;
        bool offered;
    };
    for (const Case& c : std::vector<Case>{{"offered", 10, 9, 100, true},
                                           {"today's boosts used up", 10, 10, 100, false},
                                           {"no coins", 0, 0, 100, false},
                                           {"the draw fails", 10, 0, 0, false}}) {
        SCOPED_TRACE(c.name);
        stand = std::make_unique<ResultStand>();
        // Set before ResultPointSet, which decides on the offer and sets the button and its icon.
        ServerSave::SetResultBoostTodayLimit(10);
        ServerSave::SetResultBoostTodayCount(c.todayCount);
        ServerSave::SetResultBoostParcentReward(c.chance);
        stand->SetPlayer1Points(c.playerPoints);
        stand->result->ResultPointSet(kLose, 3, 0, false);
        EXPECT_EQ(ResultStand::Shown(stand->result->rewardButton), c.offered);
        EXPECT_EQ(stand->result->rewardVideoIconImage->Sprite(), c.offered ? "video_icon" : "");
    }
}

// Follows one video through its callbacks: start mutes the sound, reward asks for the payment, the
// next frame pays it and close brings the sound back. The match pays 420, so the balance goes from
// 1420 to 1840 and the overall count reaches 840.
TEST_F(ResultTest, TheBoostPaysTheShownCoinsOnceMoreExactlyOnce) {
    OfferAlways();
    ServerSave::SetResultBoostTodayCount(2);
    stand->SetPlayer1Points(15);
    stand->result->ResultPointSet(kWin, 40, 0, false);
    ASSERT_EQ(SaveData::Coin(), 1420);
    stand->result->VideoShow();
    ASSERT_EQ(stand->match.rewardStarts, 1);

    stand->match.start();
    EXPECT_TRUE(SoundManager::Mute::Bgm());
    EXPECT_TRUE(SoundManager::Mute::Se());
    stand->match.reward();
    EXPECT_EQ(SaveData::Coin(), 1420) << "paid by the dialog's own frame step";
    // Counted just before the paying frame, so the one extra request found afterwards belongs to
    // that frame.
    const std::size_t requestsBefore = QM3::Mvc::Core::RequestRunner::Instance().Running();
    Step();

    EXPECT_EQ(SaveData::Coin(), 1840);
    EXPECT_EQ(SaveData::GetCoinAllCount(), 840);
    EXPECT_EQ(ServerSave::ResultBoostTodayCount(), 3);
    EXPECT_FALSE(store.HasUnsavedChanges()) << "the boost is written out at once";
    EXPECT_FALSE(ResultStand::Shown(stand->result->rewardButton));
    EXPECT_FALSE(ResultStand::Shown(stand->result->rewardHintDialog));
    EXPECT_TRUE(ResultStand::Shown(stand->result->rewardGetDialog));
    EXPECT_EQ(stand->result->rewardGetNumText->Text(), "420");
    EXPECT_EQ(stand->result->rewardIconImage->Sprite(), "coin_icon");
    EXPECT_EQ(QM3::Mvc::Core::RequestRunner::Instance().Running(), requestsBefore + 1) << "the video is reported";

    // The reward callback may come more than once. Neither these calls nor the frames after them
    // may pay or count again.
    stand->match.reward();
    stand->match.reward();
    Step(3);
    EXPECT_EQ(SaveData::Coin(), 1840);
    EXPECT_EQ(ServerSave::ResultBoostTodayCount(), 3);

    stand->match.close();
    EXPECT_FALSE(SoundManager::Mute::Bgm()) << "the settings' sound switches are back";
    EXPECT_FALSE(SoundManager::Mute::Se());
}

// The points are left as the stand sets them; they must be worth some coins, since without coins
// there is no offer. After a close without a reward the button stays and today's count is
// unchanged, so the player can try again.
TEST_F(ResultTest, AVideoClosedWithoutItsRewardPaysNothingAndKeepsTheOffer) {
    OfferAlways();
    stand->result->ResultPointSet(kWin, 40, 0, false);
    const int coins = SaveData::Coin();
    stand->result->VideoShow();
    stand->match.start();
    stand->match.close();
    // Payment happens in a frame step, so some frames must pass before an unchanged balance proves
    // anything.
    Step(3);
    EXPECT_EQ(SaveData::Coin(), coins);
    EXPECT_TRUE(ResultStand::Shown(stand->result->rewardButton));
    EXPECT_EQ(ServerSave::ResultBoostTodayCount(), 0);
}

// The callbacks are kept by a match that lives in the test itself, so they can still be called
// once the dialog's objects are destroyed.
TEST_F(ResultTest, ARewardArrivingAfterTheDialogIsGoneDoesNothing) {
    OfferAlways();
    ScriptedMatch match;
    // Swapped in before the result is set and the video shown, so that the callbacks are handed to
    // this match and not to the stand's own.
    stand->result->matchLink = &match;
    stand->result->ResultPointSet(kWin, 40, 0, false);
    stand->result->VideoShow();
    const int coins = SaveData::Coin();
    platform::Object::Destroy(stand->root);
    // One frame lets the destruction take effect before the late callbacks arrive.
    Step();
    match.reward();
    match.close();
    // Gives a payment left waiting a frame in which it would show up.
    Step();
    EXPECT_EQ(SaveData::Coin(), coins);
}

}  // namespace
