// The review prompt's dialogs as the match scene shows them: the question's answers, the
// comment box, the thanks and the rating dialog, pressed by name as a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Language.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "match/controller/GameController.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "server/settings/GeneralController.h"
#include "services/RateDialog.h"
#include "services/ReviewManager.h"
#include "services/support/ReviewPanel.h"
#include "support/HostTestFixture.h"

namespace {

using Language = ::Language;

// The tests walk the review prompt from the question to its possible ends: the rating dialog after
// a yes, or the comment box and the thanks after a no.
class ReviewDialogsTest : public HostTestFixture {
protected:
    // The server switches and the tutorial mark are set after the base's SetUp, because that
    // resets the statics. With them in place, the check in OpenQuestion grants the question.
    void SetUp() override {
        HostTestFixture::SetUp();
        device.packageIdentifier = "com.example.badminton";
        ServerSave::RateDialogUse = 1;
        ServerSave::RateDialogShowCount = 1;
        SaveData::SetTutorialEnd(1);
        review = Build();
    }

    // Press finds its buttons below an object named Canvas, so the dialogs have to be built under
    // that name.
    ReviewManager* Build() {
        platform::GameObject* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
        ReviewManager* r = ReviewPanel::Build(*canvas);
        Step();
        return r;
    }

    // The registered scene builds nothing itself, so the dialogs are built again after the load
    // and review is pointed at the new ones.
    void EnterTitle() {
        platform::SceneManager::Register("Title", 2, [] {});
        platform::SceneManager::LoadScene("Title");
        Step();
        review = Build();
    }

    void Press(const std::string& path) {
        platform::GameObject* o = platform::GameObject::Find("Canvas/ReviewManager/" + path);
        ASSERT_NE(o, nullptr) << path;
        TapObject(*o);
    }

    // A dialog counts as shown only when its parents are active too; a null dialog counts as
    // hidden.
    static bool Shown(platform::GameObject* dialog) { return dialog && dialog->ActiveInHierarchy(); }
    RateDialog* Rating() const { return review->rateDialog->GetComponent<RateDialog>(); }

    // Opens the question through a won match's chance.
    void OpenQuestion() {
        // A false answer means that no question is due, and the helper stops there. A frame runs
        // before the dialog is looked at.
        ASSERT_TRUE(review->RateCheck(0));
        Step();
        ASSERT_TRUE(Shown(review->dialog1));
    }

