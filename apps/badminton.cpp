// The game in a desktop window: the host runs the registered scenes, the scene and the UI are
// drawn with OpenGL and Dear ImGui, the mouse is the touch screen and the sounds play through
// SDL2_mixer. With --screenshot it renders frames off screen instead and writes a PNG.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "CommandLine.h"
#include "MatchLauncher.h"
#include "app/GameBoot.h"
#include "data/Language.h"
#include "desktop/AdOverlay.h"
#include "desktop/DesktopAudio.h"
#include "desktop/DesktopInput.h"
#include "desktop/DesktopWindow.h"
#include "desktop/SceneRenderer.h"
#include "desktop/Screenshot.h"
#include "desktop/UiRenderer.h"
#include "match/controller/MatchRunOptions.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/Time.h"
#include "services/ads/AdManager.h"

namespace {

// The display loop's pace when the game asks for none.
constexpr int DefaultFrameRate = 60;
constexpr double ScreenshotFrameTime = 1.0 / 60.0;

struct Options {
    std::string dataDir;
    std::string scene = MatchLauncher::SceneName;
    // --mode ...: straight into the match, past the launcher.
    bool match = false;
    MatchRunOptions matchOptions;
    std::string screenshot;
    long long frames = 1;
    int width = 0;
    int height = 0;
};

void PrintUsage() {
    std::puts("usage: badminton [--data-dir DIR] [--scene NAME]");
    std::puts("                 [--mode free --cpu N --length L | --mode board --stage N | --mode tutorial [--step K] | --mode bonus]");
    std::puts("                 [--screenshot FILE [--frames N]] [--width W --height H]");
    std::puts("  --scene NAME       scene to load first (default the launcher)");
    std::puts("  --mode free        play a free battle against CPU N (id 1 to 100) at match length L (1 to 12)");
    std::puts("  --mode board       play battle-board stage N (1 to 200)");
    std::puts("  --mode tutorial    play the tutorial from step K (1 to 5)");
    std::puts("  --mode bonus       play the bonus stage");
    std::puts("  --screenshot FILE  render off screen and write the last frame as a PNG");
    std::puts("  --frames N         frames to render for the screenshot, at 1/60 s each (default 1)");
    std::puts("  --width, --height  screen size in pixels (default a 540 x 960 window; 1080 x 1920 off screen)");
}

// 0 to go on, otherwise the exit status.
int ParseOptions(int argc, char** argv, Options& o) {
    std::vector<std::string_view> matchArgs;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long long number = 0;
        if (arg == "--data-dir" && hasValue) {
            o.dataDir = argv[++i];
        } else if (arg == "--scene" && hasValue) {
            o.scene = argv[++i];
        } else if (arg == "--screenshot" && hasValue) {
            o.screenshot = argv[++i];
        } else if ((arg == "--frames" || arg == "--width" || arg == "--height") && hasValue) {
            if (!ParseCount(argv[++i], number) || number > 100000 || (arg != "--frames" && number < 1)) {
                std::fprintf(stderr, "%s needs a whole number in range, not %s\n", argv[i - 1], argv[i]);
                return 2;
            }
            if (arg == "--frames") o.frames = number;
            if (arg == "--width") o.width = static_cast<int>(number);
            if (arg == "--height") o.height = static_cast<int>(number);
        } else if ((arg == "--mode" || arg == "--cpu" || arg == "--length" || arg == "--stage" || arg == "--step") && hasValue) {
            o.match |= arg == "--mode";
            matchArgs.push_back(arg);
            matchArgs.push_back(argv[++i]);
        } else if (arg == "--help") {
            PrintUsage();
            return -1;
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            PrintUsage();
            return 2;
        }
    }
    std::vector<std::string_view> rest;
    std::string error;
    if (!MatchRunOptions::Parse(matchArgs, o.matchOptions, rest, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!matchArgs.empty() && !o.match) {
        std::fputs("--cpu, --length, --stage and --step choose a match: give --mode too\n", stderr);
        return 2;
    }
    return 0;
}

// One frame drawn: the scene through its cameras, then the UI over it.
void Draw(desktop::DesktopWindow& window, desktop::SceneRenderer& scene, desktop::UiRenderer& ui, platform::Host& host, float realDt) {
    window.BeginFrame(host);
    scene.Render(host);
    ui.Render(host, realDt);
}

int RunScreenshot(const Options& o, platform::Host& host) {
    desktop::WindowOptions wo;
    wo.offscreen = true;
    auto window = desktop::DesktopWindow::Open(wo);
    if (!window) return 1;
    desktop::SceneRenderer scene;
    desktop::UiRenderer ui;
    for (long long f = 0; f < o.frames && !host.QuitRequested(); ++f) host.Step(ScreenshotFrameTime);
    Draw(*window, scene, ui, host, static_cast<float>(ScreenshotFrameTime));
    const desktop::Image image = desktop::ReadFramebuffer(host.ScreenWidth(), host.ScreenHeight());
    if (!desktop::WritePng(o.screenshot, image)) return 1;
    std::printf("badminton: %s after %lld frames of %s (%d x %d)\n", o.screenshot.c_str(),
                static_cast<long long>(platform::Time::FrameCount()), platform::SceneManager::GetActiveScene().name.c_str(),
                image.width, image.height);
    return 0;
}

int RunWindow(const Options& o, platform::Host& host) {
    desktop::WindowOptions wo;
    if (o.width > 0) wo.width = o.width;
    if (o.height > 0) wo.height = o.height;
    auto window = desktop::DesktopWindow::Open(wo);
    if (!window) {
        std::fputs("badminton: no window can be opened here; badminton-headless runs the game without one\n", stderr);
        return 1;
    }
    desktop::SceneRenderer scene;
    desktop::UiRenderer ui;
    desktop::DesktopInput input;
    desktop::DesktopAudio audio(GAME_SOUND_DIR);
    audio.Open();

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto next = last;
    bool running = true;
    while (running && !host.QuitRequested()) {
        const auto now = Clock::now();
        const float realDt = std::chrono::duration<float>(now - last).count();
        last = now;
        try {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                running = window->HandleEvent(event, host) && running;
                input.HandleEvent(event);
            }
            window->SyncScreen(host);
            input.SetWindowSize(window->WindowWidth(), window->WindowHeight(), window->DrawableWidth(), window->DrawableHeight());
            // A paused app (its window minimised) stands still unless it runs in the background.
            const bool still = host.ApplicationPaused() && !host.RunInBackground();
            audio.SetPaused(still);
            if (!still) {
                input.Apply(host);
                audio.Play(host);
                host.Step(realDt);
                audio.Play(host);
                Draw(*window, scene, ui, host, realDt);
                window->Present();
            }
        } catch (const std::exception& e) {
            platform::Log::Error(std::string("badminton: the frame failed: ") + e.what());
        }
        // Vertical sync paces a real display; this keeps the pace where it does not (a software
        // renderer, a hidden window).
        const int rate = platform::Time::TargetFrameRate() > 0 ? platform::Time::TargetFrameRate() : DefaultFrameRate;
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        if (next < Clock::now()) next = Clock::now();
        std::this_thread::sleep_until(next);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (int status = ParseOptions(argc, argv, o)) return status < 0 ? 0 : status;
    platform::DeviceInfo device = platform::DeviceInfo::FromEnvironment();
    if (!o.dataDir.empty()) device.dataFolder = o.dataDir;
    platform::Services::SetDevice(&device);
    platform::SqliteKeyValueStore store(
        (std::filesystem::path(device.dataFolder) / platform::SqliteKeyValueStore::DefaultFileName).string());
    platform::Services::SetStore(&store);

    int status = 0;
    {
        platform::HostSettings settings;
        settings.assetFolder = GAME_ASSET_DIR;
        if (o.width > 0) settings.screenWidth = o.width;
        if (o.height > 0) settings.screenHeight = o.height;
        platform::Host host(settings);
        GameBoot::AtLoad();
        desktop::AdOverlay::Install();
        // The player's stored language, else the system's, and the ad list: the application
        // root's start-up does this in the full game; the launcher stands in for it here.
        Language::SetLanguage();
        QM::Ad::AdManager::Initialize();
        MatchLauncher::Register();
        if (!o.match && !platform::SceneManager::IsRegistered(o.scene)) {
            std::fprintf(stderr, "no scene named %s\n", o.scene.c_str());
            status = 2;
        } else {
            if (o.match) {
                MatchLauncher::Start(o.matchOptions);
            } else {
                platform::SceneManager::LoadScene(o.scene);
            }
            status = o.screenshot.empty() ? RunWindow(o, host) : RunScreenshot(o, host);
            host.Shutdown();
        }
    }
    store.Save();
    platform::Services::SetStore(nullptr);
    return status;
}
