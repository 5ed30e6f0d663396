// The support dialogs as the desktop window draws them: the settings screen's contact panel,
// opened and sent with the mouse, and the review prompt's dialogs over the match's result.
#include <gtest/gtest.h>

#include <string>

#include "DesktopTestFixture.h"
#include "app/title/TitleScene.h"
#include "app/GameBoot.h"
#include "data/Language.h"
#include "data/SaveData.h"
#include "data/ServerSave.h"
#include "match/controller/MatchScenePieces.h"
#include "data/UiLookParts.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/UrlOpener.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "services/ReviewManager.h"
#include "services/SettingScene.h"
#include "platform/Resources.h"
#include "services/support/ContactSettings.h"
#include "services/support/ReportManager.h"
#include "services/support/ReportPanel.h"

namespace {

// Each test builds a screen, steps some frames, presses buttons at the centre of their rectangles
// and then checks the objects or the drawn pixels. Objects are found by their path in the
// hierarchy, so renaming or moving one in the scene builders breaks these tests. The dialog check
// draws a new image each time and compares two points of the frame with the panel colour. The two
// contact tests also read the URL opener, which records what was opened and is shared by whoever
// asks for the default one.
class SupportDialogsLookTest : public DesktopTestFixture {
protected:
    // A missing object is reported as a failure, but the test goes on with an empty rectangle,
    // since ASSERT can't be used in a function that returns a value. Later failures in the same
    // test may therefore only follow from this one.
    platform::Rect RectOf(const std::string& path) {
        platform::GameObject* o = platform::GameObject::Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<platform::ui::RectTransform>()->ScreenRect() : platform::Rect{};
    }
    void Click(const std::string& path) { ClickAt(RectOf(path).Center()); }

