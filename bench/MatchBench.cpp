// Whole headless matches on the first level: six characters (the player standing still, five
// computer characters), the fixed 60 Hz frame, one thread. Reported as simulated seconds per
// wall second; the level load is measured apart. The vision cone's pass is measured for its
// heap allocations per ray, which must be none.
#include "bench/AllocationCounter.h"
#include "bench/WholeMatchTiming.h"
#include "characters/RedZone.h"
#include "content/ContentLibrary.h"
#include "content/DocumentShelf.h"
#include "core/Engine.h"
#include "harness/Harness.h"
#include "harness/HeadlessMatch.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace lantern;

// A seeking player's match that runs the whole 35 s with catches and rescues on the way.
constexpr uint32_t FULL_MATCH_SEED = 2;

HeadlessMatchDef MatchDef(GameManager::GameType role, uint32_t seed) {
    static SilentLogSink quiet;
    return {.contentDir = LANTERN_CONTENT_DIR, .role = role, .seed = seed, .bot = false, .logSink = &quiet};
}

// The match alone: the level is loaded outside the timing, then the roles are given and the
// match runs to its verdict.
void BM_WholeMatch(benchmark::State& state) {
    auto role = static_cast<GameManager::GameType>(state.range(0));
    // The seeking match is always the full-length one; hiding matches vary their seed.
    double simulated = TimeWholeMatches(state, [role](int iteration) {
        return MatchDef(role, role == GameManager::GameType::Seek
                                  ? FULL_MATCH_SEED
                                  : FULL_MATCH_SEED + static_cast<uint32_t>(iteration));
    });
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["sim_s_per_match"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeMatch)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("seek1_hide0")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The level's load and walk-mesh bake, which every match pays once. range(0) 1: the matches
// share one shelf of parsed content files, as a batch simulation's worker does.
void BM_LevelLoad(benchmark::State& state) {
    std::shared_ptr<DocumentShelf> shelf = state.range(0) == 1 ? std::make_shared<DocumentShelf>() : nullptr;
    for (auto _ : state) {
        HeadlessMatchDef def = MatchDef(GameManager::GameType::Seek, 1);
        def.contentShelf = shelf;
        auto match = std::make_unique<HeadlessMatch>(def);
        benchmark::DoNotOptimize(match->Load());
        // Tearing the level down is not part of its load.
        state.PauseTiming();
        match.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelLoad)->Arg(0)->Arg(1)->ArgName("shared")->Unit(benchmark::kMillisecond)->UseRealTime();

// Heap allocations of the cone's passes, per ray: a seeker from the game's own character
// template looks at three caged hiders and a wall on a bare floor, so that each frame runs the
// pass and little else; after warm-up nothing may allocate.
void BM_VisionConePass(benchmark::State& state) {
    SilentLogSink quiet;
    Harness game({.contentDir = LANTERN_CONTENT_DIR, .firstScene = "", .logSink = &quiet});
    if (!game.Start()) {
        state.SkipWithError("the content folder could not be read");
        return;
    }
    Engine& engine = game.GetEngine();
    WorldObject* floor = engine.CreateObject("Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {30, 1, 30};
    WorldObject* wall = engine.CreateObject("Wall");
    wall->GetTransform().SetPosition({-2, 0.5f, 4});
    wall->AddComponent<BoxCollider>()->size = {1.5f, 1, 0.3f};
    TemplateRef character = ContentOf(engine)->Template("characters/Player");
    auto place = [&](Vec3 at) {
        WorldObject* spawned = engine.Spawn(character);
        spawned->GetTransform().SetPosition(at);
        spawned->SetTag("Untagged");
        return spawned->GetComponent<PlayerControls>();
    };
    PlayerControls* seeker = place({0, 0, 0});
    std::vector<PlayerControls*> hiders{place({0, 0, 3}), place({1.2f, 0, 4.5f}), place({-1, 0, 5.5f})};
    game.Step(1);
    seeker->StartSeekingCountDown();
    for (PlayerControls* hider : hiders) {
        hider->StartHiding();
    }
    game.StepSeconds(6);
    int rays = seeker->redZone->Object().ChildCount();
    long passes = 0;
    ResetAllocationCount();
    for (auto _ : state) {
        CountAllocations(true);
        // Three frames of 60 Hz make one 0.05 s wait, so each iteration runs one pass.
        game.Step(3);
        CountAllocations(false);
        passes += 1;
    }
    int caught = 0;
    for (PlayerControls* hider : hiders) {
        caught += hider->IsGettingCaught() ? 1 : 0;
    }
    state.counters["rays_per_pass"] = rays;
    state.counters["hiders_caught"] = caught;
    state.counters["allocs_per_ray"] =
        static_cast<double>(AllocationsCounted()) / static_cast<double>(passes * std::max(rays, 1));
}
BENCHMARK(BM_VisionConePass)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
