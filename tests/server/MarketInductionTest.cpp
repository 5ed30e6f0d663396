// The app-update prompt: when it shows, with or without its close button, what it logs, the
// message in each language and its two buttons, pressed in the UI model as a player would.
#include <gtest/gtest.h>

#include <string>

#include "app/TitleServerDialogs.h"
#include "data/Language.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/UrlOpener.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "server/settings/MarketInduction.h"
#include "support/HostTestFixture.h"

namespace {

class MarketInductionTest : public HostTestFixture {
protected:
    void SetUp() override {
        HostTestFixture::SetUp();
        // Visit loads the prompt by its template path, so the templates have to be registered
        // before the first visit.
        TitleServerDialogs::RegisterTemplates();
    }

    // One title visit: a fresh screen with the prompt, started.
    MarketInduction* Visit() {
        // The old screen is destroyed and given a Step before the new one is built. Otherwise a
        // search by name for YesButton could meet the buttons of two prompts.
        if (canvas) platform::Object::Destroy(canvas);
        Step();
        canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::ui::Canvas>();
        canvas->AddComponent<platform::ui::RectTransform>()->SetStretch(true);
        const platform::Prefab* prefab = platform::Resources::LoadTemplate(TitleServerDialogs::MarketInductionPath);
        EXPECT_NE(prefab, nullptr);
        MarketInduction* prompt = prefab->Instantiate(&canvas->GetTransform())->GetComponent<MarketInduction>();
        // Lets the new prompt start before it is handed out, so that DataSet acts on a started
        // component, as it would on a title screen.
        Step();
        return prompt;
    }

    // Asks for the state in the hierarchy, so a dialog under a switched-off parent counts as
    // hidden too.
    static bool Showing(const MarketInduction& prompt) { return prompt.dialogObject->ActiveInHierarchy(); }

