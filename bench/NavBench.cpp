// The crowd's per-frame update on a level of about 200 box obstacles (60 x 60), with 10 and 100
// agents walking to random destinations: NavWorld's whole frame (crowd update, syncing agents
// and writing positions and facings back to their objects) beside the bare crowd update on the
// same walk mesh, so the wrapper's cost reads off side by side.

#include "bench/BenchLevel.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Transform.h"
#include "nav/NavAgent.h"
#include "nav/NavSurface.h"
#include "nav/NavWorld.h"

#include "platform/nav/src/NavCrowd.h"
#include "platform/nav/src/NavGeometry.h"
#include "platform/nav/src/NavMesh.h"
#include "platform/nav/src/NavMeshBaker.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace lantern {
namespace {

constexpr float FRAME = 0.02f;
// [Units: m] an agent this near its destination gets a new one.
constexpr float ARRIVED = 0.5f;
// An agent still on its way after this many frames (15 s) gets a new destination as well, the
// way a game's characters give up. Agents that meet in a narrow gap can hold each other up for
// good; without this, more and more of them stand jammed as a run goes on, each side of a pair
// jams in its own way, and the figures say more about where the jams happen than about the
// code that is measured.
constexpr int GIVE_UP_FRAMES = 750;
constexpr int WARM_UP_FRAMES = 100;

// The shared benchmark level: the floor is walkable, every box an obstacle.
void BuildLevel(Engine& engine) {
    std::vector<BoxPlacement> boxes = BenchLevelBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        WorldObject* object = engine.CreateObject(i == 0 ? "Ground" : "Box");
        object->GetTransform().SetPosition(boxes[i].center);
        auto* surface = object->AddComponent<NavSurface>();
        surface->kind = i == 0 ? NavSurfaceKind::Walkable : NavSurfaceKind::Obstacle;
        surface->size = boxes[i].size;
    }
}

struct WrappedLevel {
    explicit WrappedLevel(int agentCount) {
        world = InstallNav(engine);
        BuildLevel(engine);
        world->Bake();
        for (int i = 0; i < agentCount; ++i) {
            Vec3 start;
            world->RandomPoint(engine.GetRandom(), start);
            WorldObject* object = engine.CreateObject("Agent");
            object->GetTransform().SetPosition(start);
            agents.push_back(object->AddComponent<NavAgent>());
            goalAges.push_back(0);
        }
        engine.Tick(FRAME);
        for (size_t i = 0; i < agents.size(); ++i) {
            Retarget(i);
        }
    }

    void Retarget(size_t i) {
        Vec3 goal;
        world->RandomPoint(engine.GetRandom(), goal);
        agents[i]->SetDestination(goal);
        goalAges[i] = 0;
    }

    // NavWorld's own share of a frame; the engine's other per-frame work is not the wrapper's.
    void Frame() {
        engine.GetTime().Advance(FRAME);
        world->OnFrameBegin(engine);
        world->OnFrameEnd(engine);
        for (size_t i = 0; i < agents.size(); ++i) {
            const NavAgent& agent = *agents[i];
            if (++goalAges[i] > GIVE_UP_FRAMES ||
                Distance(agent.Object().GetTransform().Position(), agent.Destination()) < ARRIVED) {
                Retarget(i);
            }
        }
    }

    SilentLogSink sink;
    Engine engine{EngineDef{.seed = 3, .logSink = &sink}};
    NavWorld* world = nullptr;
    std::vector<NavAgent*> agents;
    std::vector<int> goalAges;
};

struct RawLevel {
    explicit RawLevel(int agentCount) {
        Engine layout(EngineDef{.seed = 3, .logSink = &sink});
        BuildLevel(layout);
        NavMeshBaker baker(layout.GetLog());
        mesh = baker.Bake(CollectNavGeometry(layout), NavBakeSettings{});
        crowd.reset(dtAllocCrowd());
        crowd->init(NavDef{}.maxAgents, NAV_CROWD_MAX_AGENT_RADIUS, &mesh->Detour());
        ConfigureCrowd(*crowd);
        dtCrowdAgentParams params = MakeCrowdAgentParams(NavAgentParams{});
        for (int i = 0; i < agentCount; ++i) {
            Vec3 start;
            mesh->RandomPoint(random, start);
            const float at[3] = {start.x, start.y, start.z};
            indices.push_back(crowd->addAgent(at, &params));
            goals.push_back({});
            goalAges.push_back(0);
        }
        for (size_t i = 0; i < indices.size(); ++i) {
            Retarget(i);
        }
    }

    void Retarget(size_t i) {
        Vec3 goal;
        dtPolyRef ref = 0;
        mesh->RandomPoint(random, goal);
        mesh->Project(goal, ref, goals[i]);
        const float target[3] = {goals[i].x, goals[i].y, goals[i].z};
        crowd->requestMoveTarget(indices[i], ref, target);
        goalAges[i] = 0;
    }

    void Frame() {
        crowd->update(FRAME, nullptr);
        for (size_t i = 0; i < indices.size(); ++i) {
            const float* at = crowd->getAgent(indices[i])->npos;
            if (++goalAges[i] > GIVE_UP_FRAMES || Distance({at[0], at[1], at[2]}, goals[i]) < ARRIVED) {
                Retarget(i);
            }
        }
    }

    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
    };

    SilentLogSink sink;
    Random random{3};
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    std::vector<int> indices;
    std::vector<Vec3> goals;
    std::vector<int> goalAges;
};

template <class Level> void RunFrames(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        level.Frame();
    }
    for (auto _ : state) {
        level.Frame();
    }
    state.counters["agents"] = static_cast<double>(state.range(0));
}

void BM_NavWorldFrame(benchmark::State& state) {
    RunFrames<WrappedLevel>(state);
}
void BM_RawCrowdUpdate(benchmark::State& state) {
    RunFrames<RawLevel>(state);
}

BENCHMARK(BM_NavWorldFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawCrowdUpdate)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lantern

BENCHMARK_MAIN();
