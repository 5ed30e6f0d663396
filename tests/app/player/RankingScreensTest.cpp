// The ranking screens without a server: the first-visit name prompt, the 101 rows, the
// player's own row, past seasons from the device date, the group word's checks and the
// season reward.
#include <memory>
#include <string>
#include <vector>

#include "PlayerPagesFixture.h"
#include "app/player/RankingPastNode.h"
#include "app/player/RateRewardDialog.h"
#include "data/MstData.h"
#include "data/TextFormat.h"
#include "online/OnlineDto.h"
#include "online/OnlineManager.h"
#include "online/lobby/NameDialog.h"
#include "platform/DateTime.h"
#include "server/RateRankingRewardJson.h"

namespace {

class RankingScreensTest : public PlayerPagesFixture {
protected:
    // A stored name keeps the first-visit prompt away, so the rows are built as the page opens.
    // Tests of the prompt clear the name again first.
    void SetUp() override {
        PlayerPagesFixture::SetUp();
        SaveData::SetUserName("Me");
    }
    // Makes rows in falling order of points: entry i has 5000 - i points, picture i % 16 and i *
    // 10 wins. The entry at playerAt is flagged as the player's; the default -1 matches no index,
    // so nobody is.
    static RankingJson2::RankingList Entries(int count, int playerAt = -1) {
        std::vector<std::shared_ptr<RankingDto2>> rows;
        for (int i = 0; i < count; ++i) rows.push_back(Row("P" + std::to_string(i), 5000 - i, i == playerAt, i % 16, i * 10));
        return rows;
    }
    RankingNode& Node(int i) { return *ranking->rankingNodeList[static_cast<std::size_t>(i)].Get(); }
    bool RowShown(int i) { return Node(i).GetGameObject().ActiveSelf(); }
    // Leaves out the last row, which is kept for the player. Writing the bound as i + 1 < size
    // also copes with an empty list, where size - 1 would wrap around.
    int RanksShown() {
        int shown = 0;
        for (std::size_t i = 0; i + 1 < ranking->rankingNodeList.size(); ++i) shown += RowShown(static_cast<int>(i)) ? 1 : 0;
        return shown;
    }
};

// With no name the page stops at the prompt and makes no rows. The dialog's success action does
// the rest of the opening: it builds 101 rows, still hidden because no list has come. The other
// action runs after a later rename and refreshes the name in the own row.
TEST_F(RankingScreensTest, AFirstVisitWithoutANameAsksForOneAndBuildsTheRowsOnceItIsSet) {
    SaveData::SetUserName("");
    OpenRanking();
    EXPECT_EQ(SaveData::RankingFirstCheck(), 1);
    NameDialog* dialog = ranking->nameDialog.Get();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->firstNameSetSuccessAction);
    ASSERT_TRUE(dialog->nameChangeEndAction);
    EXPECT_TRUE(ranking->rankingNodeList.empty());
    SaveData::SetUserName("Shuttle");
    dialog->firstNameSetSuccessAction();
    EXPECT_EQ(ranking->rankingNodeList.size(), 101u);
    EXPECT_EQ(RanksShown(), 0);
    // Without an id the own row shows the player with 0 points.
    ranking->RankingSet(std::nullopt, nullptr, 0);
    EXPECT_TRUE(RowShown(100));
    EXPECT_EQ(Text(Node(100).nameText), "Shuttle");
    SaveData::SetUserName("Renamed");
    dialog->nameChangeEndAction();
    EXPECT_EQ(Text(Node(100).nameText), "Renamed");
}

// Here too the opening waits for the name, which shows in the list of past seasons still being
// empty.
TEST_F(RankingScreensTest, TheRateRankingAsksForANameToo) {
    SaveData::SetUserName("");
    OpenOnlineRanking();
    ASSERT_TRUE(onlineRanking->nameDialog->firstNameSetSuccessAction);
    EXPECT_TRUE(onlineRanking->rankingPastNodeList.empty());
}

