// One drawn frame of the desktop test scene (three solids on a floor, a label and a button) in
// the off-screen window, beside the host's simulation step of the same scene; and one drawn
// frame of a match's rally in flight beside the match's own step. Rendering runs on
// this machine's software OpenGL, so the ratio says how much of a 60 fps frame drawing takes
// against the game's own work.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <memory>

#include "DesktopTestScene.h"
#include "app/GameBoot.h"
#include "app/MainScene.h"
#include "match/GameController.h"
#include "match/GameScene.h"
#include "match/MatchScenePieces.h"
#include "match/Racket.h"
#include "match/Shuttle.h"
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
// up; 0 when none ran.
double TimeDrawnFrames(benchmark::State& state, desktop::DesktopWindow& window, platform::Host& host) {
    desktop::SceneRenderer renderer;
    desktop::UiRenderer ui;
    auto frame = [&] {
        window.BeginFrame(host);
        renderer.Render(host);
        ui.Render(host, static_cast<float>(FrameTime));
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

// A free battle with both sides played by the CPU, stepped until the shuttle is in flight.
struct RallyScene {
    platform::MemoryKeyValueStore store;
    platform::SeededRandom random{7};
    GameController* game = nullptr;

    RallyScene() {
        platform::Services::SetStore(&store);
        platform::Services::SetRandom(&random);
    }
    ~RallyScene() {
        platform::Services::SetRandom(nullptr);
        platform::Services::SetStore(nullptr);
    }
    bool Start(platform::Host& host) {
        GameBoot::AtLoad();
        GameController::BattleTypeSet = GameController::BattleType::FreeBattle;
        MainScene::Build();
        game = GameScene::Build();
        if (!game) return false;
        game->player1->isCpu = true;
        const platform::Transform* shuttle = &static_cast<MatchScenePieces*>(game->pieces)->shuttle->GetTransform();
        for (int i = 0; i < 60 * 30; ++i) {
            host.Step(FrameTime);
            if (shuttle->Position().y > 1.6f && !game->rallyEnd) return true;
        }
        return false;
    }
};

// One drawn frame of a rally in flight, beside one simulation step of the same match (timed
// in the same run: the match's step is far heavier than the test scene's).
void BM_RenderRallyFrame(benchmark::State& state) {
    platform::HostSettings settings;
    settings.assetFolder = GAME_ASSET_DIR;
    settings.screenWidth = static_cast<int>(state.range(0));
    settings.screenHeight = static_cast<int>(state.range(1));
    RallyScene rally;
    platform::Host host(settings);
    desktop::WindowOptions options;
    options.offscreen = true;
    auto window = desktop::DesktopWindow::Open(options);
    if (!window || !rally.Start(host)) {
        state.SkipWithError(window ? "no rally in flight" : "no off-screen OpenGL 3.3 context");
        return;
    }
    // The match's own step, a frame at a time from the rally's start.
    constexpr int StepRounds = 30;
    const auto stepStart = std::chrono::steady_clock::now();
    for (int i = 0; i < StepRounds; ++i) host.Step(FrameTime);
    const double stepSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count() / StepRounds;
    if (const double perFrame = TimeDrawnFrames(state, *window, host); perFrame > 0.0) {
        state.counters["match_step_ms"] = stepSeconds * 1000.0;
        state.counters["ratio_to_step"] = perFrame / stepSeconds;
        state.counters["share_of_60fps_frame"] = perFrame / FrameTime;
    }
}
BENCHMARK(BM_RenderRallyFrame)->Args({540, 960})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
