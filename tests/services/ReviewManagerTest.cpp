// The review prompt's chances after matches and on the title screen.
#include <gtest/gtest.h>

#include "data/Language.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "platform/SceneManager.h"
#include "platform/StaticState.h"
#include "platform/ui/Label.h"
#include "services/RateDialog.h"
#include "services/ReviewManager.h"
#include "support/HostTestFixture.h"

namespace {

using Language = ::Language;

// Checks when RateCheck opens the review question, after matches and on the title screen. The
// fixture switches the after-match prompt on with a limit of 3, marks the tutorial as finished and
// builds a ReviewManager with a hidden dialog. Each RateCheck call is one chance: depending on
// server switches, language and stored flags it is refused, counted or opens the dialog. The
// counts and the once-per-install flag live in the store, while the title's one chance per run is
// a static.
class ReviewManagerTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        ServerSave::RateDialogUse = 1;
        ServerSave::RateDialogShowCount = 3;
        SaveData::SetTutorialEnd(1);
        review = MakeReview();
    }

    // The dialog is hidden before use, so Opened reports only what RateCheck did. The labels are
    // needed by LanguageSet, which writes the question and both button texts into them.
    ReviewManager* MakeReview() {
        platform::GameObject* object = platform::GameObject::Create("ReviewManager");
        auto* r = object->AddComponent<ReviewManager>();
        r->dialog1 = platform::GameObject::Create("Dialog1", &object->GetTransform());
        r->dialog1->SetActive(false);
        r->secondRateMeesageText = platform::GameObject::Create("Message")->AddComponent<platform::ui::Label>();
        r->secondRateButtonYText = platform::GameObject::Create("Yes")->AddComponent<platform::ui::Label>();
        r->secondRateButtonNoText = platform::GameObject::Create("No")->AddComponent<platform::ui::Label>();
        return r;
    }

    // Moves to a scene named Title, which is what makes IsTitle true. The manager from SetUp
    // belonged to the scene just left, so a new one is built afterwards.
    void EnterTitle() {
        platform::SceneManager::Register("Title", 2, [] {});
        platform::SceneManager::LoadScene("Title");
        Step();
        ASSERT_TRUE(ReviewManager::IsTitle());
        review = MakeReview();
    }

    bool Opened() const { return review->dialog1->ActiveSelf(); }

    ReviewManager* review = nullptr;
};

TEST_F(ReviewManagerTest, AfterMatchesTheQuestionOpensOnAWonMatchOnceTheCountIsReached) {
    // The argument is the match result, 0 for won and 1 for lost. Two wins and a loss bring the
    // count to the limit of 3, but the loss cannot open the dialog; the next win makes it 4 and
    // does.
    EXPECT_FALSE(review->RateCheck(0));
    EXPECT_FALSE(review->RateCheck(0));
    EXPECT_EQ(SaveData::AppRateCount(), 2);
    EXPECT_FALSE(review->RateCheck(1)) << "a lost match counts but does not open it";
    EXPECT_EQ(SaveData::AppRateCount(), 3);
    EXPECT_FALSE(Opened());
    EXPECT_TRUE(review->RateCheck(0));
    EXPECT_TRUE(Opened());
    // Opening sets this flag, and it is what stops both the question and the counting from then
    // on.
    EXPECT_EQ(SaveData::SecondAppRateFlg(), 1);
    EXPECT_EQ(SaveData::AppRateCount(), 4);
    // Once per install: no counting afterwards.
    EXPECT_FALSE(review->RateCheck(0));
    EXPECT_EQ(SaveData::AppRateCount(), 4);
    EXPECT_EQ(SaveData::TitleAppRateCount(), 0);
}