// Entry 42 carries the player's flag and 5000 - 42 = 4958 points. Since the player is already
// among the ranks, row 100 would show them twice and is hidden.
TEST_F(RankingScreensTest, ARankingHoldingThePlayerHidesTheOwnRow) {
    OpenRanking();
    ASSERT_EQ(ranking->rankingNodeList.size(), 101u);
    // The id is stored after the page has opened; stored earlier, it would let the opening make
    // its server call.
    SaveData::SetGenerateId("id-in-the-ranking");
    ranking->RankingSet(Entries(100, 42), Row("Me", 4958, true), 0);
    EXPECT_EQ(RanksShown(), 100);
    EXPECT_FALSE(RowShown(100));
    EXPECT_EQ(Text(Node(0).numberText), "1th");
    EXPECT_EQ(Text(Node(1).numberText), "2th");
    EXPECT_EQ(Text(Node(2).numberText), "3th");
    EXPECT_EQ(Text(Node(99).numberText), "100th");
    EXPECT_EQ(Text(Node(0).pointText), "5000pt");
    EXPECT_EQ(Text(Node(0).nameText), "P0");
    // The player's own entry shows the stored name and the mark.
    EXPECT_EQ(Text(Node(42).nameText), "Me");
    EXPECT_TRUE(Shown(Node(42).userIcon));
    EXPECT_FALSE(Shown(Node(41).userIcon));
    // Entry 3 has picture number 3 % 16 = 3, which gives the two-digit sprite name.
    EXPECT_EQ(Node(3).userImageIcon->Sprite(), "UserIcon_03");
    EXPECT_EQ(Node(3).gradeIcon->Sprite(), "GradeIcon_03");
}

// The own row takes its points from the record passed in but its name from the device, so "server
// name" must not appear. The calls that follow change one argument at a time, showing that the
// ranked rows and the own row are decided separately.
TEST_F(RankingScreensTest, WithoutThePlayerTheOwnRowComesLastWithDashesAndTheOwnPoints) {
    OpenRanking();
    SaveData::SetGenerateId("id-outside");
    ranking->RankingSet(Entries(30), Row("server name", 12), 0);
    EXPECT_EQ(RanksShown(), 30);
    ASSERT_TRUE(RowShown(100));
    EXPECT_EQ(Text(Node(100).numberText), "-----");
    EXPECT_EQ(Text(Node(100).pointText), "12pt");
    EXPECT_EQ(Text(Node(100).nameText), "Me");
    EXPECT_TRUE(Shown(Node(100).userIcon));
    // No own record: the row is hidden while an id is stored.
    ranking->RankingSet(Entries(30), nullptr, 0);
    EXPECT_FALSE(RowShown(100));
    // A missing list shows no ranked rows.
    ranking->RankingSet(std::nullopt, Row("Me", 3), 0);
    EXPECT_EQ(RanksShown(), 0);
    EXPECT_TRUE(RowShown(100));
}

// There are 101 rows and 100 of them are for ranks. In the first call the player isn't in the
// list, so row 100 shows the dashes of the own row and not the 101st entry.
TEST_F(RankingScreensTest, ALongerListShowsAtMostOneHundredRanks) {
    OpenRanking();
    SaveData::SetGenerateId("id-long");
    ranking->RankingSet(Entries(140), Row("Me", 1), 0);
    EXPECT_EQ(RanksShown(), 100);
    EXPECT_EQ(Text(Node(100).numberText), "-----");
    // The player as the 101st entry fills the last row, then the own-row step hides it.
    ranking->RankingSet(Entries(140, 100), Row("Me", 1), 0);
    EXPECT_EQ(RanksShown(), 100);
    EXPECT_FALSE(RowShown(100));
}

// The last argument is 1 here, and the points come out as a rate text instead of the "pt" form
// seen in the tests that pass 0.
TEST_F(RankingScreensTest, RateRowsReadTheRateText) {
    UseLanguage(Language::LANGUAGE::English);
    OpenOnlineRanking();
    onlineRanking->RankingSet(Entries(2), nullptr, 1);
    EXPECT_EQ(Text(onlineRanking->rankingNodeList[0]->pointText), "Rate 5000");
}

