// Opening links: the scheme allow-list, the recording opener's journal and the desktop opener,
// which starts a program directly (no shell) for web links only.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/Log.h"
#include "platform/UrlOpener.h"
#include "support/GameTestFixture.h"

namespace {

class UrlOpenerTest : public GameTestFixture {};

// Each link is judged in three ways that must agree: the return value, the opener's journal and
// the error log. A refused link must leave the journal empty, not just return false.
TEST_F(UrlOpenerTest, OnlyTheFourSchemesAreHandedOnAndEveryOtherLinkIsRefusedWithALogLine) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The upper-case link passes because the scheme is compared in lower case. The last four rows
    // yield no usable scheme: no text, no colon, nothing before the colon, and a space inside the
    // scheme.
    const Case cases[] = {
        {"http://127.0.0.1/page", true},
        {"https://example.com/a?b=c", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"market://details?id=com.example.badminton", true},
        {"mailto:support@example.com?subject=Hi", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"tel:123", false},
        {"", false},
        {"no scheme at all", false},
        {":empty-scheme", false},
        {"ht tp://spaced", false},
    };
    platform::RecordingUrlOpener opener;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Log and journal are emptied for each row, or a refusal or an opened link from the row
        // before would be counted again.
        log.Clear();
        opener.Clear();
        EXPECT_EQ(opener.Open(c.url), c.opened);
        EXPECT_EQ(opener.Opened().size(), c.opened ? 1u : 0u);
        EXPECT_EQ(log.ContainsError("UrlOpener: refused"), !c.opened);
    }
}

TEST_F(UrlOpenerTest, TheSchemeIsReadUpToTheFirstColonAndLowerCased) {
    EXPECT_EQ(platform::UrlOpener::Scheme("HtTp://x"), "http");
    EXPECT_EQ(platform::UrlOpener::Scheme("market://details?id=a:b"), "market");
    // A scheme has to begin with a letter, so a leading digit gives empty text, while the next
    // line shows +, . and - accepted further in. Text without a colon gives empty text as well.
    EXPECT_EQ(platform::UrlOpener::Scheme("1http://x"), "");
    EXPECT_EQ(platform::UrlOpener::Scheme("a+b.c-d:x"), "a+b.c-d");
    EXPECT_EQ(platform::UrlOpener::Scheme("example.com/path"), "");
}

TEST_F(UrlOpenerTest, TheGameUsesTheRecordingOpenerUntilTheAppInstallsItsOwn) {
    platform::UrlOpener::Current().Open("https://example.com/");
    EXPECT_EQ(platform::UrlOpener::Default().Opened().size(), 1u);
    platform::RecordingUrlOpener own;
    platform::UrlOpener::SetCurrent(&own);
    platform::UrlOpener::Current().Open("https://example.com/2");
    // The opener is installed by pointer and is a local of this test, so it has to be taken out
    // before it goes out of scope. Passing null brings the default back.
    platform::UrlOpener::SetCurrent(nullptr);
    EXPECT_EQ(own.Opened().size(), 1u);
    // Still 1: the second link went to the installed opener alone.
    EXPECT_EQ(platform::UrlOpener::Default().Opened().size(), 1u);
}

TEST_F(UrlOpenerTest, TheDesktopStartsItsOpenerForWebAndMailLinksAndOnlyLogsStoreLinks) {
    // "true" stands in for the system's opener: it takes the link as an argument and ends.
    platform::SystemUrlOpener opener("true");
    // The link holds shell syntax on purpose. With no shell in between, $(...) and ; are plain
    // characters of a single argument.
    EXPECT_TRUE(opener.Open("https://example.com/$(touch never); echo"));
    EXPECT_FALSE(log.ContainsError("UrlOpener"));
    // True means the link was accepted, not that a page opened: a store link only leaves a log
    // line here.
    EXPECT_TRUE(opener.Open("market://details?id=com.example.badminton"));
    EXPECT_TRUE(log.Contains("no handler for market: links"));
    // Drops the store link's "no handler" line, which would otherwise fail the check after the
    // mail link.
    log.Clear();
    EXPECT_TRUE(opener.Open("mailto:support@example.com?subject=a%20b&body=%24%28touch%20never%29"));
    EXPECT_FALSE(log.Contains("no handler"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));

    platform::SystemUrlOpener missing("no-such-opener-program-here");
    log.Clear();
    // A program that cannot be started is known at once, so Open itself returns false.
    EXPECT_FALSE(missing.Open("https://example.com/"));
    EXPECT_TRUE(log.ContainsError("cannot start no-such-opener-program-here"));
}

TEST_F(UrlOpenerTest, AnOpenerThatFindsNoProgramForTheLinkIsLoggedWithTheLinksStart) {
    // "false" stands in for an opener with no mail client set up: it ends with a failure.
    platform::SystemUrlOpener opener("false");
    // True again, because the program did start; its failing exit status is learned after Open has
    // returned.
    EXPECT_TRUE(opener.Open("mailto:support@example.com?subject=Hello&body=secret-part-of-the-body"));
    // Polls every 5 ms and leaves as soon as the line appears. The 10 s limit only bounds a
    // failing run, where the check after the loop reports the missing line.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!log.ContainsError("false could not open the link") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The logged link keeps its scheme, address and the start of its query, but is cut before the
    // mail body, which may hold a player's text.
    EXPECT_TRUE(log.ContainsError("could not open the link (status 1): mailto:support@example.com?subject="));
    EXPECT_FALSE(log.Contains("secret-part-of-the-body"));
}

}  // namespace
