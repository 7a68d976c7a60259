// The gameplay maps as the loading screen meets them: reading a map's scene file and building
// its objects, then baking its walk mesh, per map; and the walk-length query from the first
// spawn to every marker, which content checks and computer characters both lean on.

#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "harness/Harness.h"
#include "nav/NavSettings.h"
#include "nav/NavWorld.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace lantern {
namespace {

// The real game headless with no scene yet; each case loads the map it measures.
struct HeadlessMaps {
    HeadlessMaps() { game.Start(); }

    Engine& GetEngine() { return game.GetEngine(); }

    SilentLogSink sink;
    Harness game{{.firstScene = "", .logSink = &sink}};
};

std::string MapName(const benchmark::State& state) {
    return "Level " + std::to_string(state.range(0));
}

void BM_LoadMapScene(benchmark::State& state) {
    HeadlessMaps game;
    auto* scenes = game.GetEngine().GetSystem<SceneLoader>();
    for (auto _ : state) {
        scenes->LoadScene(MapName(state));
    }
}

// The bake of the same surfaces with the same settings is kept for a level loaded again, so
// each iteration tilts the steepest walkable slope by its own ten-thousandth of a degree: no
// map has a surface that near the limit, so every iteration bakes the same mesh afresh.
void BM_BakeMapWalkMesh(benchmark::State& state) {
    HeadlessMaps game;
    Engine& engine = game.GetEngine();
    engine.GetSystem<SceneLoader>()->LoadScene(MapName(state));
    NavWorld& nav = *engine.GetSystem<NavWorld>();
    NavSettings* settings = engine.FindFirst<NavSettings>();
    if (settings == nullptr) {
        state.SkipWithError("the map has no NavSettings");
        return;
    }
    const float slope = settings->maxSlope;
    int iteration = 0;
    for (auto _ : state) {
        settings->maxSlope = slope + 1e-4f * static_cast<float>(++iteration % 1000);
        benchmark::DoNotOptimize(nav.Bake());
    }
}

void BM_WalkToEveryMarker(benchmark::State& state) {
    HeadlessMaps game;
    Engine& engine = game.GetEngine();
    engine.GetSystem<SceneLoader>()->LoadScene(MapName(state));
    NavWorld& nav = *engine.GetSystem<NavWorld>();
    nav.Bake();
    WorldObject* markers = engine.FindByName("Markers");
    Vec3 origin = markers->FindChild("Spawns/Spawn 1")->GetTransform().Position();
    std::vector<Vec3> targets;
    for (int group = 0; group < markers->ChildCount(); ++group) {
        for (int i = 0; i < markers->Child(group)->ChildCount(); ++i) {
            targets.push_back(markers->Child(group)->Child(i)->GetTransform().Position());
        }
    }
    for (auto _ : state) {
        float length = 0;
        for (Vec3 target : targets) {
            benchmark::DoNotOptimize(nav.PathLength(origin, target, length));
        }
    }
    state.counters["walks"] = static_cast<double>(targets.size());
}

BENCHMARK(BM_LoadMapScene)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BakeMapWalkMesh)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkToEveryMarker)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lantern

BENCHMARK_MAIN();
