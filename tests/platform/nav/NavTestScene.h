#pragma once

#include "core/Engine.h"
#include "core/FrameRunner.h"
#include "core/Log.h"
#include "nav/NavAgent.h"
#include "nav/NavSurface.h"
#include "nav/NavWorld.h"
#include "support/CapturingLogSink.h"

#include <cmath>
#include <functional>
#include <string>

namespace lantern {

// A headless engine with the nav module installed and helpers to lay out boxes and agents.
class NavTestScene {
public:
    static constexpr float FRAME = 0.02f;

    explicit NavTestScene(NavDef def = {}, uint32_t seed = 1)
        : engine(EngineDef{.seed = seed, .logSink = &sink}), world(InstallNav(engine, def)),
          frames(engine, FRAME) {}

    // A floor whose top is at `top.y`, its extent set by the object's scale as content does.
    WorldObject* AddFloor(Vec3 top, float sizeX, float sizeZ, std::string name = "Ground") {
        WorldObject* floor = engine.CreateObject(std::move(name));
        floor->GetTransform().SetPosition(top);
        floor->GetTransform().SetLocalScale({sizeX, 1, sizeZ});
        auto* surface = floor->AddComponent<NavSurface>();
        surface->center = {0, -0.5f, 0};
        return floor;
    }

    // A box standing on y = 0 with its footprint centred at (x, z).
    WorldObject* AddBox(float x, float z, Vec3 size, NavSurfaceKind kind, std::string name = "Box") {
        WorldObject* box = engine.CreateObject(std::move(name));
        box->GetTransform().SetPosition({x, 0, z});
        auto* surface = box->AddComponent<NavSurface>();
        surface->kind = kind;
        surface->center = {0, size.y * 0.5f, 0};
        surface->size = size;
        return box;
    }

    NavAgent* AddAgent(Vec3 position, std::string name = "Agent") {
        WorldObject* object = engine.CreateObject(std::move(name));
        object->GetTransform().SetPosition(position);
        return object->AddComponent<NavAgent>();
    }

    void Tick() { frames.Frames(1); }

    // Runs frames until `done` holds (true) or `seconds` have passed (false); `everyFrame` runs
    // after each frame.
    bool RunUntil(const std::function<bool()>& done, float seconds,
                  const std::function<void()>& everyFrame = {}) {
        return frames.Until(
            [&] {
                if (everyFrame) {
                    everyFrame();
                }
                return done();
            },
            seconds);
    }

    void Run(float seconds, const std::function<void()>& everyFrame = {}) {
        RunUntil([] { return false; }, seconds, everyFrame);
    }

    static Vec3 PositionOf(const NavAgent& agent) { return agent.Object().GetTransform().Position(); }
    static float ToGoal(const NavAgent& agent) { return Distance(PositionOf(agent), agent.Destination()); }

    CapturingLogSink sink;
    Engine engine;
    NavWorld* world;
    FrameRunner frames;
};

inline float HorizontalDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace lantern
