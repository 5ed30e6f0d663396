// The window's side of the host: minimising pauses the app, closing ends it, and the off-screen
// picture follows a resolution the game sets.
#include <SDL.h>

#include "DesktopTestFixture.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/OutsideServices.h"
#include "platform/Screen.h"
#include "platform/SimulatedLocalNotifications.h"
#include "services/LocalNotificationController.h"

namespace {

struct PauseWatcher : platform::Component {
    int pauses = 0;
    int resumes = 0;
    // The conditional picks the counter itself, not a copy, so the increment lands in the member.
    void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
};

class DesktopWindowTest : public DesktopTestFixture {
protected:
    SDL_Event WindowEvent(Uint8 what) const {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        // The event carries the fixture window's own id, as a real one from SDL would.
        e.window.windowID = SDL_GetWindowID(window->Native());
        return e;
    }
};

TEST_F(DesktopWindowTest, MinimisingPausesTheAppAndClosingEndsIt) {
    auto* watcher = platform::GameObject::Create("Watcher")->AddComponent<PauseWatcher>();
    EXPECT_TRUE(window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), *host));
    // A repeated minimise must not pause again: the watcher still counts one pause below.
    EXPECT_TRUE(window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), *host));
    EXPECT_TRUE(host->ApplicationPaused());
    EXPECT_EQ(watcher->pauses, 1);
    EXPECT_TRUE(window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED), *host));
    EXPECT_FALSE(host->ApplicationPaused());
    EXPECT_EQ(watcher->resumes, 1);
    // HandleEvent returns false when the app should end, and true for the events above that leave
    // it running. Closing the window and SDL's quit event both end it.
    EXPECT_FALSE(window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE), *host));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(window->HandleEvent(quit, *host));
}

TEST_F(DesktopWindowTest, MinimisingListsTheNoticesThePauseScheduledInTheLog) {
    // The fixed clock makes the notice times predictable: two days after noon on 1 May is noon on
    // 3 May.
    clock.Set(*platform::DateTime::FromParts(2026, 5, 1, 12, 0, 0));
    platform::GameObject::Create("Root")->AddComponent<LocalNotificationController>();
    // The controller gets a frame to run before the pause reaches it.
    Step();
    EXPECT_TRUE(window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED), *host));
    EXPECT_TRUE(log.Contains("Local notifications pending: 2"));
    EXPECT_TRUE(log.Contains("2026/05/03 12:00:00"));  // the come-back call after two days
    EXPECT_TRUE(window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED), *host));
    // Coming back withdraws the notices, so none remains pending while the app is in use.
    EXPECT_TRUE(platform::OutsideServices::DefaultNotifications().Pending().empty());
}

TEST_F(DesktopWindowTest, TheOffScreenPictureFollowsTheResolutionTheGameSets) {
    EXPECT_EQ(Draw().width, Width);
    platform::Screen::SetResolution(200, 300, false);
    // The window takes up the game's new resolution here, before the next frame is drawn. Draw
    // then reads back 200 x 300 because it asks the host for its size.
    window->SyncScreen(*host);
    const desktop::Image image = Draw();
    EXPECT_EQ(image.width, 200);
    EXPECT_EQ(image.height, 300);
    EXPECT_EQ(host->ScreenWidth(), 200);
}

}  // namespace
