// Heap allocations in a steady frame of the demo level. Every malloc of the process is counted
// while a frame runs (operator new's included); after warm-up (loads done, lists grown to size)
// the game's own code allocates nothing in a frame, so that a phone's frame never waits on the
// allocator. The allocations made inside the GL driver and inside the physics library (whose
// broadphase takes a node when a resting collider starts or stops moving) are shown apart.
#include "bench/AllocationCounter.h"
#include "core/Engine.h"
#include "harness/Harness.h"
#include "interface/UiRect.h"
#include "lantern/GameApp.h"
#include "physics/BoxCollider.h"
#include "physics/SphereCollider.h"
#include "window/Window.h"

#include <benchmark/benchmark.h>

#include <cmath>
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

// allocs_per_frame: the game's own, which must be none; the GL driver's and the physics
// library's beside them.
void ReportAllocations(benchmark::State& state, long frames) {
    const long driver = DriverAllocationsCounted();
    const long physics = PhysicsAllocationsCounted();
    const auto perFrame = [frames](long count) {
        return static_cast<double>(count) / static_cast<double>(frames);
    };
    state.counters["allocs_per_frame"] = perFrame(AllocationsCounted() - driver - physics);
    state.counters["driver_allocs_per_frame"] = perFrame(driver);
    state.counters["physics_allocs_per_frame"] = perFrame(physics);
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
    ReportAllocations(state, frames);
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

// Counts the trigger reports its object hears.
class Crossings : public Component {
public:
    int reports = 0;
    void OnTriggerEnter(Collider&) override { ++reports; }
    void OnTriggerExit(Collider&) override { ++reports; }
};

// Moves its object back and forth along x at every step, through whatever stands there.
class Shuttle : public Component {
protected:
    void OnPhysicsStep() override {
        steps += 1;
        const float phase = std::fmod(static_cast<float>(steps) * Time::FIXED_STEP / PERIOD, 1.0f);
        const float along = phase < 0.5f ? phase * 2 : 2 - phase * 2;
        GetTransform().SetPosition({-REACH + 2 * REACH * along, HEIGHT, 0});
    }

private:
    static constexpr float PERIOD = 2;
    static constexpr float REACH = 6;
    static constexpr float HEIGHT = 6;
    int steps = 0;
};

constexpr int TAP_CYCLE_FRAMES = 120;

// A finger taps the demo's button, then drags its stick round a circle and lets go.
void Tap(ScriptedInput& input, int frame, Vec2 button, Vec2 stick) {
    const int at = frame % TAP_CYCLE_FRAMES;
    if (at == 0) {
        input.BeginTouch(1, button);
    } else if (at == 3) {
        input.EndTouch(1);
    } else if (at == 20) {
        input.BeginTouch(2, stick);
    } else if (at > 20 && at < 60) {
        const float angle = static_cast<float>(at) * 0.3f;
        input.MoveTouch(2, stick + Vec2{60 * std::cos(angle), 60 * std::sin(angle)});
    } else if (at == 60) {
        input.EndTouch(2);
    }
}

Vec2 CentreOf(Engine& engine, const char* name) {
    WorldObject* object = engine.FindByName(name);
    UiRect* rect = object != nullptr ? object->GetComponent<UiRect>() : nullptr;
    return rect != nullptr ? rect->ScreenRect().Center() : Vec2{};
}

// Steady frames with trigger reports and taps: a volume shuttles through three trigger boxes
// (each crossing an enter and an exit on both sides), and the interface is tapped and dragged
// in a cycle, over the demo level, headless.
void BM_TriggersAndTapsHeadless(benchmark::State& state) {
    Harness game({.contentDir = LANTERN_CONTENT_DIR, .firstScene = "Demo"});
    if (!game.Start()) {
        state.SkipWithError("the demo level does not load");
        return;
    }
    Engine& engine = game.GetEngine();
    WorldObject* shuttle = engine.CreateObject("Shuttle");
    auto* volume = shuttle->AddComponent<SphereCollider>();
    volume->isTrigger = true;
    volume->radius = 0.5f;
    shuttle->AddComponent<Shuttle>();
    auto* heard = shuttle->AddComponent<Crossings>();
    for (float x : {-4.0f, 0.0f, 4.0f}) {
        WorldObject* gate = engine.CreateObject("Gate");
        gate->GetTransform().SetPosition({x, 6, 0});
        auto* box = gate->AddComponent<BoxCollider>();
        box->isTrigger = true;
        gate->AddComponent<Crossings>();
    }
    const Vec2 button = CentreOf(engine, "ClickButton");
    const Vec2 stick = CentreOf(engine, "StickArea");
    int frame = 0;
    for (; frame < WARM_UP_FRAMES + 2 * TAP_CYCLE_FRAMES; ++frame) {
        Tap(game.Input(), frame, button, stick);
        game.Step(1);
    }
    const int reportsBefore = heard->reports;
    long frames = 0;
    ResetAllocationCount();
    for (auto _ : state) {
        Tap(game.Input(), frame++, button, stick);
        CountAllocations(true);
        game.Step(1);
        CountAllocations(false);
        ++frames;
    }
    ReportAllocations(state, frames);
    state.counters["trigger_reports_per_frame"] =
        static_cast<double>(heard->reports - reportsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_TriggersAndTapsHeadless)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
