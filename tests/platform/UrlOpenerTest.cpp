// Opening links: the scheme allow-list, the recording opener's journal and the desktop opener,
// which starts a program directly (no shell) for web links only.
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "platform/UrlOpener.h"
#include "support/GameTestFixture.h"

namespace {

class UrlOpenerTest : public GameTestFixture {};

TEST_F(UrlOpenerTest, OnlyTheFourSchemesAreHandedOnAndEveryOtherLinkIsRefusedWithALogLine) {
    struct Case {
        const char* url;
        bool opened;
    };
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
    platform::UrlOpener::SetCurrent(nullptr);
    EXPECT_EQ(own.Opened().size(), 1u);
    EXPECT_EQ(platform::UrlOpener::Default().Opened().size(), 1u);
}

TEST_F(UrlOpenerTest, TheDesktopStartsItsOpenerForWebLinksAndOnlyLogsStoreAndMailLinks) {
    // "true" stands in for the system's opener: it takes the link as an argument and ends.
    platform::SystemUrlOpener opener("true");
    EXPECT_TRUE(opener.Open("https://example.com/$(touch never); echo"));
    EXPECT_FALSE(log.ContainsError("UrlOpener"));
    EXPECT_TRUE(opener.Open("market://details?id=com.example.badminton"));
    EXPECT_TRUE(log.Contains("no handler for market: links"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));

    platform::SystemUrlOpener missing("no-such-opener-program-here");
    log.Clear();
    EXPECT_FALSE(missing.Open("https://example.com/"));
    EXPECT_TRUE(log.ContainsError("cannot start no-such-opener-program-here"));
}

}  // namespace