    // Kept between visits so that the next one can remove it; null means no visit has happened
    // yet.
    platform::GameObject* canvas = nullptr;
};

// The dialog needs a newer server version and show equal to 1. An unforced prompt also needs to be
// the first of the run, while a forced one returns on each visit. The close button depends on
// force alone, even when the dialog stays hidden.
TEST_F(MarketInductionTest, TheDialogShowsOnlyForANewerServerVersionOncePerRunUnlessForced) {
    struct Case {
        const char* server;
        const char* installed;
        int show;
        int force;
        int visit;  // 1 first title visit of the run, 2 the next one
        bool dialog;
        bool closeButton;
        const char* log;
    };
    // Versions compare part by part as numbers: 1.10.0 beats 1.9.0 because 10 > 9, though text
    // order says the opposite. Missing parts count as zero, so 1.1 equals 1.1.0 and 2 beats 1.9.9.
    // A version with a part that is not a number shows nothing, even when forced, and a show value
    // of 2 does not count as 1.
    const Case cases[] = {
        {"1.2.0", "1.1.9", 1, 0, 1, true, true, MarketInduction::UpdateLog},
        {"1.2.0", "1.1.9", 1, 0, 2, false, true, MarketInduction::LatestLog},
        {"1.2.0", "1.1.9", 1, 1, 1, true, false, MarketInduction::UpdateLog},
        {"1.2.0", "1.1.9", 1, 1, 2, true, false, MarketInduction::UpdateLog},
        {"1.2.0", "1.1.9", 0, 0, 1, false, true, MarketInduction::LatestLog},
        {"1.2.0", "1.1.9", 0, 1, 1, false, false, MarketInduction::LatestLog},
        {"2", "1.9.9", 1, 0, 1, true, true, MarketInduction::UpdateLog},
        {"1.10.0", "1.9.0", 1, 0, 1, true, true, MarketInduction::UpdateLog},
        {"1.1.9", "1.2.0", 1, 0, 1, false, true, MarketInduction::LatestLog},
        {"1.2.0", "1.2.0", 1, 0, 1, false, true, MarketInduction::LatestLog},
        {"1.1", "1.1.0", 1, 0, 1, false, true, MarketInduction::LatestLog},
        {"abc", "1.0.0", 1, 0, 1, false, true, MarketInduction::LatestLog},
        {"1.2.x", "1.0.0", 1, 1, 1, false, false, MarketInduction::LatestLog},
        {"", "1.0.0", 1, 0, 1, false, true, MarketInduction::LatestLog},
        {"1.2.0", "1.1.9", 2, 0, 1, false, true, MarketInduction::LatestLog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " vs " + c.installed + " show " + std::to_string(c.show) + " force " +
                     std::to_string(c.force) + " visit " + std::to_string(c.visit));
        // Makes each row a new run. Without it the dialog shown in the first row would suppress
        // later unforced ones, such as the row for version 2.
        MarketInduction::ResetStatics();
        device.appVersion = c.installed;
        for (int visit = 1; visit <= c.visit; ++visit) {
            MarketInduction* prompt = Visit();
            ASSERT_FALSE(Showing(*prompt)) << "hidden until the settings arrive";
            // Emptied after the visit, so the count of one below covers the lines of this DataSet
            // call alone.
            log.Clear();
            prompt->DataSet(c.server, "JP", "EN", "CN", c.show, c.force);
            // Earlier visits only build up the state of the run; the expectations describe the
            // last one.
            if (visit < c.visit) continue;
            EXPECT_EQ(Showing(*prompt), c.dialog);
            // ActiveSelf reads the button's own switch. With the dialog hidden the button is
            // inactive in the hierarchy anyway, so the rows expecting false, true could not be
            // checked with ActiveInHierarchy.
            EXPECT_EQ(prompt->closeButton->ActiveSelf(), c.closeButton);
            EXPECT_TRUE(log.Contains(c.log));
            EXPECT_EQ(log.Count("【アプリ情報】"), 1);
        }
    }
}

TEST_F(MarketInductionTest, TheMessageFollowsTheLanguage) {
    struct Case {
        Language::LANGUAGE language;
        const char* message;
    };
    const Case cases[] = {
        {Language::LANGUAGE::Japanese, "新しい版"},
        {Language::LANGUAGE::English, "A new version"},
        {Language::LANGUAGE::Chinese, "新版本"},
    };
    device.appVersion = "1.0.0";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        MarketInduction::ResetStatics();
        Language::NowLanguage = c.language;
        MarketInduction* prompt = Visit();
        // The texts go in as Japanese, English, Chinese. All three are passed each time, so the
        // label can be right only if the prompt picks by language.
        prompt->DataSet("1.0.1", "新しい版", "A new version", "新版本", 1, 0);
        EXPECT_EQ(prompt->titleSubText->Text(), c.message);
    }
    // Before any server row, the built-in message of the language shows.
    MarketInduction::ResetStatics();
    Language::NowLanguage = Language::LANGUAGE::English;
    // No DataSet call here: the label is read straight after the visit, so the text comes from the
    // prompt's own start.
    EXPECT_EQ(Visit()->titleSubText->Text(), "There are app updates in the market.");
}

TEST_F(MarketInductionTest, YesOpensTheStorePageAndLeavesTheDialogOpenTheCloseButtonHidesIt) {
    device.appVersion = "1.0.0";
    // The package identifier becomes the id of the store link expected below.
    device.packageIdentifier = "com.example.badminton";
    MarketInduction* prompt = Visit();
    prompt->DataSet("1.0.1", "JP", "EN", "CN", 1, 0);
    ASSERT_TRUE(Showing(*prompt));
    TapObject(*platform::GameObject::Find("YesButton"));
    EXPECT_EQ(platform::UrlOpener::Default().Opened(),
              (std::vector<std::string>{"market://details?id=com.example.badminton"}));
    // The store button must leave the dialog up, and the close button is tapped second because it
    // needs a visible dialog.
    EXPECT_TRUE(Showing(*prompt));
    TapObject(*platform::GameObject::Find("CloseButton"));
    EXPECT_FALSE(Showing(*prompt));
}

TEST_F(MarketInductionTest, AForcedPromptCannotBeClosed) {
    device.appVersion = "1.0.0";
    MarketInduction* prompt = Visit();
    prompt->DataSet("1.0.1", "JP", "EN", "CN", 1, 1);
    ASSERT_TRUE(Showing(*prompt));
    // Find does not return inactive objects, so null means hidden here; the button still exists,
    // as the closeButton checks in the table test show.
    EXPECT_EQ(platform::GameObject::Find("CloseButton"), nullptr) << "the close button is hidden";
    // Only the store button is left; pressing it keeps the dialog up.
    TapObject(*platform::GameObject::Find("YesButton"));
    EXPECT_TRUE(Showing(*prompt));
}

}  // namespace
