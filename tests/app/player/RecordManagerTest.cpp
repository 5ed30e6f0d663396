// The record screen: its number formats in each language, the offline record, the online
// record's sources in order, the league and grade lines and ranges, the reset and renaming.
#include <string>
#include <vector>

#include "PlayerPagesFixture.h"
#include "data/ModelInfomation.h"
#include "data/MstData.h"
#include "online/OnlineDto.h"
#include "online/OnlineManager.h"
#include "online/lobby/NameDialog.h"

namespace {

// Fills the saved data with known figures, opens the record page and compares its labels with the
// exact text expected. The offline half is worked out from the stored counters, while the online
// half is drawn from the online manager's summary or, failing that, from a static cached copy, and
// reads dashes when it has neither. Saved data, the current language and both online sources are
// shared state, so they are set before the page is opened. A later change shows only after a frame
// step or a direct redraw call.
class RecordManagerTest : public PlayerPagesFixture {
protected:
    // The ten offline counters: 3 matches, 2 wins, 10 rally shots over 3 rallies, 200 shots of
    // which 9 out, 50 cross and 1 smash, 7 serves of which 2 won the point.
    static void StoreOfflineRecord() {
        SaveData::SetPlayDataBattleCount(3);
        SaveData::SetPlayDataWinCount(2);
        SaveData::SetPlayDataRallyAverageCount(10);
        SaveData::SetPlayDataRallyCheckCount(3);
        SaveData::SetPlayDataHitCount(200);
        SaveData::SetPlayDataOutCount(9);
        SaveData::SetPlayDataCrossCount(50);
        SaveData::SetPlaydataSmashCount(1);
        SaveData::SetPlayDataServeCout(7);
        SaveData::SetPlayDataGetPointCoutIsServe(2);
    }
};

// Both formats keep at most two decimals, drop trailing zeros and cut instead of rounding. They
// are static, so no page is opened here.
TEST_F(RecordManagerTest, NumberFormatsCutToHundredthsInEveryLanguage) {
    struct Case {
        Language::LANGUAGE language;
        const char* unit;
    };
    for (const Case& c : {Case{Language::LANGUAGE::Japanese, "回"}, Case{Language::LANGUAGE::English, " count"},
                          Case{Language::LANGUAGE::Chinese, "次"}}) {
        SCOPED_TRACE(c.unit);
        Language::NowLanguage = c.language;
        EXPECT_EQ(RecordManager::GetCountSt(), c.unit);
        EXPECT_EQ(RecordManager::GetAverage(0, 0), std::string("0") + c.unit);
        // A zero divisor gives 0 even when the total is not zero, so a caller needs no check of
        // its own before dividing.
        EXPECT_EQ(RecordManager::GetAverage(5, 0), std::string("0") + c.unit);
        // 10 / 3 = 3.333... is cut to 3.33, and 21 / 2 loses its last zero to read 10.5, not
        // 10.50.
        EXPECT_EQ(RecordManager::GetAverage(10, 3), std::string("3.33") + c.unit);
        EXPECT_EQ(RecordManager::GetAverage(21, 2), std::string("10.5") + c.unit);
    }
    struct Percent {
        long long part, whole;
        const char* text;
    };
    // 2/3 and 1/7 tell cutting from rounding, which would give 66.67% and 14.29%. 1/100000 is
    // 0.001%, below the last kept digit, so it reads a plain 0%. The last pair needs 64-bit
    // arithmetic, because 2147483647 * 100 no longer fits in 32 bits.
    for (const Percent& p : std::vector<Percent>{{0, 0, "0%"},
                                                 {0, 7, "0%"},
                                                 {4, 0, "0%"},
                                                 {2, 3, "66.66%"},
                                                 {1, 3, "33.33%"},
                                                 {1, 2, "50%"},
                                                 {3, 3, "100%"},
                                                 {1, 7, "14.28%"},
                                                 {1, 1000, "0.1%"},
                                                 {1, 100000, "0%"},
                                                 {2147483647, 2147483647, "100%"}}) {
        EXPECT_EQ(RecordManager::GetPercent(p.part, p.whole), p.text) << p.part << "/" << p.whole;
    }
    // A language value outside the three above gives an empty unit instead of borrowing the unit
    // of another language.
    Language::NowLanguage = static_cast<Language::LANGUAGE>(7);
    EXPECT_EQ(RecordManager::GetCountSt(), "");
}

TEST_F(RecordManagerTest, TheOfflineRecordShowsEachFigure) {
    StoreOfflineRecord();
    // Levels 1 and 30 each add one to the racket count: it counts rackets with a stored level and
    // does not add the levels up.
    SaveData::SetRacketLevel(MstData::RacketMsts()[0].id, 1);
    SaveData::SetRacketLevel(MstData::RacketMsts()[4].id, 30);
    SaveData::SetFreeBattleMedal(MstData::CpuMsts()[0].id, 3);
    // 3725.9 seconds are 3600 + 2 * 60 + 5.9, and the fraction is dropped, giving 01:02:05.
    root->playTime = 3725.9;
    UseLanguage(Language::LANGUAGE::English);
    OpenRecord();
    EXPECT_EQ(Text(record->battleCountText), "3");
    EXPECT_EQ(Text(record->winCountText), "2");
    EXPECT_EQ(Text(record->winPercentText), "66.66%");
    EXPECT_EQ(Text(record->racketCountText), "2/" + std::to_string(MstData::RacketMsts().size()));
    // Three medals can be won from each opponent, so the total is three times the number of rows.
    EXPECT_EQ(Text(record->medalCountText), "3/" + std::to_string(MstData::CpuMsts().size() * 3));
    EXPECT_EQ(Text(record->rallyAverageText), "3.33 count");
    // Out, cross and smash are shares of the 200 shots: 9/200, 50/200 and 1/200. The serve figure
    // below is a share of the 7 serves instead, 2/7 = 28.571...%, cut to 28.57%.
    EXPECT_EQ(Text(record->outPercentText), "4.5%");
    EXPECT_EQ(Text(record->crossPercentText), "25%");
    EXPECT_EQ(Text(record->smashPercentText), "0.5%");
    EXPECT_EQ(Text(record->serviceGetPointPercentText), "28.57%");
    EXPECT_EQ(Text(record->playTimeText), "01:02:05");
    // The play time follows each frame.
    root->playTime = 3726.2;
    Step();
    EXPECT_EQ(Text(record->playTimeText), "01:02:06");
}

// No counter is written, so every divisor behind these labels is zero and the zero rule of the two
// formats has to hold on the page as well.
TEST_F(RecordManagerTest, NoMatchesPlayedReadsZeroEverywhere) {
    UseLanguage(Language::LANGUAGE::Japanese);
    OpenRecord();
    for (const auto* label : {&record->winPercentText, &record->outPercentText, &record->crossPercentText,
                              &record->smashPercentText, &record->serviceGetPointPercentText})
        EXPECT_EQ(Text(*label), "0%");
    EXPECT_EQ(Text(record->rallyAverageText), "0回");
}

TEST_F(RecordManagerTest, TheOnlineManagersSummaryComesFirstThenTheCacheWithoutAnyCall) {
    UseLanguage(Language::LANGUAGE::English);
    OnlineDto own;
    // The summary and the cache hold different figures, rate 150 against 900, so the text drawn
    // tells which source was used.
    own.count_all = 3;
    own.count_win = 2;
    own.rate = 150;
    OnlineManager::OnlineUserData = own;
    RecordManager::recordOnlineDataDto = QM::RecordOnlineDataDto(900, 50, 40);
    // The highest rate comes from the saved data, not from the summary's current rate.
    SaveData::SetOnlineMaxRate(220);
    OpenRecord();
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Text(record->onlineBattleCountText), "3 count");
    EXPECT_EQ(Text(record->onlineWinCountText), "2 count");
    EXPECT_EQ(Text(record->onlineWinPercentText), "66.66%");
    EXPECT_EQ(Text(record->nowOnlineRateText), "150");
    EXPECT_EQ(Text(record->maxOnlineRateText), "220");
    EXPECT_EQ(Text(record->rateText), "Rate 150");
    EXPECT_EQ(record->leagueIcon->Sprite(), "LeagueIcon_01");
    EXPECT_EQ(record->helpLeagueIcon->Sprite(), "LeagueIcon_01");
    EXPECT_EQ(record->rankIcon->Sprite(), "GradeIcon_01");
    // Both remainders count up to the first value of the next range: 500 - 150 = 350 rate, as this
    // league ends at 499, and 6 - 2 = 4 wins, as this grade ends at 5.
    EXPECT_EQ(Text(record->nextLeagueText), "350 more rate to the next league");
    EXPECT_EQ(Text(record->nextRankText), "4 more win(s) to the next grade");
    EXPECT_EQ(Text(record->helpRateRange), "100～499");
    EXPECT_EQ(Text(record->helpWinCountRange), "1～5");

