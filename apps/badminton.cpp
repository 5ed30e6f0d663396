// The game in a desktop window: the host runs the registered scenes, the scene and the UI are
// drawn with OpenGL and Dear ImGui, the mouse is the touch screen and the sounds play through
// SDL2_mixer. With --screenshot it renders frames off screen instead and writes a PNG.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "DesktopCommandLine.h"
#include "MatchStart.h"
#include "app/GameBoot.h"
#include "app/MainScene.h"
#include "data/Language.h"
#include "desktop/AdOverlay.h"
#include "desktop/DesktopAudio.h"
#include "desktop/DesktopInput.h"
#include "desktop/DesktopWindow.h"
#include "desktop/LayoutReport.h"
#include "desktop/SceneRenderer.h"
#include "desktop/Screenshot.h"
#include "desktop/UiRenderer.h"
#include "match/controller/MatchRunOptions.h"
#include "platform/Host.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Services.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/AdManager.h"
#include "platform/UrlOpener.h"
#include "server/RequestRunner.h"
#include "services/AttScene.h"

namespace {

// The display loop's pace when the game asks for none.
constexpr int DefaultFrameRate = 60;
constexpr double ScreenshotFrameTime = 1.0 / 60.0;
// The exit status when no display answers, so scripts/run can run the headless game instead.
constexpr int NoDisplayStatus = 3;
// The exit status of a screenshot whose layout report lists findings.
constexpr int LayoutFindingsStatus = 4;
// After the quit callbacks the reports they sent get this long to leave.
constexpr double QuitReportSeconds = 3.0;

// One frame drawn: the scene through its cameras (unless a screen's backdrop hides it all), then
// the UI over it. False when there is nothing to draw into (an off-screen framebuffer that could
// not be made).
bool Draw(desktop::DesktopWindow& window, desktop::SceneRenderer& scene, desktop::UiRenderer& ui, platform::Host& host, float realDt) {
    if (!window.BeginFrame(host)) return false;
    if (!ui.HidesScene(host)) scene.Render(host);
    ui.Render(host, realDt);
    return true;
}

int RunScreenshot(const DesktopOptions& o, platform::Host& host, desktop::AdOverlay* overlay) {
    desktop::WindowOptions wo;
    wo.offscreen = true;
    auto window = desktop::DesktopWindow::Open(wo);
    if (!window) return 1;
    desktop::SceneRenderer scene;
    desktop::UiRenderer ui;
    for (long long f = 0; f < o.frames && !host.QuitRequested(); ++f) {
        host.Step(ScreenshotFrameTime);
        platform::HttpClient::PaceFrame(ScreenshotFrameTime);
    }
    if (!Draw(*window, scene, ui, host, static_cast<float>(ScreenshotFrameTime))) {
        std::fprintf(stderr, "badminton: no off-screen framebuffer of %d x %d can be made here\n", host.ScreenWidth(),
                     host.ScreenHeight());
        return 1;
    }
    const desktop::Image image = desktop::ReadFramebuffer(host.ScreenWidth(), host.ScreenHeight());
    if (!desktop::WritePng(o.screenshot, image)) return 1;
    int status = 0;
    if (!o.layout.empty()) {
        std::optional<platform::Rect> banner;
        if (overlay && overlay->banner->ActiveInHierarchy())
            banner = overlay->banner->GetComponent<platform::ui::RectTransform>()->ScreenRect();
        const desktop::LayoutReport report = desktop::LayoutReport::Of(host, ui, banner);
        std::ofstream file(o.layout, std::ios::binary | std::ios::trunc);
        file << report.Text();
        if (!file) {
            std::fprintf(stderr, "badminton: the layout report cannot be written to %s\n", o.layout.c_str());
            return 1;
        }
        if (report.Total() > 0) status = LayoutFindingsStatus;
    }
    std::printf("badminton: %s after %lld frames of %s (%d x %d)\n", o.screenshot.c_str(),
                static_cast<long long>(platform::Time::FrameCount()), platform::SceneManager::GetActiveScene().name.c_str(),
                image.width, image.height);
    return status;
}

int RunWindow(const DesktopOptions& o, platform::Host& host) {
    desktop::WindowOptions wo;
    if (o.width > 0) wo.width = o.width;
    if (o.height > 0) wo.height = o.height;
    auto window = desktop::DesktopWindow::Open(wo);
    if (!window) {
        std::fputs("badminton: no window can be opened here; badminton-headless runs the game without one\n", stderr);
        return NoDisplayStatus;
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
            // The mouse maps onto the screen the last step left (a match may have changed its size).
            input.SetWindowSize(window->WindowWidth(), window->WindowHeight(), host.ScreenWidth(), host.ScreenHeight());
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                running = window->HandleEvent(event, host) && running;
                input.HandleEvent(event);
            }
            window->SyncScreen(host);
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
    // A player's run draws fresh numbers; scripted matches install their own seeded source.
    platform::Services::SeedDefaultRandomFromEntropy();
    DesktopOptions o;
    if (int status = ParseDesktopOptions(argc, argv, o)) return status < 0 ? 0 : status;
    platform::DeviceInfo device = platform::DeviceInfo::FromEnvironment();
    if (!o.dataDir.empty()) device.dataFolder = o.dataDir;
    platform::Services::SetDevice(&device);
    // Opened once the command line is known to name a scene that exists, so a mistyped one
    // touches no saved data.
    std::unique_ptr<platform::SqliteKeyValueStore> store;
    // Links open in the system's browser; store and mail links are logged (no such apps here).
    platform::SystemUrlOpener urlOpener;
    platform::UrlOpener::SetCurrent(&urlOpener);

    int status = 0;
    {
        platform::HostSettings settings;
        settings.assetFolder = GAME_ASSET_DIR;
        if (o.width > 0) settings.screenWidth = o.width;
        if (o.height > 0) settings.screenHeight = o.height;
        platform::Host host(settings);
        GameBoot::AtLoad();
        desktop::AdOverlay* overlay = desktop::AdOverlay::Install();
        if (o.banner) overlay->ShowBanner();
        // The ad list, as the application root's start-up fetches it (a second start does
        // nothing), so the matches have their ads.
        QM::Ad::AdManager::Initialize();
        // The game starts in the consent scene, then the main scene: sign-in, then the title.
        const std::string scene = o.scene.empty() ? std::string(AttScene::Name) : o.scene;
        if (!o.match && !platform::SceneManager::IsRegistered(scene)) {
            std::fprintf(stderr, "badminton: no scene named %s\n", scene.c_str());
            status = 2;
        } else {
            store = std::make_unique<platform::SqliteKeyValueStore>(
                (std::filesystem::path(device.dataFolder) / platform::SqliteKeyValueStore::DefaultFileName).string());
            platform::Services::SetStore(store.get());
            // The player's stored language, else the system's, for runs that start past the
            // application root's start-up (a match, a scene of its own); the start-up sets it again.
            Language::SetLanguage();
            if (o.match) {
                // Straight into the match: the application root without its start-up.
                MainScene::Build();
                MatchStart::Start(o.matchOptions);
            } else {
                platform::SceneManager::LoadScene(scene);
            }
            status = o.screenshot.empty() ? RunWindow(o, host) : RunScreenshot(o, host, overlay);
            host.Shutdown();
            QM3::Mvc::Core::RequestRunner::Instance().FinishAll(QuitReportSeconds);
        }
    }
    // Requests still open at quit are released and named in the log.
    platform::HttpClient::Shutdown();
    if (store) store->Save();
    platform::UrlOpener::SetCurrent(nullptr);
    platform::Services::SetStore(nullptr);
    return status;
}