// January 2020 to February 2021 makes 12 + 2 = 14 finished months; the running month of March
// isn't listed. Node numbers count from the newest at 0, so the season number is 14 minus the node
// number. The lists of fetched rankings and own records have the same length, one slot for a node.
TEST_F(RankingScreensTest, OpenedInMarch2021ThePastListHoldsFourteenSeasonsNewestFirst) {
    UseLanguage(Language::LANGUAGE::English);
    clock.Set(*platform::DateTime::FromParts(2021, 3, 10, 9, 30, 0));
    OpenOnlineRanking();
    const auto& list = onlineRanking->rankingPastNodeList;
    ASSERT_EQ(list.size(), 14u);
    EXPECT_EQ(onlineRanking->pastRateRankingList.size(), 14u);
    EXPECT_EQ(onlineRanking->pastRankingUserData.size(), 14u);
    EXPECT_EQ(Text(list.front()->dayText), "Season 14 (2/2021)");
    EXPECT_EQ(list.front()->setDate, *platform::DateTime::FromParts(2021, 2, 1));
    EXPECT_EQ(list.front()->nodeNum, 0);
    EXPECT_EQ(Text(list.back()->dayText), "Season 1 (1/2020)");
    EXPECT_EQ(list.back()->nodeNum, 13);
    // The node the others are modelled on is itself kept hidden, so it doesn't appear as an extra
    // season.
    EXPECT_FALSE(onlineRanking->rankingPastNodeOriginal->GetGameObject().ActiveSelf());
    UseLanguage(Language::LANGUAGE::Japanese);
    // The same node is set up a second time, because a text already written doesn't follow a
    // change of language.
    list.front()->Initialize(list.front()->setDate, 14, 0, onlineRanking);
    EXPECT_EQ(Text(list.front()->dayText), "シーズン14（2021年2月）");
}

TEST_F(RankingScreensTest, PastSeasonsCountWholeMonthsFromTheFirstAndStopAtFiveHundred) {
    OpenOnlineRanking();
    struct Case {
        int year, month, day;
        int count;
    };
    // The count is (year - 2020) * 12 + month - 1, kept between 0 and 500. December 2026 gives 6 *
    // 12 + 11 = 83, and January 2070 gives 600, cut to 500. The day plays no part: 31 January 2020
    // still gives 0. A date before the first season gives 0 as well.
    for (const Case& c : {Case{2020, 1, 31, 0}, Case{2019, 6, 1, 0}, Case{2020, 2, 1, 1}, Case{2021, 1, 1, 12},
                          Case{2026, 12, 28, 83}, Case{2070, 1, 1, 500}}) {
        EXPECT_EQ(onlineRanking->PastSeasonCount(*platform::DateTime::FromParts(c.year, c.month, c.day)), c.count)
            << c.year << "-" << c.month;
    }
    // The index starts at 0, so 13 means thirteen months after January 2020.
    EXPECT_EQ(onlineRanking->SeasonDate(13), *platform::DateTime::FromParts(2021, 2, 1));
}

// A filled slot serves as the cache for its season: pressing node 2 shows the three rows of slot 2
// at once. The overlay staying hidden is the sign that no call was begun.
TEST_F(RankingScreensTest, APastSeasonAlreadyFetchedIsShownFromItsSlot) {
    clock.Set(*platform::DateTime::FromParts(2021, 3, 10));
    OpenOnlineRanking();
    // The current season's call is skipped without an id; its overlay times out.
    StepSeconds(31.0);
    onlineRanking->pastRateRankingList[2] = Entries(3);
    onlineRanking->rankingPastNodeList[2]->GetCheckPastRanking();
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(Shown(onlineRanking->rankingContent));
    EXPECT_FALSE(Shown(onlineRanking->pastContent));
    EXPECT_EQ(Text(onlineRanking->rankingNodeList[2]->nameText), "P2");
    // Going back to the list swaps the two contents again, so one of them is hidden whenever the
    // other is shown.
    onlineRanking->CheckPastSeasonList();
    EXPECT_FALSE(Shown(onlineRanking->rankingContent));
    EXPECT_TRUE(Shown(onlineRanking->pastContent));
}