    // Without the manager's summary the run's cached copy is drawn.
    OnlineManager::OnlineUserData.reset();
    // Emptying the summary does not change the labels by itself; this call picks the source again
    // and redraws the online part.
    record->OnlineDataSet();
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Text(record->onlineBattleCountText), "50 count");
    EXPECT_EQ(Text(record->nowOnlineRateText), "900");
    EXPECT_EQ(Text(record->helpWinCountRange), "36～75");
    // The rate's word follows the language like every other text of the page.
    UseLanguage(Language::LANGUAGE::Chinese);
    record->OnlineDataSet();
    EXPECT_EQ(Text(record->rateText), "等级分 900");
}

TEST_F(RecordManagerTest, TheTopLeagueAndASingleWinCountGrade) {
    UseLanguage(Language::LANGUAGE::Japanese);
    // A rate of 2600 lies in the last league, which starts at 2000 and has no upper end, so a
    // fixed text takes the place of the remaining rate.
    RecordManager::recordOnlineDataDto = QM::RecordOnlineDataDto(2600, 0, 0);
    OpenRecord();
    EXPECT_EQ(Text(record->nextLeagueText), Localization::GetText("244"));
    // Without this check the comparison above would also pass if the text were missing and both
    // sides were empty.
    EXPECT_FALSE(Localization::GetText("244").empty());
    EXPECT_EQ(Text(record->helpRateRange), "2000～");
    EXPECT_EQ(record->leagueIcon->Sprite(), "LeagueIcon_04");
    // Grade "F" holds 0 wins only.
    EXPECT_EQ(Text(record->helpWinCountRange), "0");
    EXPECT_EQ(Text(record->nextRankText), "次のグレードまであと1勝");
    EXPECT_EQ(Text(record->onlineWinPercentText), "0%");
    // The top grade.
    record->OnlineTextSet(4000, 3000, 10);
    EXPECT_EQ(Text(record->nextRankText), Localization::GetText("245"));
    EXPECT_EQ(Text(record->helpWinCountRange), "2861～");
}

