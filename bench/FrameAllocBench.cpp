// Heap allocations in a steady frame of the demo level. Every operator new of the process is
// counted while a frame runs; after warm-up (loads done, lists grown to size) a frame should
// allocate nothing, so that a phone's frame never waits on the allocator.
#include "bench/AllocationCounter.h"
#include "core/Engine.h"
#include "lantern/GameApp.h"
#include "window/Window.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace lantern;

constexpr float FRAME = 1.0f / 60;
// Enough for the scene load, the first agent paths and the first bursts to settle.
constexpr int WARM_UP_FRAMES = 300;

LaunchOptions DemoOptions(bool headless) {
    LaunchOptions options;
    options.headless = headless;
    options.demo = true;
    options.frames = 0;
    options.contentDir = LANTERN_CONTENT_DIR;
    options.storePath = (std::filesystem::temp_directory_path() / "lantern-frame-alloc-bench.db").string();
    return options;
}

void RunSteadyFrames(benchmark::State& state, GameApp& app) {
    Engine& engine = *app.GetEngine();
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
        engine.Tick(FRAME);
    }
    long frames = 0;
    ResetAllocationCount();
    for (auto _ : state) {
        CountAllocations(true);
        engine.Tick(FRAME);
        CountAllocations(false);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationsCounted()) / static_cast<double>(frames);
}

void BM_DemoFrameHeadless(benchmark::State& state) {
    GameApp app(DemoOptions(true));
    if (app.Run() != 0) {
        state.SkipWithError("the demo level does not load");
        return;
    }
    RunSteadyFrames(state, app);
}
BENCHMARK(BM_DemoFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_DemoFrameDrawn(benchmark::State& state) {
    if (!DisplayAvailable()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    GameApp app(DemoOptions(false));
    if (app.Run() != 0 || !app.IsWindowed()) {
        state.SkipWithError("no GL window here");
        return;
    }
    RunSteadyFrames(state, app);
}
BENCHMARK(BM_DemoFrameDrawn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
