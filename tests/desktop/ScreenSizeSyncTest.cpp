// The window follows a resolution the game sets, though the window system resizes it some
// frames later; a resize by the player reaches the host's screen.
#include <gtest/gtest.h>

#include "desktop/ScreenSizeSync.h"

namespace {

using desktop::ScreenSizeSync;
using Size = ScreenSizeSync::Size;

constexpr Size Phone{540, 960};
constexpr Size Match{405, 720};

TEST(ScreenSizeSyncTest, TheGamesResolutionHoldsWhileTheWindowTakesItsTime) {
    ScreenSizeSync sync;
    EXPECT_FALSE(sync.Sync(Phone, Phone).setHost);
    // The match lowers the resolution: the window is asked once.
    const ScreenSizeSync::Action ask = sync.Sync(Match, Phone);
    ASSERT_TRUE(ask.resizeWindow);
    EXPECT_EQ(ask.window, Match);
    EXPECT_FALSE(ask.setHost);
    // The window still shows its old size for a few frames: the host keeps the game's.
    for (int frame = 0; frame < 5; ++frame) {
        const ScreenSizeSync::Action wait = sync.Sync(Match, Phone);
        EXPECT_FALSE(wait.setHost) << "frame " << frame;
        EXPECT_FALSE(wait.resizeWindow) << "frame " << frame;
    }
    // The resize arrives; later the player drags the window larger.
    EXPECT_FALSE(sync.Sync(Match, Match).setHost);
    const ScreenSizeSync::Action dragged = sync.Sync(Match, {600, 1000});
    ASSERT_TRUE(dragged.setHost);
    EXPECT_EQ(dragged.host, (Size{600, 1000}));
    EXPECT_FALSE(sync.Sync({600, 1000}, {600, 1000}).setHost);
}

TEST(ScreenSizeSyncTest, AWindowThatNeverTakesTheSizeIsFollowedAfterAWait) {
    ScreenSizeSync sync;
    // At the first frame the host takes the window's size.
    const ScreenSizeSync::Action first = sync.Sync({1080, 1920}, Phone);
    ASSERT_TRUE(first.setHost);
    EXPECT_EQ(first.host, Phone);
    ASSERT_TRUE(sync.Sync(Match, Phone).resizeWindow);
    int followedAt = -1;
    for (int frame = 1; frame <= ScreenSizeSync::kResizeWaitFrames + 2 && followedAt < 0; ++frame)
        if (sync.Sync(Match, Phone).setHost) followedAt = frame;
    EXPECT_EQ(followedAt, ScreenSizeSync::kResizeWaitFrames + 1);
    // A later resolution from the game asks again.
    EXPECT_TRUE(sync.Sync(Match, Phone).resizeWindow);
}

}  // namespace
