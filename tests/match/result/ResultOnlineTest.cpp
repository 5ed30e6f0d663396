// The online result sequence, driven by recorded online records: the rate count-up, the grade
// change, the league change and the buttons that always come back.
#include <string>
#include <vector>

#include "data/ModelInfomation.h"
#include "data/SaveData.h"
#include "support/HostTestFixture.h"
#include "match/result/ResultTestStand.h"

namespace {

// Besides naming the outcome, these values index the panels: resultScores[1] and playerText[1]
// belong to a loss.
constexpr int kWin = 0;
constexpr int kLose = 1;

// Varies just the rates and grades; the names, the win counts of 10 and 11 and the opponent are
// fixed, so a test states nothing but the change it is about.
ResultOnlineData Recorded(int oldRate, int newRate, int oldGrade, int newGrade) {
    ResultOnlineData data;
    data.old = {"Aoi", oldRate, oldGrade, 10};
    data.now = {"Aoi", newRate, newGrade, 11};
    data.enemy = {"Rival", 700, 2, 40};
    return data;
}

class ResultOnlineTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        Step();
        // The icons are in place before a result is played, since the grade and league tests read
        // these names back from the images. Grade 2 shows "grade2", counted from zero, while the
        // league names start at 1.
        auto* catalogue = platform::GameObject::Create("ModelInfomation")->AddComponent<ModelInfomation>();
        catalogue->SetGradeIcons({"grade0", "grade1", "grade2", "grade3", "grade4"});
        catalogue->SetLeagueIcons({"league1", "league2", "league3"});
        stand = std::make_unique<ResultStand>();
        Step();
    }
    // The stand goes before the base fixture takes the host down.
    void TearDown() override {
        stand.reset();
        HostTestFixture::TearDown();
    }
    Result& result() { return *stand->result; }
    // The records must be on the match before ResultPointSet, which starts the sequence; the last
    // argument marks the match as online.
    void Play(const ResultOnlineData& data, int win = kWin) {
        stand->match.online = data;
        result().ResultPointSet(win, 3, 0, true);
    }
    bool ButtonsShown() { return ResultStand::Shown(result().buttonParent); }

    std::unique_ptr<ResultStand> stand;
};

// Checked straight after the call, without a frame in between: the rate panel has not opened yet
// and the buttons wait for the sequence to end.
TEST_F(ResultOnlineTest, TheOnlineDialogHidesTheOfflineLinesAndHoldsTheButtons) {
    SaveData::SetCoin(500);
    Play(Recorded(500, 520, 1, 1));
    EXPECT_TRUE(ResultStand::Shown(result().onlineParent));
    EXPECT_TRUE(ResultStand::Shown(result().resultDialog));
    EXPECT_FALSE(ResultStand::Shown(result().getCoinParent));
    EXPECT_FALSE(ResultStand::Shown(result().pointParent));
    for (const auto& footer : result().offlineFooters) EXPECT_FALSE(ResultStand::Shown(footer));
    EXPECT_FALSE(ButtonsShown());
    EXPECT_FALSE(ResultStand::Shown(result().rateUpAnimator));
    EXPECT_FALSE(ResultStand::Shown(result().ratePerfectBonus));
    EXPECT_EQ(SaveData::Coin(), 500) << "online matches pay no coins here";
}

// The panel opens between 4.1 and 4.2 s. With the bonus the plus line starts at "+0", whereas the
// plain changes in the tests below show their whole difference at once, as in "-20" and "+50".
TEST_F(ResultOnlineTest, ARiseOfExactlyOneHundredCountsUpWithThePerfectBonus) {
    Play(Recorded(500, 600, 2, 2));
    StepSeconds(4.1);
    EXPECT_FALSE(ResultStand::Shown(result().rateUpAnimator));
    StepSeconds(0.1);
    EXPECT_TRUE(ResultStand::Shown(result().rateUpAnimator));
    EXPECT_EQ(result().rateUpText->Text(), "500");
    EXPECT_EQ(result().rateUpPlusText->Text(), "+0");
    EXPECT_TRUE(ResultStand::Shown(result().ratePerfectBonus));

    // The animation, the pause, then one value a frame.
    StepSeconds(ResultStand::kAnimationSeconds + Result::kRateCountPause + 0.05);
    // Read from the text instead of being fixed, because the extra 0.05 s makes the exact frame
    // unimportant. The ten frames after it must add exactly ten.
    const int early = std::stoi(result().rateUpText->Text());
    EXPECT_GT(early, 500);
    Step(10);
    EXPECT_EQ(std::stoi(result().rateUpText->Text()), early + 10);
    EXPECT_FALSE(ButtonsShown());
    StepSeconds(2.0);
    EXPECT_EQ(result().rateUpText->Text(), "600");
    EXPECT_TRUE(ButtonsShown()) << "same grade and league: the buttons end the sequence";
    EXPECT_FALSE(ResultStand::Shown(result().leagueUpAnimator));
}