    // The frame's middle is drawn in the panel colour and the screen around it dimmed.
    void ExpectDialogDrawn(const std::string& framePath) {
        const desktop::Image image = Draw();
        const platform::Rect frame = RectOf(framePath);
        // Near its corners, inside their rounding.
        EXPECT_TRUE(Near(PixelAt(image, {frame.x + 8, frame.y + 8}), UiLookParts::kPanelColor, 0.02f)) << framePath;
        // The far edge is exclusive, so 9 here mirrors the 8 at the near corner. For a frame from
        // 100 to 300, the last pixel is 299; 291 lies 8 pixels inside it, just as 108 lies 8
        // inside 100.
        EXPECT_TRUE(Near(PixelAt(image, {frame.XMax() - 9, frame.YMax() - 9}), UiLookParts::kPanelColor, 0.02f)) << framePath;
    }
};

TEST_F(SupportDialogsLookTest, TheContactPanelOpensFromTheSettingsAndSendsTheMailWithTheMouse) {
    // The record must start empty, because the check after the send counts one opened address in
    // all.
    platform::UrlOpener::Default().Clear();
    SettingScene::Build();
    Step(2);
    Click("SettingCanvas/ContactButton");
    ASSERT_NE(platform::GameObject::Find("SettingCanvas/ContactDialog"), nullptr);
    ExpectDialogDrawn("SettingCanvas/ContactDialog/Frame");
    Screenshot("contact_panel");
    Click("SettingCanvas/ContactDialog/Frame/MailInput");
    // The click goes through the mouse path, but the text is put into the field directly, without
    // key events.
    platform::GameObject::Find("SettingCanvas/ContactDialog/Frame/MailInput")
        ->GetComponent<platform::ui::InputField>()
        ->SetText("player.one");
    Click("SettingCanvas/ContactDialog/Frame/SendButton");
    ASSERT_EQ(platform::UrlOpener::Default().Opened().size(), 1u);
    // A search with rfind from position 0 can match only at the start, so this tests the prefix.
    // What follows the subject key is left open.
    EXPECT_EQ(platform::UrlOpener::Default().Opened()[0].rfind(std::string("mailto:") + ContactSettings::SupportMailAddress + "?subject=", 0), 0u);
    Screenshot("contact_panel_sent");
    Click("SettingCanvas/ContactDialog/Frame/CloseButton");
    EXPECT_EQ(platform::GameObject::Find("SettingCanvas/ContactDialog"), nullptr);
}

TEST_F(SupportDialogsLookTest, ANewPlayerFindsTheContactPanelThroughTheTitlesSettings) {
    platform::UrlOpener::Default().Clear();
    // The tutorial isn't marked as finished here, unlike in the title's other tests, and that is
    // what brings up the offer that has to be skipped below.
    GameBoot::AtLoad();
    platform::SceneManager::LoadScene(TitleScene::Name);
    Step(60);
    // A new player is offered the tutorial first.
    Click("TitleCanvas/TutorialDialog/Frame/TutorialSkipButton");
    Step(2);
    Click("TitleCanvas/SideButtons/SettingButton");
    // The settings button leads to another scene, so the frames run until its canvas can be
    // expected before the lookup.
    Step(90);
    ASSERT_NE(platform::GameObject::Find("SettingCanvas/ContactButton"), nullptr);
    Click("SettingCanvas/ContactButton");
    ASSERT_NE(platform::GameObject::Find("SettingCanvas/ContactDialog"), nullptr);
    platform::GameObject::Find("SettingCanvas/ContactDialog/Frame/MailInput")
        ->GetComponent<platform::ui::InputField>()
        ->SetText("new.player");
    Click("SettingCanvas/ContactDialog/Frame/SendButton");
    EXPECT_EQ(platform::UrlOpener::Default().Opened().size(), 1u);
}

TEST_F(SupportDialogsLookTest, TheReviewDialogsLieOverTheMatchOneAfterAnother) {
    for (Language::LANGUAGE language : {Language::LANGUAGE::Japanese, Language::LANGUAGE::English}) {
        const std::string tag = language == Language::LANGUAGE::Japanese ? "jp" : "en";
        SCOPED_TRACE(tag);
        // The second language needs a fresh host and an empty store, or the match and the saved
        // values of the first pass would still be there when the prompt is asked for again.
        RestartHost();
        store.DeleteAll();
        // The language is saved after the wipe, which would erase it, and before the match is
        // built, so that the dialogs' captions come out in it.
        SaveData::SetLanguageKey(static_cast<int>(language));
        Language::SetLanguage();
        ASSERT_NE(BuildFreeBattle(), nullptr);
        Step(2);
        auto* review = platform::GameObject::Find("Canvas/ReviewManager")->GetComponent<ReviewManager>();
        // The result tells whether the prompt opened; without it none of the paths below would
        // exist.
        ASSERT_TRUE(review->Initialize(0));
        Step(2);
        ExpectDialogDrawn("Canvas/ReviewManager/ReviewDialog/Frame");
        Screenshot("review_question_" + tag);
        Click("Canvas/ReviewManager/ReviewDialog/Frame/YesButton");
        ExpectDialogDrawn("Canvas/ReviewManager/RateDialog/Frame");
        Screenshot("review_rating_" + tag);
        Click("Canvas/ReviewManager/RateDialog/Frame/LaterButton");
        // The comment dialog is switched on directly instead of by a click, so this part covers
        // its look and its send button, not the way that leads to it.
        review->dialog2->SetActive(true);
        review->inputField->SetText(language == Language::LANGUAGE::Japanese ? "もっと遊びたい" : "More, please");
        Step(2);
        ExpectDialogDrawn("Canvas/ReviewManager/CommentDialog/Frame");
        Screenshot("review_comment_" + tag);
        Click("Canvas/ReviewManager/CommentDialog/Frame/SendButton");
        ExpectDialogDrawn("Canvas/ReviewManager/ThanksDialog/Frame");
        Screenshot("review_thanks_" + tag);
    }
}

TEST_F(SupportDialogsLookTest, TheReportFormOpensFromItsButtonOverTheMatch) {
    ASSERT_NE(BuildFreeBattle(), nullptr);
    // The template has to be registered before it can be loaded by its path.
    ReportPanel::RegisterTemplate();
    platform::GameObject* placed = platform::Resources::LoadTemplate(ReportPanel::TemplatePath)->Instantiate();
    Step(2);
    // The setting is made before Initialize, so it is already in place when the manager sets up
    // its button.
    ServerSave::SetOnlineReport(1);
    placed->GetComponent<ReportManager>()->Initialize("room-1", "");
    Step();
    // Instantiate adds "(Clone)" to the template's name, hence the path.
    Click("ReportPanel(Clone)/ReportOpenButton");
    ExpectDialogDrawn("ReportPanel(Clone)/ReportDialog/Frame");
    Screenshot("report_form");
}

}  // namespace
