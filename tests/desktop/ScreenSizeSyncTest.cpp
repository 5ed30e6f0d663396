// A resolution the game sets is only the size the frame is rendered at: the window keeps its
// size; a resize by the player reaches the host's screen.
#include <gtest/gtest.h>

#include "desktop/ScreenSizeSync.h"

namespace {

using desktop::ScreenSizeSync;
using Size = ScreenSizeSync::Size;

constexpr Size Phone{540, 960};
constexpr Size Match{405, 720};

TEST(ScreenSizeSyncTest, TheGamesResolutionHoldsAndTheWindowKeepsItsSize) {
    ScreenSizeSync sync;
    // At the first frame the host takes the window's size.
    const ScreenSizeSync::Action first = sync.Sync({1080, 1920}, Phone);
    ASSERT_TRUE(first.setHost);
    EXPECT_EQ(first.host, Phone);
    // The match lowers the resolution; the window stays as it is and the host keeps the game's.
    for (int frame = 0; frame < 60; ++frame) EXPECT_FALSE(sync.Sync(Match, Phone).setHost) << "frame " << frame;
    // Back to the full size after the match.
    EXPECT_FALSE(sync.Sync(Phone, Phone).setHost);
}

TEST(ScreenSizeSyncTest, APlayersResizeKeepsTheShareTheGameRendersAt) {
    const struct {
        const char* what;
        Size host;
        Size dragged;
        Size expected;
    } cases[] = {
        {"full size", Phone, {600, 1000}, {600, 1000}},
        {"three quarters in a match", Match, {720, 1280}, {540, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenSizeSync sync;
        EXPECT_FALSE(sync.Sync(Phone, Phone).setHost);
        EXPECT_FALSE(sync.Sync(c.host, Phone).setHost);
        const ScreenSizeSync::Action dragged = sync.Sync(c.host, c.dragged);
        ASSERT_TRUE(dragged.setHost);
        EXPECT_EQ(dragged.host, c.expected);
        EXPECT_FALSE(sync.Sync(c.expected, c.dragged).setHost);
    }
}

}  // namespace
