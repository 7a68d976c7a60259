#pragma once

// Times whole headless matches: each iteration loads a fresh level outside the timing (every
// match pays its load once, whoever plays), then times the match from the role start to its
// verdict. Returns the simulated match seconds of all iterations, for the caller's counters.
#include "harness/HeadlessMatch.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace lantern {

inline double TimeWholeMatches(benchmark::State& state,
                               const std::function<HeadlessMatchDef(int iteration)>& matchFor) {
    double simulated = 0;
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto match = std::make_unique<HeadlessMatch>(matchFor(iteration++));
        if (!match->Load()) {
            state.SkipWithError("the level could not be loaded");
            return simulated;
        }
        state.ResumeTiming();
        match->Play();
        state.PauseTiming();
        simulated += match->Report().length;
        match.reset();
        state.ResumeTiming();
    }
    return simulated;
}

} // namespace lantern