TEST_F(ReviewManagerTest, WhatKeepsTheQuestionAway) {
    struct Case {
        const char* name;
        Language::LANGUAGE language;
        int use;
        int tutorialEnd;
        int shownBefore;
        int countAfter;
    };
    // A countAfter of 0 means the chance was refused before it was counted. Only a running
    // tutorial lets the count go up while still keeping the dialog shut.
    const Case cases[] = {
        {"Chinese players are never asked nor counted", Language::LANGUAGE::Chinese, 1, 1, 0, 0},
        {"switched off by the server: nothing counts", Language::LANGUAGE::Japanese, 0, 1, 0, 0},
        {"asked before", Language::LANGUAGE::English, 1, 1, 1, 0},
        {"tutorial still running: the chance counts", Language::LANGUAGE::Japanese, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        Language::NowLanguage = c.language;
        ServerSave::RateDialogUse = c.use;
        // A limit of 0 is met by the first chance, so a refusal has to come from the condition of
        // the row itself.
        ServerSave::RateDialogShowCount = 0;
        SaveData::SetTutorialEnd(c.tutorialEnd);
        SaveData::SetSecondAppRateFlg(c.shownBefore);
        EXPECT_FALSE(review->RateCheck(0));
        EXPECT_FALSE(Opened());
        EXPECT_EQ(SaveData::AppRateCount(), c.countAfter);
    }
    // The first chance after the tutorial can open it at once.
    SaveData::SetTutorialEnd(1);
    // This goes on from the state of the last row, with language, switch and count unchanged, so
    // the finished tutorial alone makes the difference.
    EXPECT_TRUE(review->RateCheck(0));
}

TEST_F(ReviewManagerTest, TheTitleScreenHasItsOwnSwitchCountAndOneChancePerRun) {
    EnterTitle();
    ServerSave::TitleRateDialogUse = 1;
    ServerSave::TitleRateDialogShowCount = 2;
    // One stored chance plus this one reaches the title's limit of 2. The after-match switch is
    // turned off below to show that the title does not look at it.
    SaveData::SetTitleAppRateCount(1);
    ServerSave::RateDialogUse = 0;
    EXPECT_TRUE(review->RateCheck(0));
    EXPECT_EQ(SaveData::TitleAppRateCount(), 2);
    EXPECT_EQ(SaveData::AppRateCount(), 0);

    // A second visit of the same run: no chance, no count.
    SaveData::SetSecondAppRateFlg(0);
    review->dialog1->SetActive(false);
    // The install flag and the dialog were put back, so only the chance already used in this run
    // can refuse.
    EXPECT_FALSE(review->RateCheck(0));
    EXPECT_EQ(SaveData::TitleAppRateCount(), 2);
    EXPECT_FALSE(Opened());
}

TEST_F(ReviewManagerTest, TheTitleChanceIsUsedEvenWhenSwitchedOff) {
    EnterTitle();
    // The call is refused because the title switch is off, yet it marks the run's chance as used.
    // Turning the switch on with a limit of 0 afterwards no longer opens the question.
    EXPECT_FALSE(review->RateCheck(0));
    EXPECT_TRUE(ReviewManager::TitleRateShownFlg);
    ServerSave::TitleRateDialogUse = 1;
    ServerSave::TitleRateDialogShowCount = 0;
    EXPECT_FALSE(review->RateCheck(0));
    EXPECT_EQ(SaveData::TitleAppRateCount(), 0);
}

TEST_F(ReviewManagerTest, TheQuestionSpeaksThePlayersLanguage) {
    ReviewManager::secondRateMeesageString = "楽しんでいますか？";
    ReviewManager::secondRateMeesageStringEN = "Having fun?";
    // LanguageSet reads the static texts when it is called, so the labels follow a change of text
    // or language only after another call.
    review->LanguageSet();
    EXPECT_EQ(review->secondRateMeesageText->Text(), "楽しんでいますか？");
    EXPECT_EQ(review->secondRateButtonNoText->Text(), "あんまり");
    Language::NowLanguage = Language::LANGUAGE::English;
    review->LanguageSet();
    EXPECT_EQ(review->secondRateMeesageText->Text(), "Having fun?");
    EXPECT_EQ(review->secondRateButtonYText->Text(), "Yes");
    EXPECT_EQ(review->secondRateButtonNoText->Text(), "No");
}

TEST_F(ReviewManagerTest, ServerTextsLastUntilTheNextFreshStart) {
    RateDialog::TitleStringUS = "Rate us";
    ReviewManager::secondRateButtonYString = "うん";
    ReviewManager::TitleRateShownFlg = true;
    // Stands for a fresh start: the texts replaced above return to their built-in values, those
    // left alone keep theirs, and the title gets its chance back.
    platform::StaticState::ResetAll();
    EXPECT_EQ(RateDialog::TitleStringUS, "Review");
    EXPECT_EQ(RateDialog::RateButtonStringJP, "評価");
    EXPECT_EQ(RateDialog::TitleRateButtonStringUS, "Rate");
    EXPECT_EQ(ReviewManager::secondRateButtonYString, "はい");
    EXPECT_EQ(ReviewManager::secondRateMeesageStringEN, "Do you enjoy badminton?");
    EXPECT_FALSE(ReviewManager::TitleRateShownFlg);
}

}  // namespace
