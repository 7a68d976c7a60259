// Opening and closing the home screen, the boost offer, the in-match screen, the result screens,
// the rate-us and settings popups and the skin shop once each has been made: the cost of a screen switch
// after its first load, which is its Init (coin crediting, switch pictures, refreshing sixteen skin slots)
// and its hiding. Headless, on the real start-up scene and screen templates, with the saved progress loaded;
// a frame runs between iterations, untimed, so the popups' tweens finish as they would in play.
#include "harness/Harness.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "data/DynamicDataController.h"
#include "prefs/PreferenceStore.h"
#include "services/StaticClass.h"
#include "ui/framework/CanvasManager.h"
#include "ui/framework/UiConfig.h"

#include <benchmark/benchmark.h>

#include <string>

namespace lantern {
namespace {

// `role` is what the screen is opened with: the coins of a result screen, the role of the boost
// offer; the other screens ignore it.
void BM_OpenAndCloseScreen(benchmark::State& state, const std::string& name, int role) {
    SilentLogSink sink;
    Harness game({.logSink = &sink});
    if (!game.Start() ||
        !game.RunUntil([] { return DynamicDataController::Ins && DynamicDataController::Ins->IsLoadData; },
                       600)) {
        state.SkipWithError("the start-up scene did not load the saved progress");
        return;
    }
    CanvasManager& screens = *CanvasManager::Ins;
    screens.CloseUI(UiConfig::Loading);
    // Rated already, so that wins do not stack up rate popups.
    game.Preferences().SetInt(StaticClass::RATE, 1);
    const UIParams params{role};
    // The first open makes the screen from its template; it is not what is measured.
    screens.OpenUI(name, params, CanvasManager::IN_FRONT);
    game.Step(30);
    screens.CloseUI(name);
    game.Step(1);
    for (auto _ : state) {
        screens.OpenUI(name, params, CanvasManager::IN_FRONT);
        screens.CloseUI(name);
        state.PauseTiming();
        game.Step(1);
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(BM_OpenAndCloseScreen, Home, UiConfig::Home, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenAndCloseScreen, Boost, UiConfig::Boost, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenAndCloseScreen, Gameplay, UiConfig::Gameplay, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenAndCloseScreen, Win, UiConfig::Win, 100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenAndCloseScreen, Lose, UiConfig::Lose, 100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenAndCloseScreen, Rate, UiConfig::Rate, 100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenAndCloseScreen, Setting, UiConfig::Setting, 100)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenAndCloseScreen, Skin, UiConfig::Skin, 100)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lantern

BENCHMARK_MAIN();
