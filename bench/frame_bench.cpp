// One drawn frame of the desktop test scene (three solids on a floor, a label and a button) in
// the off-screen window, beside the host's simulation step of the same scene; and one drawn
// frame of a match's rally in flight and of its result screen beside the match's own step.
// Also the achievements screen's frame with every goal shown, drawn with its rows outside the
// view switched off against the same screen with every row's content on. And menu screens
// full of pictures at the phone's full size, with the first frame (the one that makes the
// pictures' textures) counted apart from the steady ones.
// Rendering runs on this machine's software OpenGL, so the ratio says how much of a 60 fps
// frame drawing takes against the game's own work.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <chrono>
#include <functional>
#include <memory>

#include "AllocationCounter.h"
#include "DesktopTestScene.h"
#include "app/GameBoot.h"
#include "app/MainScene.h"
#include "app/TitleManager.h"
#include "app/achievement/AchievementManager.h"
#include "app/achievement/AchievementScene.h"
#include "data/MstData.h"
#include "data/SaveData.h"
#include "match/controller/GameController.h"
#include "match/controller/GameScene.h"
#include "match/controller/MatchScenePieces.h"
#include "match/result/Result.h"
#include "match/racket/Racket.h"
#include "match/shuttle/Shuttle.h"
#include "platform/SceneManager.h"
#include "desktop/DesktopWindow.h"
#include "desktop/SceneRenderer.h"
#include "desktop/UiRenderer.h"
#include "platform/Host.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Transform.h"

namespace {

constexpr double FrameTime = 1.0 / 60.0;

// Seconds per drawn frame (scene and UI) over the benchmark's iterations, after a few to warm
// up; 0 when none ran. shown, when given, puts each drawn frame where it is seen.
double TimeDrawnFrames(benchmark::State& state, desktop::DesktopWindow& window, platform::Host& host,
                       const std::function<void()>& shown = {}) {
    desktop::SceneRenderer renderer;
    desktop::UiRenderer ui;
    auto frame = [&] {
        window.BeginFrame(host);
        if (!ui.HidesScene(host)) renderer.Render(host);
        ui.Render(host, static_cast<float>(FrameTime));
        if (shown) shown();
        glFinish();  // the frame is done only when the pixels are
    };
    for (int i = 0; i < 5; ++i) frame();
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return frames > 0 ? seconds / static_cast<double>(frames) : 0.0;
}

// Seconds per host step of the test scene, timed in the same run as the drawn frames.
double StepSeconds() {
    platform::Host host;
    DesktopTestScene scene;
    scene.Build();
    for (int i = 0; i < 10; ++i) host.Step(FrameTime);
    constexpr int Rounds = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Rounds; ++i) host.Step(FrameTime);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / Rounds;
}

void BM_SimulationStep(benchmark::State& state) {
    platform::Host host;
    DesktopTestScene scene;
    scene.Build();
    for (int i = 0; i < 10; ++i) host.Step(FrameTime);
    for (auto _ : state) host.Step(FrameTime);
}
BENCHMARK(BM_SimulationStep);

