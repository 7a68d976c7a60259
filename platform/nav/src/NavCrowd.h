#pragma once

#include "core/Math.h"
#include "nav/NavAgentHandle.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace lantern {

class NavMesh;

// What the crowd needs to know of an agent.
struct NavAgentParams {
    // [Units: m/s, Limit: >= 0]
    float speed = 3.5f;
    // [Units: m/s², Limit: >= 0]
    float acceleration = 8.0f;
    // [Units: m, Limit: > 0]
    float radius = 0.5f;
    // [Units: m, Limit: > 0]
    float height = 2.0f;
    // [Units: m, Limit: >= 0] how far short of the end of its path the agent may stop.
    float stoppingDistance = 0.0f;

    bool operator==(const NavAgentParams&) const = default;
};

// [Units: m] the radius the crowd's neighbour grid is sized for.
constexpr float NAV_CROWD_MAX_AGENT_RADIUS = 1.0f;
// The crowd's neighbour grid numbers agents in 16 bits, four entries each; larger crowds are cut to this.
constexpr int NAV_CROWD_AGENT_LIMIT = 4096;

// The crowd settings of one agent: steering that anticipates turns, shortcuts along the path,
// avoidance of walls and agents, and separation from agents.
dtCrowdAgentParams MakeCrowdAgentParams(const NavAgentParams& params);
// The avoidance and filter settings every crowd uses.
void ConfigureCrowd(dtCrowd& crowd);

// The agents on one walk mesh, known by handles; it knows nothing of objects. A stopped
// (held) agent keeps its place: the crowd still steers others around it, and whatever push
// it gets from them is undone after each update.
class NavCrowd {
public:
    // [Limit: maxAgents 1 to NAV_CROWD_AGENT_LIMIT, clamped] check IsReady() afterwards.
    NavCrowd(NavMesh& mesh, int maxAgents);
    bool IsReady() const { return crowd != nullptr; }

    // [Units: m, world; a point on the mesh] a null handle when the crowd is full.
    NavAgentHandle Add(Vec3 position, const NavAgentParams& params);
    // Stale handles are ignored here and by every call below.
    void Remove(NavAgentHandle handle);
    bool IsValid(NavAgentHandle handle) const { return Find(handle) != nullptr; }

    void SetParams(NavAgentHandle handle, const NavAgentParams& params);
    // [Units: m, world; a point on the polygon] walks towards the target from now on.
    void RequestMove(NavAgentHandle handle, dtPolyRef polygon, Vec3 target);
    // Halts the agent at once and holds it in place, or lets it walk on.
    void SetHeld(NavAgentHandle handle, bool held);

    // [Units: s, Limit: > 0] moves every agent; long frames are split into shorter updates.
    void Update(float seconds);

    Vec3 Position(NavAgentHandle handle) const;
    Vec3 Velocity(NavAgentHandle handle) const;
    bool HasPath(NavAgentHandle handle) const;
    // [Units: m] along the known corners, then straight to the end of the path.
    float RemainingDistance(NavAgentHandle handle) const;

private:
    struct Slot {
        // Grows each time the slot is emptied, so stale handles stop matching.
        uint32_t generation = 1;
        // -1 while the slot is free.
        int crowdIndex = -1;
        NavAgentParams params;
        bool held = false;
        float heldPosition[3] = {0, 0, 0};
        dtPolyRef targetRef = 0;
        float target[3] = {0, 0, 0};
    };
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
    };

    const Slot* Find(NavAgentHandle handle) const;
    Slot* Find(NavAgentHandle handle);
    void ApplyParams(const Slot& slot);
    void AfterUpdate(float seconds);
    // Avoidance keeps an agent off the mesh's edges, which can leave it hovering short of a
    // goal beside a wall; within a radius of the end of its path it walks the rest straight
    // (up to its stopping distance).
    void FinishApproach(dtCrowdAgent& agent, float stoppingDistance, float seconds);

    NavMesh& mesh;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    // Slot 0 stays empty so that index 0 can mean null.
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> freeSlots;
};

} // namespace lantern
