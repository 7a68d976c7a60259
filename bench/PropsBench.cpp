// The level's items on a shipped map: loading the map with the items of a sparse and of the
// densest record for it (the difference is the generator's scatter and the items' creation),
// and a steady headless frame with each record's items in place (spins and trigger volumes).
// Level 0 and level 9 both play the first map.

#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "data/DynamicDataController.h"
#include "harness/Harness.h"
#include "level/BoostSpeed.h"
#include "level/Token.h"
#include "prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <string>

namespace lantern {
namespace {

// The real game headless after its start-up scene, with saved progress on `level`.
struct HeadlessLevel {
    explicit HeadlessLevel(int level) {
        game.Start();
        game.Preferences().SetInt(DynamicDataController::LevelPrefString, level);
        game.Step();
        map = "Level " + std::to_string(DynamicDataController::Ins->CurrentLevelData()->mapId);
    }

    void LoadMap() {
        game.GetEngine().GetSystem<SceneLoader>()->LoadScene(map);
        // The generator scatters the items just before the scene's first frame.
        game.Step();
    }

    SilentLogSink sink;
    Harness game{{.logSink = &sink}};
    std::string map;
};

void BM_LoadMapWithItems(benchmark::State& state) {
    HeadlessLevel level(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        level.LoadMap();
    }
    Engine& engine = level.game.GetEngine();
    state.counters["items"] =
        static_cast<double>(engine.FindAll<Token>().size() + engine.FindAll<BoostSpeed>().size());
}

void BM_FrameWithItems(benchmark::State& state) {
    HeadlessLevel level(static_cast<int>(state.range(0)));
    level.LoadMap();
    for (auto _ : state) {
        level.game.Step();
    }
}

BENCHMARK(BM_LoadMapWithItems)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithItems)->Arg(0)->Arg(9)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lantern

BENCHMARK_MAIN();