    ReviewManager* review = nullptr;
};

// Outside the title scene the rating dialog uses its built-in texts, chosen by the current
// language.
TEST_F(ReviewDialogsTest, YesOpensTheRatingDialogWithTheMatchTextsOfThePlayersLanguage) {
    struct Case {
        Language::LANGUAGE language;
        const char* question;
        const char* title;
        const char* button;
    };
    const Case cases[] = {
        {Language::LANGUAGE::Japanese, "バドミントンを\n楽しんで頂けてますか？", "レビューのお願い", "評価"},
        {Language::LANGUAGE::English, "Do you enjoy badminton?", "Review", "Rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        RestartHost();
        // Emptying the store removes what the previous round saved, the tutorial mark included, so
        // that is set again. The server switches are statics, which a new host leaves alone.
        store.DeleteAll();
        SaveData::SetTutorialEnd(1);
        Language::NowLanguage = c.language;
        review = Build();
        OpenQuestion();
        EXPECT_EQ(review->secondRateMeesageText->Text(), c.question);
        Press("ReviewDialog/Frame/YesButton");
        EXPECT_FALSE(Shown(review->dialog1));
        ASSERT_TRUE(Shown(review->rateDialog));
        EXPECT_EQ(Rating()->titleText->Text(), c.title);
        EXPECT_EQ(Rating()->rateButtonText->Text(), c.button);
        EXPECT_EQ(Rating()->messageText->Text(),
                  c.language == Language::LANGUAGE::Japanese ? RateDialog::MessageStringJP : RateDialog::MessageStringUS);
    }
}

// The English title and message do follow the server. Only the caption differs, since the row's
// third text is used for Japanese alone.
TEST_F(ReviewDialogsTest, OnTheTitleTheEnglishRateButtonReadsRateWhateverTheServerSent) {
    // Row 4 as the server sends it: its third text replaces the Japanese caption only.
    auto reply = std::make_shared<QM::GeneralJson>();
    auto row = std::make_shared<QM::GeneralDto>();
    row->id = 4;
    row->int1 = 1;
    row->int2 = 1;
    // The first three texts are the Japanese title, message and caption; the fourth and fifth are
    // the English title and message.
    row->string1 = "タイトル";
    row->string2 = "本文";
    row->string3 = "押してね";
    row->string4 = "Title review";
    row->string5 = "Title message";
    reply->generalList = std::vector<std::shared_ptr<QM::GeneralDto>>{row};
    // The reply is applied directly, so no request is needed to bring in the row.
    platform::GameObject::Create("General")->AddComponent<GeneralController>()->Apply(reply, {});

    for (Language::LANGUAGE language : {Language::LANGUAGE::English, Language::LANGUAGE::Japanese}) {
        SCOPED_TRACE(static_cast<int>(language));
        // Both marks are put back before each round, so that the first language's question does
        // not stand in the way of the second's.
        ReviewManager::TitleRateShownFlg = false;
        SaveData::SetSecondAppRateFlg(0);
        Language::NowLanguage = language;
        EnterTitle();
        OpenQuestion();
        Press("ReviewDialog/Frame/YesButton");
        const bool english = language == Language::LANGUAGE::English;
        EXPECT_EQ(Rating()->titleText->Text(), english ? "Title review" : "タイトル");
        EXPECT_EQ(Rating()->messageText->Text(), english ? "Title message" : "本文");
        EXPECT_EQ(Rating()->rateButtonText->Text(), english ? "Rate" : "押してね");
    }
}

// A no closes the question and opens the comment box. An empty send leaves the box open, and
// cancel closes it without any thanks.
TEST_F(ReviewDialogsTest, NoLeadsToTheCommentBoxWhoseEmptySendDoesNothingAndCancelCloses) {
    OpenQuestion();
    Press("ReviewDialog/Frame/NoButton");
    EXPECT_FALSE(Shown(review->dialog1));
    ASSERT_TRUE(Shown(review->dialog2));
    Press("CommentDialog/Frame/SendButton");
    EXPECT_TRUE(Shown(review->dialog2)) << "an empty comment sends nothing and the box stays";
    EXPECT_FALSE(Shown(review->dialog3));
    Press("CommentDialog/Frame/CancelButton");
    EXPECT_FALSE(Shown(review->dialog2));
    EXPECT_FALSE(Shown(review->dialog3));
}

TEST_F(ReviewDialogsTest, ASentCommentThanksThePlayerAndCloseHidesTheThanks) {
    OpenQuestion();
    Press("ReviewDialog/Frame/NoButton");
    // The field is tapped before its text is set, as a player would do, which also shows that it
    // can be reached by name.
    Press("CommentDialog/Frame/CommentInput");
    review->inputField->SetText("もっと速いシャトルを");
    Press("CommentDialog/Frame/SendButton");
    // The box gives way to the thanks without a wait: only the tap's own two frames have run.
    EXPECT_FALSE(Shown(review->dialog2));
    ASSERT_TRUE(Shown(review->dialog3));
    Press("ThanksDialog/Frame/CloseButton");
    EXPECT_FALSE(Shown(review->dialog3));
}

// All three answers close the dialog and save at once. They differ in the marks they leave and in
// whether the store page opens.
TEST_F(ReviewDialogsTest, TheRatingDialogsThreeAnswers) {
    struct Case {
        const char* button;
        int appRateFlg;
        int firstAppRateFlg;
        int appRateCount;
        std::vector<std::string> opened;
    };
    // Rating sets both flags, counts one and opens the store page with the package name from
    // SetUp. No sets the general flag and the count but not the first-rating flag. Later leaves
    // all three at 0, so the question is not marked as answered.
    const Case cases[] = {
        {"RateButton", 1, 1, 1, {"market://details?id=com.example.badminton"}},
        {"NoButton", 1, 0, 1, {}},
        {"LaterButton", 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        RestartHost();
        // The marks of the previous answer live in the store and the links in the shared opener,
        // and a new host clears neither.
        store.DeleteAll();
        platform::UrlOpener::Default().Clear();
        SaveData::SetTutorialEnd(1);
        review = Build();
        OpenQuestion();
        Press("ReviewDialog/Frame/YesButton");
        // The count is taken after the yes, so only saves made by the answer itself can raise it.
        const int saves = store.SaveCount();
        Press(std::string("RateDialog/Frame/") + c.button);
        EXPECT_FALSE(Shown(review->rateDialog));
        EXPECT_EQ(SaveData::AppRateFlg(), c.appRateFlg);
        EXPECT_EQ(SaveData::FirstAppRateFlg(), c.firstAppRateFlg);
        EXPECT_EQ(SaveData::AppRateCount(), c.appRateCount);
        EXPECT_GT(store.SaveCount(), saves) << "the answer is flushed at once";
        EXPECT_EQ(platform::UrlOpener::Default().Opened(), c.opened);
    }
}

// Outside debug builds the button is hidden, and calling its handler directly does nothing either,
// so the guard is not just the button's visibility.
TEST_F(ReviewDialogsTest, TheDebugButtonOpensTheQuestionOnlyInDebugBuilds) {
    platform::Transform* button = review->GetGameObject().GetTransform().Find("DialogDebugButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    review->DialogDebugButton();
    EXPECT_FALSE(Shown(review->dialog1));

    // The flag is set before the dialogs are rebuilt, because the new button has to come up active
    // for the tap. RestartHost does not reset statics, so the flag survives it.
    GameController::IsDebug = true;
    RestartHost();
    review = Build();
    Press("DialogDebugButton");
    EXPECT_TRUE(Shown(review->dialog1));
    EXPECT_EQ(review->secondRateButtonYText->Text(), "はい");
    // The flag is put back for the tests that follow. The checks above do not leave the test
    // early, so this line is reached even when one of them fails.
    GameController::IsDebug = false;
}

}  // namespace
