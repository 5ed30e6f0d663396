// One drawn frame of the desktop test scene (three solids on a floor, a label and a button) in
// the off-screen window, beside the host's simulation step of the same scene. Rendering runs on
// this machine's software OpenGL, so the ratio says how much of a 60 fps frame drawing takes
// against the game's own work.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <chrono>
#include <memory>

#include "DesktopTestScene.h"
#include "desktop/DesktopWindow.h"
#include "desktop/SceneRenderer.h"
#include "desktop/UiRenderer.h"
#include "platform/Host.h"

namespace {

constexpr double FrameTime = 1.0 / 60.0;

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
    desktop::SceneRenderer renderer;
    desktop::UiRenderer ui;
    auto frame = [&] {
        window->BeginFrame(host);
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
    const double renderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (frames > 0) {
        const double perFrame = renderSeconds / static_cast<double>(frames);
        state.counters["ratio_to_step"] = perFrame / stepSeconds;
        state.counters["share_of_60fps_frame"] = perFrame / FrameTime;
    }
}
BENCHMARK(BM_RenderFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