// From 1010 to 990 the rate drops from league 3 to league 2 while the grade stays at 3, so the
// league change is the only thing to follow the count.
TEST_F(ResultOnlineTest, AFallCountsDownAndDropsALeague) {
    Play(Recorded(1010, 990, 3, 3));
    StepSeconds(4.2);
    EXPECT_TRUE(ResultStand::Shown(result().rateDownAnimator));
    EXPECT_FALSE(ResultStand::Shown(result().rateUpAnimator));
    EXPECT_EQ(result().rateDownText->Text(), "1010");
    EXPECT_EQ(result().rateDownPlusText->Text(), "-20");
    EXPECT_FALSE(ResultStand::Shown(result().ratePerfectBonus));
    // Room for the animation, a pause on either side of the count and the count itself: 20 values
    // at one a frame take about 0.33 s of the 0.5.
    StepSeconds(ResultStand::kAnimationSeconds + 2 * Result::kRateCountPause + 0.5);
    EXPECT_EQ(result().rateDownText->Text(), "990");
    EXPECT_TRUE(ResultStand::Shown(result().leagueDownAnimator));
    EXPECT_EQ(result().leagueDownBeforeImage->Sprite(), "league3");
    EXPECT_EQ(result().leagueDownAfterImage->Sprite(), "league2");
    EXPECT_FALSE(ButtonsShown());
    StepSeconds(ResultStand::kAnimationSeconds + 0.1);
    EXPECT_FALSE(ResultStand::Shown(result().leagueDownAnimator));
    EXPECT_TRUE(ButtonsShown());
}

// With no rate to count there is no four-second wait: the grade panel is up as soon as the call
// returns, and the buttons follow once its animation ends.
TEST_F(ResultOnlineTest, EqualRatesGoStraightToTheGradeChange) {
    Play(Recorded(700, 700, 2, 3));
    EXPECT_TRUE(ResultStand::Shown(result().gradeChangeAnimator));
    EXPECT_EQ(result().gradeChangeBeforeImage->Sprite(), "grade2");
    EXPECT_EQ(result().gradeChangeAfterImage->Sprite(), "grade3");
    EXPECT_FALSE(ButtonsShown());
    StepSeconds(ResultStand::kAnimationSeconds + 0.1);
    EXPECT_FALSE(ResultStand::Shown(result().gradeChangeAnimator));
    EXPECT_TRUE(ButtonsShown());
}

// No frame is stepped, so the buttons have to come from the call itself.
TEST_F(ResultOnlineTest, NothingChangedShowsTheButtonsAtOnce) {
    Play(Recorded(700, 700, 2, 2), kLose);
    EXPECT_TRUE(ButtonsShown());
}

// The debug switch is pressed before the match is played. Records without a change would show the
// buttons at once, so the count from 480 to 530 and the grades 3 to 4 can only come from the fixed
// figures.
TEST_F(ResultOnlineTest, TheEffectTestPlaysFixedFiguresOnCopiesOnly) {
    result().DebugEffectOnButton();
    const ResultOnlineData recorded = Recorded(700, 700, 1, 1);
    Play(recorded);
    StepSeconds(4.2);
    EXPECT_EQ(result().rateUpText->Text(), "480");
    EXPECT_EQ(result().rateUpPlusText->Text(), "+50");
    StepSeconds(3.0);
    EXPECT_EQ(result().rateUpText->Text(), "530");
    EXPECT_EQ(result().gradeChangeBeforeImage->Sprite(), "grade3");
    EXPECT_EQ(result().gradeChangeAfterImage->Sprite(), "grade4");
    EXPECT_TRUE(ButtonsShown());
    // Read again from the match after the sequence, to show that the effect did not write its
    // figures back.
    const ResultOnlineData after = *stand->match.OnlineData();
    EXPECT_EQ(after.old.rate, 700) << "the online records keep the server's figures";
    EXPECT_EQ(after.now.grade, 1);
    EXPECT_EQ(after.now.count_win, 11);
}

// Skips Play, so the match has no records. The error is logged and the buttons still appear;
// without them the player would be stuck in the dialog.
TEST_F(ResultOnlineTest, MissingOnlineRecordsStillLetThePlayerLeave) {
    result().ResultPointSet(kWin, 3, 0, true);
    EXPECT_TRUE(log.ContainsError("Result Error: "));
    EXPECT_TRUE(ButtonsShown());
}

// ResultPointSet alone does not finish the dialog; ResultSet opens the panel of the outcome. Index
// 1 is the loss, and the win panel's name must stay empty.
TEST_F(ResultOnlineTest, OpeningWritesBothNamesIntoTheOutcomesPanel) {
    SaveData::SetUserName("Aoi");
    Play(Recorded(700, 700, 2, 2), kLose);
    result().ResultSet(kLose, 3, 3, {});
    EXPECT_TRUE(ResultStand::Shown(result().resultScores[1]));
    EXPECT_EQ(result().playerText[1]->Text(), "Aoi");
    EXPECT_EQ(result().enemyText[1]->Text(), "Rival");
    EXPECT_EQ(result().enemyText[0]->Text(), "");
}

}  // namespace