TEST_F(RecordManagerTest, WithoutAnIdTheOnlineRecordReadsDashesAndTheOfflinePartStays) {
    // A counter that is not zero shows that the offline half is really drawn beside the dashes.
    SaveData::SetPlayDataBattleCount(4);
    OpenRecord();
    for (const auto* label : {&record->onlineBattleCountText, &record->onlineWinCountText, &record->onlineWinPercentText,
                              &record->nowOnlineRateText, &record->maxOnlineRateText, &record->onlineServiceGetPointPercentText,
                              &record->onlineReceiveGetPointPercentText, &record->onlineSmashPercentText,
                              &record->nextLeagueText, &record->nextRankText, &record->rateText})
        EXPECT_EQ(Text(*label), "---");
    EXPECT_EQ(Text(record->battleCountText), "4");
    EXPECT_FALSE(LoadingShown());
    // The dashes are only drawn: nothing is put in the cache, where a later opening would take it
    // for a real record.
    EXPECT_FALSE(RecordManager::recordOnlineDataDto.has_value());
}

TEST_F(RecordManagerTest, TheResetZeroesTheTenCountersFlushesAndKeepsTheRest) {
    StoreOfflineRecord();
    SaveData::SetOnlineMaxRate(300);
    SaveData::SetOnlinePlayDataHitCount(40);
    SaveData::SetFreeBattleMedal(MstData::CpuMsts()[0].id, 2);
    RecordManager::recordOnlineDataDto = QM::RecordOnlineDataDto(300, 10, 5);
    OpenRecord();
    record->ResetDialogOpen();
    // Taken after the dialog is opened, so that only saves made by the reset are counted. The ten
    // counters must go out in one save, not one each.
    const int saves = store.SaveCount();
    record->PlayDataReset();
    EXPECT_EQ(store.SaveCount(), saves + 1);
    for (int value : {SaveData::PlayDataBattleCount(), SaveData::PlayDataWinCount(), SaveData::PlayDataRallyAverageCount(),
                      SaveData::PlayDataRallyCheckCount(), SaveData::PlayDataHitCount(), SaveData::PlayDataOutCount(),
                      SaveData::PlayDataCrossCount(), SaveData::PlaydataSmashCount(), SaveData::PlayDataServeCout(),
                      SaveData::PlayDataGetPointCoutIsServe()})
        EXPECT_EQ(value, 0);
    // The highest rate, the online shot count and the medals lie outside the ten counters and must
    // survive the reset.
    EXPECT_EQ(SaveData::OnlineMaxRate(), 300);
    EXPECT_EQ(SaveData::OnlinePlayDataHitCount(), 40);
    EXPECT_EQ(SaveData::AllMedalCount(), 2);
    EXPECT_EQ(Text(record->battleCountText), "0");
    EXPECT_EQ(Text(record->winPercentText), "0%");
    // The cached online record survives too, so the page still shows its rate of 300 after the
    // redraw.
    EXPECT_EQ(Text(record->nowOnlineRateText), "300");
    // The dialog is given a second to finish closing before it is checked.
    StepSeconds(1.0);
    EXPECT_FALSE(Shown(record->resetDialog));
}