// Arguments: the screen's width and height in pixels.
void BM_RenderFrame(benchmark::State& state) {
    // Before this benchmark's own host: one host runs at a time.
    const double stepSeconds = StepSeconds();
    platform::HostSettings settings;
    settings.screenWidth = static_cast<int>(state.range(0));
    settings.screenHeight = static_cast<int>(state.range(1));
    platform::Host host(settings);
    desktop::WindowOptions options;
    options.offscreen = true;
    auto window = desktop::DesktopWindow::Open(options);
    if (!window) {
        state.SkipWithError("no off-screen OpenGL 3.3 context");
        return;
    }
    DesktopTestScene scene;
    scene.Build();
    host.Step(FrameTime);
    if (const double perFrame = TimeDrawnFrames(state, *window, host); perFrame > 0.0) {
        state.counters["ratio_to_step"] = perFrame / stepSeconds;
        state.counters["share_of_60fps_frame"] = perFrame / FrameTime;
    }
}
BENCHMARK(BM_RenderFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// A free battle with both sides played by the CPU, stepped to the moment a frame is timed at.
struct MatchScene {
    platform::MemoryKeyValueStore store;
    platform::SeededRandom random{7};
    GameController* game = nullptr;

    MatchScene() {
        platform::Services::SetStore(&store);
        platform::Services::SetRandom(&random);
    }
    ~MatchScene() {
        platform::Services::SetRandom(nullptr);
        platform::Services::SetStore(nullptr);
    }
    // Builds the match; false when the scene could not be built.
    bool Build(bool shortestLength) {
        GameBoot::AtLoad();
        if (shortestLength) {
            SaveData::SetFreeLastSelectNumber(0);
            SaveData::SetFreeLastSelectGameTime(0);
        }
        GameController::BattleTypeSet = GameController::BattleType::FreeBattle;
        MainScene::Build();
        game = GameScene::Build();
        if (!game) return false;
        game->player1->isCpu = true;
        return true;
    }
    // Steps the match until done() holds, for at most the given seconds of play.
    template <typename Done>
    bool StepUntil(platform::Host& host, double seconds, Done done) {
        for (int i = 0; i < static_cast<int>(seconds / FrameTime); ++i) {
            host.Step(FrameTime);
            if (done()) return true;
        }
        return false;
    }
    // To a rally in flight.
    bool Start(platform::Host& host) {
        if (!Build(false)) return false;
        const platform::Transform* shuttle = &static_cast<MatchScenePieces*>(game->pieces)->shuttle->GetTransform();
        return StepUntil(host, 30.0, [&] { return shuttle->Position().y > 1.6f && !game->rallyEnd; });
    }
    // A whole match of the shortest length, to its open result dialog.
    bool PlayToResult(platform::Host& host) {
        if (!Build(true)) return false;
        const Result* result = static_cast<MatchScenePieces*>(game->pieces)->result;
        if (!result) return false;
        return StepUntil(host, 300.0, [&] { return result->resultDialog && result->resultDialog->ActiveInHierarchy(); });
    }
};

// One drawn frame of a match scene reached by reach(), beside one simulation step of the same
// match from there (timed in the same run: the match's step is far heavier than the test
// scene's).
template <typename Reach>
void RenderMatchFrame(benchmark::State& state, Reach reach, const char* unreached,
                      const std::function<void(platform::Host&)>& shown = {}) {
    platform::HostSettings settings;
    settings.assetFolder = GAME_ASSET_DIR;
    settings.screenWidth = static_cast<int>(state.range(0));
    settings.screenHeight = static_cast<int>(state.range(1));
    MatchScene match;
    platform::Host host(settings);
    desktop::WindowOptions options;
    options.offscreen = true;
    auto window = desktop::DesktopWindow::Open(options);
    if (!window || !reach(match, host)) {
        state.SkipWithError(window ? unreached : "no off-screen OpenGL 3.3 context");
        return;
    }
    // The match's own step, a frame at a time from there.
    constexpr int StepRounds = 30;
    const auto stepStart = std::chrono::steady_clock::now();
    for (int i = 0; i < StepRounds; ++i) host.Step(FrameTime);
    const double stepSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count() / StepRounds;
    std::function<void()> show;
    if (shown) show = [&] { shown(host); };
    if (const double perFrame = TimeDrawnFrames(state, *window, host, show); perFrame > 0.0) {
        state.counters["match_step_ms"] = stepSeconds * 1000.0;
        state.counters["ratio_to_step"] = perFrame / stepSeconds;
        state.counters["share_of_60fps_frame"] = perFrame / FrameTime;
    }
}

// A rally in flight.
void BM_RenderRallyFrame(benchmark::State& state) {
    RenderMatchFrame(state, [](MatchScene& match, platform::Host& host) { return match.Start(host); }, "no rally in flight");
}
BENCHMARK(BM_RenderRallyFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// A rally in flight in a window of the benchmark's size, drawn as the game draws a match there:
// at the match's render scale (three quarters of the window) into the off-screen target, then
// scaled up into a picture of the window's size, as a visible window shows it.
void BM_RenderScaledRallyFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    TitleManager::ScreenFix = true;
    TitleManager::ScreenWidth = width;
    TitleManager::ScreenHeight = height;
    unsigned picture = 0;
    unsigned pictureColor = 0;
    RenderMatchFrame(
        state, [](MatchScene& match, platform::Host& host) { return match.Start(host); }, "no rally in flight",
        [&](platform::Host& host) {
            if (!picture) {
                glGenFramebuffers(1, &picture);
                glGenRenderbuffers(1, &pictureColor);
                glBindRenderbuffer(GL_RENDERBUFFER, pictureColor);
                glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
                GLint drawn = 0;
                glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawn);
                glBindFramebuffer(GL_FRAMEBUFFER, picture);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pictureColor);
                glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawn));
                state.counters["render_width"] = host.ScreenWidth();
            }
            GLint drawn = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawn);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(drawn));
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture);
            glBlitFramebuffer(0, 0, host.ScreenWidth(), host.ScreenHeight(), 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawn));
        });
    if (picture) {
        glDeleteFramebuffers(1, &picture);
        glDeleteRenderbuffers(1, &pictureColor);
    }
    TitleManager::ScreenFix = false;
}
BENCHMARK(BM_RenderScaledRallyFrame)->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The result screen: the open result dialog over the court after a whole match.
void BM_RenderResultFrame(benchmark::State& state) {
    RenderMatchFrame(state, [](MatchScene& match, platform::Host& host) { return match.PlayToResult(host); },
                     "no result within five minutes of play");
}
BENCHMARK(BM_RenderResultFrame)->Args({540, 960})->Unit(benchmark::kMillisecond);

