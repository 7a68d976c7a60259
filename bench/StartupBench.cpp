// Start-up, headless: from launching the game (content check, preference store, every
// facility, the start-up scene) to the end of the first frame, in which the loading screen
// opens. Each iteration is a whole launch; "FirstRun" starts from an empty store,
// "LaterRun" from the store an earlier launch left.
#include "lantern/GameApp.h"

#include "core/Log.h"
#include "core/WorldObject.h"
#include "ui/framework/CanvasManager.h"
#include "ui/framework/UiConfig.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace lantern {
namespace {

std::string StorePath() {
    return (std::filesystem::temp_directory_path() /
            ("lantern-startup-bench-" + std::to_string(::getpid()) + ".db"))
        .string();
}

void RemoveStore(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path + suffix);
    }
}

bool LaunchToLoadingScreen(const std::string& storePath) {
    LaunchOptions options;
    options.headless = true;
    options.frames = 1;
    options.contentDir = LANTERN_CONTENT_DIR;
    options.storePath = storePath;
    SilentLogSink sink;
    GameApp app(options, &sink);
    if (app.Run() != 0 || !CanvasManager::Ins) {
        return false;
    }
    auto loading = CanvasManager::Ins->LoadedUI.find(UiConfig::Loading);
    return loading != CanvasManager::Ins->LoadedUI.end() && loading->second->Object().ActiveInWorld();
}

void BM_StartupToLoadingScreen(benchmark::State& state, bool firstRun) {
    const std::string storePath = StorePath();
    RemoveStore(storePath);
    if (!firstRun && !LaunchToLoadingScreen(storePath)) {
        state.SkipWithError("the start-up scene did not open the loading screen");
    }
    for (auto _ : state) {
        if (firstRun) {
            state.PauseTiming();
            RemoveStore(storePath);
            state.ResumeTiming();
        }
        if (!LaunchToLoadingScreen(storePath)) {
            state.SkipWithError("the start-up scene did not open the loading screen");
            break;
        }
    }
    RemoveStore(storePath);
}

BENCHMARK_CAPTURE(BM_StartupToLoadingScreen, FirstRun, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_StartupToLoadingScreen, LaterRun, false)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace lantern

BENCHMARK_MAIN();