TEST_F(RecordManagerTest, RenamingOpensTheNameDialogAndShowsTheNewNameWhenItEnds) {
    SaveData::SetUserName("Old");
    OpenRecord();
    EXPECT_EQ(Text(record->userNameText), "Old");
    record->NameChangeActive();
    NameDialog* dialog = record->nameDialog.Get();
    ASSERT_NE(dialog, nullptr);
    // The dialog offers two callbacks, and the record page must set only the one for the end of a
    // rename.
    EXPECT_FALSE(dialog->firstNameSetSuccessAction);
    ASSERT_TRUE(dialog->nameChangeEndAction);
    // The test plays the dialog's part: the new name is stored first and the callback run after
    // it, because the page takes the name from the saved data at that moment.
    SaveData::SetUserName("New");
    dialog->nameChangeEndAction();
    EXPECT_EQ(Text(record->userNameText), "New");
}

// The cache is static and outlives the page, so without this reset the old season's figures would
// still be drawn.
TEST_F(RecordManagerTest, ASeasonChangeEmptiesTheCache) {
    RecordManager::recordOnlineDataDto = QM::RecordOnlineDataDto(300, 10, 5);
    RecordManager::ResetOnlineDataDto();
    EXPECT_FALSE(RecordManager::recordOnlineDataDto.has_value());
}

}  // namespace
