#include "core/Engine.h"
#include "tests/support/CapturingLogSink.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using lantern::CapturingLogSink;
using lantern::Component;
using lantern::Engine;
using lantern::EngineDef;
using lantern::NextFrame;
using lantern::Ref;
using lantern::Routine;
using lantern::TypeBuilder;
using lantern::Vec3;
using lantern::WorldObject;

constexpr float FRAME = 0.02f;

// The least a per-frame behaviour can do.
class Counter : public Component {
public:
    int frames = 0;

protected:
    void OnFrame() override { ++frames; }
};

// Registered components of the kind a level's props carry.
class Prop : public Component {
public:
    static void Describe(TypeBuilder<Prop>& type) {
        type.Name("Prop")
            .Field("weight", &Prop::weight)
            .Field("offset", &Prop::offset)
            .Field("anchor", &Prop::anchor);
    }

    float weight = 1;
    Vec3 offset;
    Ref<WorldObject> anchor;
};

class Light : public Component {
public:
    static void Describe(TypeBuilder<Light>& type) {
        type.Name("Light").Field("range", &Light::range).Field("flicker", &Light::flicker);
    }

    float range = 5;
    bool flicker = false;
};

Routine WaitForever(int* resumes) {
    for (;;) {
        co_await NextFrame{};
        ++*resumes;
    }
}

// One frame of 0.02 s (with its one physics step) over 10,000 components on 10,000 objects;
// items are components, so the rate reads as time per component per frame.
void FramePerComponent(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CapturingLogSink sink;
    Engine engine(EngineDef{.logSink = &sink});
    for (int i = 0; i < count; ++i) {
        engine.CreateObject("Object")->AddComponent<Counter>();
    }
    engine.Tick(FRAME);
    for (auto _ : state) {
        engine.Tick(FRAME);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FramePerComponent)->Arg(10000);

// 1,000 routines waiting for the next frame; items are resumes.
void RoutineResume(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CapturingLogSink sink;
    Engine engine(EngineDef{.logSink = &sink});
    Component* host = engine.CreateObject("Host")->AddComponent<Component>();
    int resumes = 0;
    for (int i = 0; i < count; ++i) {
        host->StartRoutine(WaitForever(&resumes));
    }
    engine.Tick(FRAME);
    for (auto _ : state) {
        engine.Tick(FRAME);
    }
    benchmark::DoNotOptimize(resumes);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_resume"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(RoutineResume)->Arg(1000);

// A stored tree of 20 objects (a root, 4 groups of 4 parts, 3 loose parts), each placed, each
// with a Prop and every other one with a Light; one Spawn per iteration.
void TemplateCopy(benchmark::State& state) {
    CapturingLogSink sink;
    Engine engine(EngineDef{.logSink = &sink});
    engine.Types().Register<Prop>();
    engine.Types().Register<Light>();

    std::unique_ptr<WorldObject> stored = engine.CreateDormantObject("House");
    std::vector<WorldObject*> objects{stored.get()};
    for (int group = 0; group < 4; ++group) {
        WorldObject* groupObject = stored->CreateDormantChild("Room " + std::to_string(group));
        objects.push_back(groupObject);
        for (int part = 0; part < 3; ++part) {
            objects.push_back(groupObject->CreateDormantChild("Part " + std::to_string(part)));
        }
    }
    for (int part = 0; part < 3; ++part) {
        objects.push_back(stored->CreateDormantChild("Loose " + std::to_string(part)));
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        WorldObject* object = objects[i];
        object->GetTransform().SetLocalPosition({static_cast<float>(i), 0, 1});
        object->GetTransform().SetLocalEulerAngles({0, 15.0f * static_cast<float>(i), 0});
        Prop* prop = object->AddComponent<Prop>();
        prop->anchor = objects[i / 2];
        if (i % 2 == 0) {
            object->AddComponent<Light>();
        }
    }
    if (objects.size() != 20) {
        state.SkipWithError("the tree should have 20 objects");
        return;
    }

    int copies = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.Spawn(*stored));
        if (++copies == 200) {
            state.PauseTiming();
            engine.RemoveSceneObjects();
            engine.Tick(FRAME);
            copies = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    if (sink.CountErrors() != 0) {
        state.SkipWithError(sink.ErrorsJoined().c_str());
    }
}
BENCHMARK(TemplateCopy);

// The fixed cost of a frame in which nothing lives.
void EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) {
        engine.Tick(FRAME);
    }
}
BENCHMARK(EmptyFrame);

} // namespace

BENCHMARK_MAIN();
