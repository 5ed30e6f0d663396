// The help pages wrap round both ways; the exit dialog picks one server link per opening
// from parallel lists and shows it only when the lists agree and the switch is on.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "TitleFixture.h"
#include "app/title/HelpCheck.h"
#include "data/Language.h"
#include "data/Localization.h"
#include "data/ServerSave.h"
#include "platform/UrlOpener.h"
#include "services/support/ExitDialog.h"

namespace {

// Covers two title dialogs: the help pages and the exit dialog with its server link. For the link,
// a test writes a switch and three lists through Lists() and then reopens the dialog, since a pick
// is made at each opening. The picked caption and address are kept in static members of
// ExitDialog, which the tests compare with the button's text and with what reaches the URL opener.
// The title must be open before Exit() or Reopen() is used.
class HelpAndExitTest : public TitleFixture {
protected:
    ExitDialog& Exit() { return *title->exitDialog->GetComponent<ExitDialog>(); }
    // Opens the dialog anew (each opening picks again).
    void Reopen() {
        // Switching off first matters: activating an object that is already active would not count
        // as a new opening.
        title->exitDialog->SetActive(false);
        title->exitDialog->SetActive(true);
    }
    // Entries are separated by ●, and entries at the same position in the three lists belong
    // together. A switch value of 1 turns the link on.
    static void Lists(int use, const std::string& jp, const std::string& url, const std::string& en) {
        ServerSave::SetServerUrlButtonUse2(use);
        ServerSave::SetServerButtonTitleString2(jp);
        ServerSave::SetServerButtonUrlString2(url);
        ServerSave::SetServerButtonTitleStringEN2(en);
    }
};

TEST_F(HelpAndExitTest, HelpOpensOnPageOneAndWrapsBothWays) {
    Open();
    title->HelpCheck();
    HelpCheck& help = *title->helpCheck.Get();
    EXPECT_TRUE(help.GetGameObject().ActiveSelf());
    EXPECT_EQ(Text(help.helpCountText), "1/6");
    EXPECT_EQ(Text(help.dialogTitle), Localization::GetText("h3"));
    // False goes one page back, so page 1 wraps to page 6.
    help.HelpChange(false);
    EXPECT_EQ(Text(help.helpCountText), "6/6");
    EXPECT_EQ(Text(help.desText), Localization::GetText("h12"));
    help.HelpChange(true);
    EXPECT_EQ(Text(help.helpCountText), "1/6");
    help.HelpChange(true);
    help.HelpChange(true);
    // Two steps on from page 1 is page 3, whose title key is h1 while page 1 uses h3: the keys do
    // not follow the page order.
    EXPECT_EQ(Text(help.dialogTitle), Localization::GetText("h1"));
}

TEST_F(HelpAndExitTest, EveryEntryIsPickedOverManyOpeningsWithItsOwnCaptionAndAddress) {
    // The doubled backslashes put a literal backslash and letter into the text, not a control
    // character. The dialog must turn the pair into a real line break in a caption and drop it
    // from an address.
    Lists(1, "一●二\\n行●三", "https://a.example/1●https://a.example/2\\r\\n●https://a.example/3", "One●Two●Three");
    Open();
    std::set<std::string> seen;
    // With equal chances, sixty picks from three entries miss one of them with a probability of
    // about 3 x (2/3)^60, which is practically nil.
    for (int i = 0; i < 60; ++i) {
        Reopen();
        ASSERT_TRUE(Exit().urlButton->ActiveSelf());
        const std::string url = ExitDialog::ServerButtonUrlString;
        const std::string jp = ExitDialog::ServerButtonTitleString;
        // Keyed by address, so a caption taken from another position than its address is caught.
        const std::map<std::string, std::string> captions{
            {"https://a.example/1", "一"}, {"https://a.example/2", "二\n行"}, {"https://a.example/3", "三"}};
        // Stops the test on an unknown address, for which at() below would throw.
        ASSERT_EQ(captions.count(url), 1u) << url;
        EXPECT_EQ(jp, captions.at(url));
        EXPECT_EQ(Text(Exit().buttonText), jp) << "Japanese player";
        seen.insert(url);
    }
    EXPECT_EQ(seen.size(), 3u);
    Exit().UrlButtonOpen();
    ASSERT_FALSE(platform::UrlOpener::Default().Opened().empty());
    EXPECT_EQ(platform::UrlOpener::Default().Opened().back(), ExitDialog::ServerButtonUrlString);
}

TEST_F(HelpAndExitTest, TheLinkIsHiddenUnlessTheListsAgreeTheSwitchIsOnAndTheCaptionIsSet) {
    Open();
    // The first case is valid; the others each give a reason to hide the link, such as two
    // captions against three addresses.
    const struct {
        const char* name;
        int use;
        const char* jp;
        const char* url;
        const char* en;
        bool shown;
    } cases[] = {
        {"valid", 1, "一●二", "https://a●https://b", "One●Two", true},
        {"two captions, three addresses", 1, "一●二", "https://a●https://b●https://c", "One●Two●Three", false},
        {"switch 2", 2, "一", "https://a", "One", false},
        {"empty lists", 1, "", "", "", false},
        {"empty Japanese caption", 1, "", "https://a", "One", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists change while the title stays open, so the reopening has to read them afresh.
        Lists(c.use, c.jp, c.url, c.en);
        Reopen();
        EXPECT_EQ(Exit().urlButton->ActiveSelf(), c.shown);
    }
}

TEST_F(HelpAndExitTest, AChinesePlayerSeesTheEnglishCaption) {
    Language::NowLanguage = Language::LANGUAGE::Chinese;
    Lists(1, "一", "https://a", "One");
    Open();
    Reopen();
    EXPECT_EQ(Text(Exit().buttonText), "One");
    // The language is static and outlives the test, so it is put back for those that follow.
    Language::NowLanguage = Language::LANGUAGE::Japanese;
}

TEST_F(HelpAndExitTest, AnAddressOfAnotherSchemeIsRefusedAndLogged) {
    Lists(1, "一", "file:///etc/passwd", "One");
    Open();
    Reopen();
    // The opener is shared, so the test compares counts instead of expecting an empty list.
    const std::size_t before = platform::UrlOpener::Default().Opened().size();
    Exit().UrlButtonOpen();
    EXPECT_EQ(platform::UrlOpener::Default().Opened().size(), before);
    EXPECT_TRUE(log.ContainsError("refused"));
}

TEST_F(HelpAndExitTest, QuitClosesTheAppAfterOneFrame) {
    Open();
    Reopen();
    Exit().GameEscape();
    // The request is not made inside the call itself; it appears once a frame has run.
    EXPECT_FALSE(host->QuitRequested());
    Step();
    EXPECT_TRUE(host->QuitRequested());
}

}  // namespace