// A skipped call ends quietly: the overlay goes after its time limit, no list has been stored, and
// the failure dialog stays closed.
TEST_F(RankingScreensTest, WithoutAnIdNothingIsFetchedAndTheOverlayTimesOut) {
    OpenRanking();
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(ranking->seasonRankingList.has_value());
    StepSeconds(31.0);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(RanksShown(), 0);
    EXPECT_FALSE(Shown(ranking->communicationFailureDialog));
}

TEST_F(RankingScreensTest, GroupWordsAreCheckedInCharactersWithTheTextOfEachLanguage) {
    struct Case {
        std::string word;
        const char* jp;
        const char* en;
        const char* cn;
    };
    // Taken from the data table, so the case holds when the list of words changes. Putting "ab" in
    // front shows that a banned word is found inside a longer one.
    const std::string banned = MstData::BanStCheckArray().front();
    // Both long words have eleven characters. The Japanese one takes 33 bytes in UTF-8, yet gets
    // the same answer as the 11-byte one.
    const std::vector<Case> cases = {
        {"ABCDEFGHIJK", "10文字以内で", "Please write within 10 characters.", "请填写10个字以内的。"},
        {"あいうえおかきくけこさ", "10文字以内で", "Please write within 10 characters.", "请填写10个字以内的。"},
        {"", "何か入力してください", "Please enter something.", "请输入什么"},
        {"ab" + banned, "禁止文字が含まれています。", "Contains forbidden characters.", "含有禁止文字。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Setting NowLanguage is enough here, because the check picks its message by that value
        // and doesn't need the text table loaded again.
        Language::NowLanguage = Language::LANGUAGE::Japanese;
        EXPECT_EQ(OfflineRankingManager::PasswordError(c.word), c.jp);
        Language::NowLanguage = Language::LANGUAGE::English;
        EXPECT_EQ(OfflineRankingManager::PasswordError(c.word), c.en);
        Language::NowLanguage = Language::LANGUAGE::Chinese;
        EXPECT_EQ(OfflineRankingManager::PasswordError(c.word), c.cn);
    }
    // Ten characters pass, thirty bytes of Japanese included.
    EXPECT_EQ(OfflineRankingManager::PasswordError("ABCDEFGHIJ"), "");
    EXPECT_EQ(OfflineRankingManager::PasswordError("あいうえおかきくけこ"), "");
}

// The dialog opens with the stored word filled in and the error line hidden. After the refusal the
// old word is still stored, and the dialog stays open for another try.
TEST_F(RankingScreensTest, ARefusedWordIsNeitherStoredNorSentAndShowsItsError) {
    UseLanguage(Language::LANGUAGE::English);
    SaveData::SetRankingPassword("club");
    OpenRanking();
    ranking->PasswordDialogActive();
    EXPECT_EQ(ranking->passwordInputField->Text(), "club");
    EXPECT_FALSE(Shown(&ranking->passwordErrorText->GetGameObject()));
    ranking->passwordInputField->SetText("ABCDEFGHIJK");
    ranking->PasswordChange();
    EXPECT_EQ(SaveData::RankingPassword(), "club");
    EXPECT_TRUE(Shown(&ranking->passwordErrorText->GetGameObject()));
    EXPECT_EQ(Text(ranking->passwordErrorText), "Please write within 10 characters.");
    EXPECT_TRUE(Shown(ranking->passwordChangeDialog));
}

// Covers the ways in and out of the group view. SecretChange sets the flag at once, but with no
// stored word it opens the dialog. A new word is stored and starts the loading overlay, while
// confirming the stored word switches titles and buttons straight away.
TEST_F(RankingScreensTest, EnteringTheGroupViewWithoutAWordOpensTheDialogAndTheStoredWordSwitchesAtOnce) {
    UseLanguage(Language::LANGUAGE::English);
    OpenRanking();
    EXPECT_TRUE(Shown(ranking->secretRankingChangeButton));
    EXPECT_FALSE(Shown(ranking->allRankingChangeButton));
    ranking->SecretChange();
    EXPECT_TRUE(ranking->secretRanking);
    EXPECT_TRUE(Shown(ranking->passwordChangeDialog));
    // Without an id the new word is kept on the device; the registration is skipped.
    ranking->passwordInputField->SetText("ABCDEFGHIJ");
    ranking->PasswordChange();
    EXPECT_EQ(SaveData::RankingPassword(), "ABCDEFGHIJ");
    EXPECT_TRUE(LoadingShown());
    // Lets the overlay of the skipped registration run out, so that the next confirmation starts
    // from a settled page.
    StepSeconds(31.0);
    // The stored word confirmed again switches views with no call.
    ranking->passwordInputField->SetText("ABCDEFGHIJ");
    ranking->PasswordChange();
    EXPECT_TRUE(ranking->secretRanking);
    EXPECT_TRUE(Shown(&ranking->passwordRankingTitle->GetGameObject()));
    EXPECT_EQ(Text(ranking->passwordRankingTitle), "ABCDEFGHIJ group");
    EXPECT_FALSE(Shown(&ranking->allRankingTitle->GetGameObject()));
    EXPECT_TRUE(Shown(ranking->allRankingChangeButton));
    EXPECT_FALSE(Shown(ranking->secretRankingChangeButton));
    // Entering the group view leaves the season list chosen: toggle 0 stands for all time and
    // toggle 1 for the season.
    EXPECT_FALSE(ranking->seasonSelectToggles[0]->IsOn());
    EXPECT_TRUE(ranking->seasonSelectToggles[1]->IsOn());
    // The dialog gets a second to close before it is checked.
    StepSeconds(1.0);
    EXPECT_FALSE(Shown(ranking->passwordChangeDialog));
    // Leaving the group view needs no dialog.
    ranking->SecretChange();
    EXPECT_FALSE(ranking->secretRanking);
    EXPECT_TRUE(Shown(&ranking->allRankingTitle->GetGameObject()));
    EXPECT_FALSE(Shown(ranking->passwordChangeDialog));
}

// SecretChange has already set the group flag when the dialog opens, so closing without a word has
// to take it back. Otherwise the second call would count as leaving the group view, and the dialog
// wouldn't open.
TEST_F(RankingScreensTest, ClosingTheGroupDialogWithoutAWordKeepsTheAllPlayersView) {
    OpenRanking();
    ranking->SecretChange();
    ranking->PasswordDialogClose();
    EXPECT_FALSE(ranking->secretRanking);
    StepSeconds(1.0);
    ranking->SecretChange();
    EXPECT_TRUE(Shown(ranking->passwordChangeDialog));
}

// The two lists have different lengths, 2 and 5, so the number of rows tells which one is on
// screen. Switching off the chosen toggle puts it straight back on, which keeps one of the pair
// chosen.
TEST_F(RankingScreensTest, TheTogglesChooseTheListAndTheOneShownStaysChosen) {
    OpenRanking();
    ranking->allRankingList = Entries(2);
    ranking->seasonRankingList = Entries(5);
    ranking->seasonSelectToggles[0]->SetIsOn(true);
    EXPECT_FALSE(ranking->seasonSelectToggles[1]->IsOn());
    EXPECT_EQ(RanksShown(), 2);
    ranking->seasonSelectToggles[1]->SetIsOn(true);
    EXPECT_FALSE(ranking->seasonSelectToggles[0]->IsOn());
    EXPECT_EQ(RanksShown(), 5);
    ranking->seasonSelectToggles[1]->SetIsOn(false);
    EXPECT_TRUE(ranking->seasonSelectToggles[1]->IsOn());
}

class RateRewardDialogTest : public PlayerPagesFixture {
protected:
    // Makes a new parent object for each dialog, so one case doesn't see the state of the dialog
    // before it.
    RateRewardDialog* Dialog() {
        platform::GameObject* screen = platform::GameObject::Create("Screen");
        return RateRewardDialog::Build(*screen);
    }
    // Both caches are static and may have been cleared by the case before. They're filled again
    // each time, or an empty one would prove nothing.
    static void FillCaches() {
        RecordManager::recordOnlineDataDto = QM::RecordOnlineDataDto(900, 5, 3);
        OnlineManager::OnlineUserData = OnlineDto();
    }
};

// The reply holds the diamonds, the rate, the final rank and the kind of change, in that order.
// Kind 1 clears the cached online records, with or without a payment. Diamonds are paid for kinds
// 1 and 2 when the amount is above zero, so 50 with kind 0 and -5 with kind 1 both leave the
// balance at 10.
TEST_F(RateRewardDialogTest, TheSeasonRewardByItsReply) {
    UseLanguage(Language::LANGUAGE::English);
    struct Case {
        const char* name;
        RateRankingRewardJson reply;
        bool cleared;
        int paid;
    };
    const std::vector<Case> cases = {
        {"no season change", RateRankingRewardJson(50, 1000, 3, 0), false, 0},
        {"season change without diamonds", RateRankingRewardJson(0, 1000, 3, 1), true, 0},
        {"season change with diamonds", RateRankingRewardJson(120, 1000, 3, 1), true, 120},
        {"the other kind with diamonds", RateRankingRewardJson(80, 900, 0, 2), false, 80},
        {"a negative grant", RateRankingRewardJson(-5, 900, 0, 1), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData::SetDiamond(10);
        FillCaches();
        RateRewardDialog* dialog = Dialog();
        // Read after the balance and caches are set, so the difference below counts the saves made
        // by Initialize alone.
        const int saves = store.SaveCount();
        dialog->Initialize(c.reply);
        EXPECT_EQ(!RecordManager::recordOnlineDataDto.has_value(), c.cleared);
        EXPECT_EQ(!OnlineManager::OnlineUserData.has_value(), c.cleared);
        EXPECT_EQ(SaveData::Diamond(), 10 + c.paid);
        // The dialog appears exactly when something was paid; a season change without diamonds
        // clears the caches silently.
        EXPECT_EQ(Shown(dialog->rateResetDialog), c.paid > 0);
        // A payment is flushed at once.
        EXPECT_EQ(store.SaveCount(), saves + (c.paid > 0 ? 1 : 0));
    }
}

// The payment happens in Initialize and doesn't wait for the dialog to be closed. The detail text
// takes the rate in two places, hence 1500 is passed twice.
TEST_F(RateRewardDialogTest, TheDialogTellsTheRankTheDetailsAndTheDiamonds) {
    UseLanguage(Language::LANGUAGE::English);
    RateRewardDialog* dialog = Dialog();
    dialog->Initialize(RateRankingRewardJson(300, 1500, 12, 1));
    EXPECT_TRUE(Shown(&dialog->rankingText->GetGameObject()));
    EXPECT_EQ(Text(dialog->rankingText), "Final rank: 12");
    EXPECT_EQ(Text(dialog->detailText), TextFormat::Format(Localization::GetText("261"), 1500, 1500));
    EXPECT_NE(Text(dialog->detailText).find("1500"), std::string::npos);
    EXPECT_EQ(Text(dialog->diamondVolumeText), "You received 300 diamonds!");
    dialog->CloseDialog();
    StepSeconds(1.0);
    EXPECT_FALSE(Shown(dialog->rateResetDialog));
    // Unranked: no rank line.
    RateRewardDialog* second = Dialog();
    // Rank 0 stands for unranked and hides the rank line. The second reply adds its 10 diamonds to
    // the 300 of the first, which gives the 310 checked below.
    second->Initialize(RateRankingRewardJson(10, 1500, 0, 1));
    EXPECT_FALSE(Shown(&second->rankingText->GetGameObject()));
    EXPECT_EQ(SaveData::Diamond(), 310);
}

}  // namespace
