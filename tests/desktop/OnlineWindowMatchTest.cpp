// A person's window against a bot: this process is the desktop game with its off-screen window,
// whose mouse the swipe bot moves (through the desktop's input, as a hand on the mouse would);
// the other device is the headless game in a process of its own. The window's player walks from
// the title to the lobby, is paired with the waiting bot, plays a whole match to its result,
// sees the bot ask for a rematch and leaves; each screen on the way is drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include <SDL.h>

#include "DesktopTestFixture.h"
#include "HeadlessOnline.h"
#include "OnlineClientProcess.h"
#include "app/menus/ScreenVisit.h"
#include "desktop/DesktopInput.h"
#include "desktop/DesktopWindow.h"
#include "desktop/SceneRenderer.h"
#include "desktop/Screenshot.h"
#include "desktop/UiRenderer.h"
#include "online/OnlineGameController.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;
// The pictures kept on the way: the first time each is shown for so many frames (its fades and
// pop-ups settled; the serve's gauge is gone once the bot's quick finger has served).
struct Moment {
    const char* name;
    const char* shownObject;
    int settleFrames;
    int shownFrames = 0;
    std::string path;
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string LineAfter(const std::string& out, const std::string& prefix) {
    const std::size_t at = out.find("\n" + prefix);
    if (at == std::string::npos) return "";
    const std::size_t from = at + 1 + prefix.size();
    return out.substr(from, out.find('\n', from) - from);
}

using OnlineWindowMatchTest = OnlineClientsFixture;

TEST_F(OnlineWindowMatchTest, TheWindowsMousePlaysAWholeMatchAgainstAHeadlessBotAndLeavesAtTheRematch) {
    desktop::WindowOptions options;
    options.offscreen = true;
    options.width = Width;
    options.height = Height;
    auto window = desktop::DesktopWindow::Open(options);
    ASSERT_NE(window, nullptr) << "no off-screen OpenGL 3.3 context";
    desktop::SceneRenderer scene;
    desktop::UiRenderer ui;
    desktop::DesktopInput mouse;

    bool held = false;
    OnlineDeviceWindow device;
    device.width = Width;
    device.height = Height;
    device.pointer = [&](platform::Host& host, platform::Vector2 point, bool press) {
        // The match lowers the resolution: the off-screen window follows the host's screen.
        const int w = host.ScreenWidth();
        const int h = host.ScreenHeight();
        mouse.SetWindowSize(w, h, w, h);
        const Uint32 type = press == held ? SDL_MOUSEMOTION : press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        held = press;
        mouse.HandleEvent(MouseEvent(type, static_cast<int>(point.x), h - 1 - static_cast<int>(point.y)));
        mouse.Apply(host);
    };
    // The result's rate line (a rise or a fall, whichever the match gave) once it has popped up
    // and counted to the new rate.
    Moment moments[] = {{"start-cards", "PlayerCardPanel", 30}, {"turn-gauge", "TimeGauge", 4},
                        {"result-rate", "RateUp/Frame|RateDown/Frame", 90},
                        {"rematch-balloon", "EnemyStateBalloon", 30}};
    platform::Color balloonPixel;
    bool botStarted = false;
    device.draw = [&](platform::Host& host) {
        // The window's player waits in a room first, so that it takes the first seat and
        // serves (the turn gauge shows on its own serve); then the bot, which would play two
        // matches, joins.
        if (const OnlineGameController* c = OnlineGameController::Instance(); c && c->netWaiting && !botStarted) {
            botStarted = true;
            EXPECT_TRUE(StartClient(alice, {.name = "Bot", .seed = 1, .matches = 2, .seconds = 200}));
        }
        if (!window->BeginFrame(host)) return;
        scene.Render(host);
        ui.Render(host, 1.0f / 60.0f);
        for (Moment& m : moments) {
            if (!m.path.empty()) continue;
            platform::GameObject* shown = nullptr;
            for (std::string_view names = m.shownObject; !shown && !names.empty();) {
                const std::size_t bar = names.find('|');
                shown = ScreenVisit::FindShown(host, names.substr(0, bar));
                names = bar == std::string_view::npos ? std::string_view() : names.substr(bar + 1);
            }
            m.shownFrames = shown ? m.shownFrames + 1 : 0;
            if (m.shownFrames < m.settleFrames) continue;
            m.path = (std::filesystem::path(::testing::TempDir()) / ("online-window-" + std::string(m.name) + ".png")).string();
            const desktop::Image image = desktop::ReadFramebuffer(host.ScreenWidth(), host.ScreenHeight());
            EXPECT_TRUE(desktop::WritePng(m.path, image));
            std::cout << "the window's " << m.name << ": " << m.path << "\n";
            if (std::string(m.name) == "rematch-balloon") {
                const platform::Rect r = shown->GetComponent<platform::ui::RectTransform>()->ScreenRect();
                // Inside the rounding of its corner.
                balloonPixel = PixelAt(image, {r.x + 8.0f, r.y + 8.0f});
            }
        }
    };

    HeadlessOnlineOptions run;
    run.dataDir = (folder / "Window").string();
    run.name = "Person";
    run.seed = 7;
    run.api = api.Domain();
    run.roomPort = rooms->Port();
    run.seconds = 180;
    const std::filesystem::path transcript = folder / "window.out";
    std::FILE* out = std::fopen(transcript.c_str(), "w");
    ASSERT_NE(out, nullptr);
    const int status = RunHeadlessOnline(run, out, device);
    std::fclose(out);
    const std::string windowOut = ReadAll(transcript);
    if (HasFailure() || status != 0) std::cerr << "---- window ----\n" << windowOut << "----\n";

    EXPECT_EQ(status, 0) << "the window's player left after its match";
    // Every control was reached through the mouse: the title's online button, the lobby's
    // random match, the name dialog, the result screen's title button.
    for (const char* step : {"online title online", "online lobby random match", "online name Person",
                             "online start seat=", "online stamp", "online result match=1", "online leave"})
        EXPECT_NE(windowOut.find(step), std::string::npos) << step;
    EXPECT_EQ(windowOut.find("refused, switched off"), std::string::npos);
    // A whole match: both devices end with the service's points.
    ASSERT_TRUE(alice.WaitFor("online final ", 60.0));
    EXPECT_EQ(LineAfter(windowOut, "online final "), alice.LineAfter("online final "));
    EXPECT_TRUE(alice.Has("online opponent left")) << "the bot asked for its rematch and saw the window's player go";
    for (const Moment& m : moments) EXPECT_FALSE(m.path.empty()) << "the window never showed its " << m.name;
    EXPECT_TRUE(Near(balloonPixel, {1.0f, 0.93f, 0.55f, 1.0f})) << "the rematch balloon is drawn";
}

}  // namespace
