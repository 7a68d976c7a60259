#pragma once

#include "core/EngineSystem.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "nav/NavBakeSettings.h"

#include <memory>
#include <vector>

namespace lantern {

class Engine;
class NavAgent;
class NavCrowd;
class NavMesh;
class Random;

struct NavDef {
    // [Limit: 1 to 4096] agents in the crowd at once; more wait, with an error line, until one leaves.
    int maxAgents = 128;
    // The bake settings of scenes that hold no NavSettings component.
    NavBakeSettings bake = {};
};

// The walk mesh of the scene and the crowd of agents on it. The mesh is baked from the
// enabled NavSurface boxes: lazily, at the start of the first frame after the set of surfaces
// changed (so a scene's mesh exists before its first frame runs), or at once by Bake(). Each
// bake puts every agent back on the new mesh, keeping its destination and stopped flag.
// Agents move in OnFrameEnd by the frame's scaled time.
class NavWorld : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Simulation; }
    explicit NavWorld(Engine& engine, NavDef def = {});
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // Bakes now from the enabled surfaces. Without surfaces there is simply no mesh (true);
    // false, with an error line naming the fix, when the surfaces give no walkable area.
    bool Bake();
    bool HasMesh() const;
    // [Units: m, world] the point of the mesh nearest to `point`; false without a mesh.
    bool NearestPoint(Vec3 point, Vec3& out) const;
    // [Units: m, world] a point drawn uniformly over the mesh's area with `random`'s floats, so
    // the same seed gives the same points; false without a mesh.
    bool RandomPoint(Random& random, Vec3& out) const;
    // [Units: m, world] the length of the shortest walk on the mesh between the points nearest
    // to `from` and `to`; false without a mesh or when the mesh does not join them.
    bool PathLength(Vec3 from, Vec3 to, float& length) const;
    // [Units: m, world] the corners of the shortest walk over the mesh from `from` towards
    // `to` (the start, each turn, and the reachable point nearest `to`). False, with `corners`
    // empty, without a mesh; it keeps its capacity, so a reused list allocates nothing.
    bool FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

    // --- called by the nav components, not by game code ---
    void MarkSurfacesChanged();
    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    void ApplyDestination(NavAgent& agent);
    void ApplyStopped(NavAgent& agent);
    float RemainingDistance(const NavAgent& agent) const;
    bool HasPath(const NavAgent& agent) const;
    Vec3 Velocity(const NavAgent& agent) const;
    bool IsInCrowd(const NavAgent& agent) const;

    void OnFrameBegin(Engine& engine) override;
    void OnFrameEnd(Engine& engine) override;
    void OnShutdown(Engine& engine) override;

private:
    NavBakeSettings CurrentSettings() const;
    void PlaceWaitingAgents();
    void PlaceAgent(NavAgent& agent);
    void SyncAgents();
    void WriteBack(float deltaTime);
    void CompactAgents();

    Engine& engine;
    NavDef def;
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<NavCrowd> crowd;
    // Enabled agents, in the order they were enabled.
    std::vector<Ref<NavAgent>> agents;
    bool surfacesChanged = false;
    bool shuttingDown = false;
};

// Registers NavSurface, NavSettings and NavAgent with their content fields and adds the world.
NavWorld* InstallNav(Engine& engine, NavDef def = {});

} // namespace lantern