// Runs body(host, window) on a host of the benchmark's screen size (its two arguments) over an
// in-memory store, the game booted, with the off-screen window; skips when no window opens.
template <typename Body>
void OnMenuHost(benchmark::State& state, Body body) {
    platform::HostSettings settings;
    settings.assetFolder = GAME_ASSET_DIR;
    settings.screenWidth = static_cast<int>(state.range(0));
    settings.screenHeight = static_cast<int>(state.range(1));
    platform::MemoryKeyValueStore store;
    platform::Services::SetStore(&store);
    {
        platform::Host host(settings);
        desktop::WindowOptions options;
        options.offscreen = true;
        auto window = desktop::DesktopWindow::Open(options);
        if (!window) {
            state.SkipWithError("no off-screen OpenGL 3.3 context");
        } else {
            GameBoot::AtLoad();
            body(host, *window);
        }
    }
    platform::Services::SetStore(nullptr);
}

// The achievements screen with all seventy goals claimed, so every row is in the list. The
// benchmark's frames are the screen as it runs (rows outside the view switched off); the same
// run times as many frames with every row's content on, and counts what a steady step
// allocates.
void BM_AchievementsFrame(benchmark::State& state) {
    OnMenuHost(state, [&](platform::Host& host, desktop::DesktopWindow& window) {
        for (const AchievementMst& row : MstData::AchievementMsts()) SaveData::SetAchievementState(row.id, 1);
        MainScene::Build();
        AchievementManager* manager = AchievementScene::Build();
        for (int i = 0; i < 30; ++i) host.Step(FrameTime);

        constexpr int Steps = 120;
        const long long before = bench::AllocationCount();
        for (int i = 0; i < Steps; ++i) host.Step(FrameTime);
        const double allocationsPerStep = static_cast<double>(bench::AllocationCount() - before) / Steps;

        desktop::SceneRenderer renderer;
        desktop::UiRenderer ui;
        auto frame = [&] {
            host.Step(FrameTime);
            window.BeginFrame(host);
            if (!ui.HidesScene(host)) renderer.Render(host);
            ui.Render(host, static_cast<float>(FrameTime));
            glFinish();
        };
        for (int i = 0; i < 5; ++i) frame();
        long long frames = 0;
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            frame();
            ++frames;
        }
        const double culled =
            frames > 0 ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames : 0.0;

        // Every row's content on, and kept on: the rows lose their view, so nothing culls them.
        for (const auto& handle : manager->achievementNodes) {
            AchievementNode* node = handle.Get();
            if (!node) continue;
            node->canvas = nullptr;
            node->active = true;
            if (platform::GameObject* content = node->parent.Get()) content->SetActive(true);
        }
        for (int i = 0; i < 5; ++i) frame();
        const long long allOnFrames = std::max(frames, 20LL);
        const auto allOnStart = std::chrono::steady_clock::now();
        for (long long i = 0; i < allOnFrames; ++i) frame();
        const double allOn = std::chrono::duration<double>(std::chrono::steady_clock::now() - allOnStart).count() /
                             static_cast<double>(allOnFrames);
        if (culled > 0.0 && allOn > 0.0) {
            state.counters["culled_to_all_on"] = culled / allOn;
            state.counters["all_on_ms"] = allOn * 1000.0;
        }
        state.counters["allocations_per_step"] = allocationsPerStep;
    });
}
BENCHMARK(BM_AchievementsFrame)->Args({540, 960})->Unit(benchmark::kMillisecond);

// A menu screen opened by its scene name and left to settle; the counters give the first drawn
// frame apart (it makes every picture's texture) and the steady frame's share of a 60 fps
// frame. Arguments: the screen's width and height in pixels.
void RenderMenuFrame(benchmark::State& state, const char* sceneName) {
    OnMenuHost(state, [&](platform::Host& host, desktop::DesktopWindow& window) {
        // Every racket owned, so the racket screen shows each one's picture.
        for (const RacketMst& row : MstData::RacketMsts()) SaveData::SetRacketLevel(row.id, 1);
        platform::SceneManager::LoadScene(sceneName);
        for (int i = 0; i < 60; ++i) host.Step(FrameTime);
        desktop::SceneRenderer renderer;
        desktop::UiRenderer ui;
        const auto firstStart = std::chrono::steady_clock::now();
        window.BeginFrame(host);
        if (!ui.HidesScene(host)) renderer.Render(host);
        ui.Render(host, static_cast<float>(FrameTime));
        glFinish();
        const double first = std::chrono::duration<double>(std::chrono::steady_clock::now() - firstStart).count();
        if (const double perFrame = TimeDrawnFrames(state, window, host); perFrame > 0.0) {
            state.counters["first_frame_ms"] = first * 1000.0;
            state.counters["share_of_60fps_frame"] = perFrame / FrameTime;
            state.counters["pictures"] = ui.LastStats().pictures;
        }
    });
}

void BM_RacketScreenFrame(benchmark::State& state) { RenderMenuFrame(state, "RacketSelect"); }
BENCHMARK(BM_RacketScreenFrame)->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_ShopScreenFrame(benchmark::State& state) { RenderMenuFrame(state, "Shop"); }
BENCHMARK(BM_ShopScreenFrame)->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_TitleScreenFrame(benchmark::State& state) { RenderMenuFrame(state, "Title"); }
BENCHMARK(BM_TitleScreenFrame)->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
