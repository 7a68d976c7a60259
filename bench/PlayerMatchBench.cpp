// Whole headless matches on the shipped maps with the player's character in the match: from
// the role start to the verdict on a freshly loaded map, seeded, one frame of 1/60 s at a time.
// "sim_per_wall" is simulated match seconds per wall second (1000 or more: a 35 s match in 35 ms
// or less). The bot case has the built-in bot steering the player through its joystick; the
// standing case leaves the player where it spawned, for comparison.

#include "bench/WholeMatchTiming.h"
#include "core/Log.h"
#include "harness/HeadlessMatch.h"

#include <benchmark/benchmark.h>

#include <string>

namespace lantern {
namespace {

// range(0): the map's number; range(1): 1 seeking, 0 hiding; range(2): 1 with the bot. The
// level's load is left out of the timing, as every match pays it once whoever plays.
void BM_WholeMatch(benchmark::State& state) {
    SilentLogSink sink;
    HeadlessMatchDef def{.scene = "Level " + std::to_string(state.range(0)),
                         .role =
                             state.range(1) == 1 ? GameManager::GameType::Seek : GameManager::GameType::Hide,
                         .bot = state.range(2) == 1,
                         .logSink = &sink};
    double simulated = TimeWholeMatches(state, [&def](int iteration) {
        def.seed = 1 + static_cast<uint32_t>(iteration);
        return def;
    });
    state.counters["sim_per_wall"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["match_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeMatch)
    ->ArgNames({"map", "seek", "bot"})
    ->ArgsProduct({{1, 2, 3}, {1, 0}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace lantern

BENCHMARK_MAIN();
