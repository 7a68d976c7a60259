/*
 * Steers agents over one walk mesh with a Detour crowd, reached through handles that go stale when
 * an agent is removed. A slot links a handle to its crowd index and remembers what the crowd does
 * not: the unheld speed, the held place and the last goal. Update advances the crowd in short
 * steps, and after each one AfterUpdate corrects the result: it finishes approaches, puts held
 * agents back and repeats failed path requests.
 */
#include "NavCrowd.h"

#include "NavMesh.h"

#include <algorithm>

namespace lantern {

namespace {

// [Units: s] longer frames (hitches) are split so that steering near the goal never overshoots.
constexpr float MAX_UPDATE_STEP = 0.1f;
// [Units: m/s] separation from near agents: enough to keep bodies apart, gentle enough that
// an agent walking past a standing one still reaches a goal next to it.
constexpr float SEPARATION_WEIGHT = 0.5f;
// Also the least height, so zero or negative sizes never reach the crowd.
constexpr float MIN_RADIUS = 0.05f;
// [Units: m/s] the slowest final approach; the crowd's own braking near the goal is slower.
constexpr float MIN_FINAL_APPROACH_SPEED = 0.5f;

Vec3 ToVec3(const float* v) {
    return {v[0], v[1], v[2]};
}

} // namespace

dtCrowdAgentParams MakeCrowdAgentParams(const NavAgentParams& params) {
    dtCrowdAgentParams crowdParams{};
    crowdParams.radius = std::max(params.radius, MIN_RADIUS);
    crowdParams.height = std::max(params.height, MIN_RADIUS);
    crowdParams.maxAcceleration = std::max(params.acceleration, 0.0f);
    crowdParams.maxSpeed = std::max(params.speed, 0.0f);
    // Both ranges grow with the body: a radius of 0.5 looks 4 m around for neighbours and walls,
    // and 15 m along the path for shortcuts.
    crowdParams.collisionQueryRange = crowdParams.radius * 8.0f;
    crowdParams.pathOptimizationRange = crowdParams.radius * 30.0f;
    crowdParams.separationWeight = SEPARATION_WEIGHT;
    crowdParams.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                              DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    crowdParams.obstacleAvoidanceType = 0;
    crowdParams.queryFilterType = 0;
    return crowdParams;
}

void ConfigureCrowd(dtCrowd& crowd) {
    // Set 0 is the one MakeCrowdAgentParams selects through obstacleAvoidanceType. Copying it
    // first keeps the values not changed here.
    dtObstacleAvoidanceParams avoidance = *crowd.getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    crowd.setObstacleAvoidanceParams(0, &avoidance);
}

NavCrowd::NavCrowd(NavMesh& mesh, int maxAgents) : mesh(mesh) {
    std::unique_ptr<dtCrowd, CrowdDeleter> made(dtAllocCrowd());
    // On failure crowd stays null, which IsReady reports; Add uses the crowd without testing it,
    // so the check must come first.
    if (made == nullptr || !made->init(std::clamp(maxAgents, 1, NAV_CROWD_AGENT_LIMIT),
                                       NAV_CROWD_MAX_AGENT_RADIUS, &mesh.Detour())) {
        return;
    }
    ConfigureCrowd(*made);
    crowd = std::move(made);
}

const NavCrowd::Slot* NavCrowd::Find(NavAgentHandle handle) const {
    // Index 0 is the null handle. Past that, the generation must match and the slot must be in
    // use, or the handle is stale.
    if (handle.index == 0 || handle.index >= slots.size()) {
        return nullptr;
    }
    const Slot& slot = slots[handle.index];
    return slot.generation == handle.generation && slot.crowdIndex >= 0 ? &slot : nullptr;
}

NavCrowd::Slot* NavCrowd::Find(NavAgentHandle handle) {
    return const_cast<Slot*>(static_cast<const NavCrowd*>(this)->Find(handle));
}

NavAgentHandle NavCrowd::Add(Vec3 position, const NavAgentParams& params) {
    const float at[3] = {position.x, position.y, position.z};
    dtCrowdAgentParams crowdParams = MakeCrowdAgentParams(params);
    int crowdIndex = crowd->addAgent(at, &crowdParams);
    if (crowdIndex < 0) {
        return {};
    }
    // A freed slot is reused before the list grows. Growing may move the slots, so a Slot pointer
    // from Find must not be kept across Add.
    uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back(Slot{});
    }
    Slot& slot = slots[index];
    slot.crowdIndex = crowdIndex;
    slot.params = params;
    // A reused slot still carries its last owner's state. Without clearing targetRef, the new
    // agent could be sent to the old goal by the retry in AfterUpdate.
    slot.held = false;
    slot.targetRef = 0;
    return {index, slot.generation};
}

void NavCrowd::Remove(NavAgentHandle handle) {
    Slot* slot = Find(handle);
    if (slot == nullptr) {
        return;
    }
    crowd->removeAgent(slot->crowdIndex);
    slot->crowdIndex = -1;
    // After removing handle {3, 1} the slot holds generation 2, so the next owner gets {3, 2} and
    // the old handle no longer matches.
    slot->generation += 1;
    freeSlots.push_back(handle.index);
}

void NavCrowd::ApplyParams(const Slot& slot) {
    dtCrowdAgentParams crowdParams = MakeCrowdAgentParams(slot.params);
    // Only the crowd's copy gets speed 0. The slot keeps the real speed, so letting go restores
    // it, and a speed changed while held takes effect then.
    if (slot.held) {
        crowdParams.maxSpeed = 0;
    }
    crowd->updateAgentParameters(slot.crowdIndex, &crowdParams);
}

void NavCrowd::SetParams(NavAgentHandle handle, const NavAgentParams& params) {
    Slot* slot = Find(handle);
    if (slot == nullptr || slot->params == params) {
        return;
    }
    slot->params = params;
    ApplyParams(*slot);
}

void NavCrowd::RequestMove(NavAgentHandle handle, dtPolyRef polygon, Vec3 target) {
    Slot* slot = Find(handle);
    // Polygon 0 is Detour's null reference, and targetRef uses the same 0 to mean that no goal was
    // ever set.
    if (slot == nullptr || polygon == 0) {
        return;
    }
    slot->targetRef = polygon;
    slot->target[0] = target.x;
    slot->target[1] = target.y;
    slot->target[2] = target.z;
    crowd->requestMoveTarget(slot->crowdIndex, polygon, slot->target);
}

void NavCrowd::SetHeld(NavAgentHandle handle, bool held) {
    Slot* slot = Find(handle);
    if (slot == nullptr || slot->held == held) {
        return;
    }
    slot->held = held;
    ApplyParams(*slot);
    if (held) {
        // Halt at once rather than braking: the crowd keeps the path, only the speed is gone.
        dtCrowdAgent* agent = crowd->getEditableAgent(slot->crowdIndex);
        dtVset(agent->vel, 0, 0, 0);
        dtVset(agent->nvel, 0, 0, 0);
        dtVset(agent->dvel, 0, 0, 0);
        // AfterUpdate returns the agent to this spot for as long as it is held.
        dtVcopy(slot->heldPosition, agent->npos);
    }
}

void NavCrowd::Update(float seconds) {
    // A frame of 0.25 s runs as about 0.1, 0.1 and 0.05. Zero or negative time does nothing.
    while (seconds > 0) {
        float step = std::min(seconds, MAX_UPDATE_STEP);
        crowd->update(step, nullptr);
        AfterUpdate(step);
        seconds -= step;
    }
}

void NavCrowd::FinishApproach(dtCrowdAgent& agent, float stoppingDistance, float seconds) {
    // Acts only when the next corner is the end of a valid path; with a turn still ahead, walking
    // straight could cut across it.
    bool endIsNext = agent.targetState == DT_CROWDAGENT_TARGET_VALID && agent.ncorners == 1 &&
                     (agent.cornerFlags[0] & DT_STRAIGHTPATH_END) != 0;
    if (!endIsNext || agent.params.maxSpeed <= 0) {
        return;
    }
    const float* end = agent.cornerVerts;
    float distance = dtVdist2D(agent.npos, end);
    float toWalk = distance - stoppingDistance;
    // From a radius away or more the crowd steers alone. The first test also keeps toWalk, and
    // with it distance, above zero for the divisions below.
    if (toWalk <= 0 || distance >= agent.params.radius) {
        return;
    }
    float speed = std::clamp(dtVlen(agent.vel), MIN_FINAL_APPROACH_SPEED, agent.params.maxSpeed);
    // The share of the rest covered in this step, at most all of it. With distance 0.4, stopping
    // distance 0.1, speed 0.5 and 0.1 s, toWalk is 0.3 and reach is 1/6, so the lerp goes 0.125 of
    // the way: 0.05 m.
    float reach = std::min(1.0f, speed * seconds / toWalk);
    float next[3];
    dtVlerp(next, agent.npos, end, reach * toWalk / distance);
    float direction[3];
    dtVsub(direction, end, agent.npos);
    // Flattened, so the reported velocity is horizontal even where the end lies higher or lower.
    direction[1] = 0;
    dtVnormalize(direction);
    // The corridor must move along with the agent, or its path would start from the wrong polygon.
    // Its own result is read back because it keeps the point on the mesh.
    agent.corridor.movePosition(next, &mesh.Query(), &mesh.Filter());
    dtVcopy(agent.npos, agent.corridor.getPos());
    dtVscale(agent.vel, direction, reach < 1.0f ? speed : 0.0f);
}

void NavCrowd::AfterUpdate(float seconds) {
    for (Slot& slot : slots) {
        // Free slots are passed over, and so is slot 0, whose index stays -1.
        if (slot.crowdIndex < 0) {
            continue;
        }
        dtCrowdAgent* agent = crowd->getEditableAgent(slot.crowdIndex);
        if (!slot.held) {
            FinishApproach(*agent, slot.params.stoppingDistance, seconds);
        }
        if (slot.held && dtVdistSqr(agent->npos, slot.heldPosition) > 0) {
            // Walk the corridor back to the held place, which keeps its path consistent.
            agent->corridor.movePosition(slot.heldPosition, &mesh.Query(), &mesh.Filter());
            dtVcopy(agent->npos, agent->corridor.getPos());
            dtVset(agent->vel, 0, 0, 0);
        }
        // A failed path search would leave the agent idle for good; an unreachable goal is
        // meant to keep it trying.
        if (agent->targetState == DT_CROWDAGENT_TARGET_FAILED && slot.targetRef != 0) {
            crowd->requestMoveTarget(slot.crowdIndex, slot.targetRef, slot.target);
        }
    }
}

Vec3 NavCrowd::Position(NavAgentHandle handle) const {
    const Slot* slot = Find(handle);
    return slot != nullptr ? ToVec3(crowd->getAgent(slot->crowdIndex)->npos) : Vec3{};
}

Vec3 NavCrowd::Velocity(NavAgentHandle handle) const {
    const Slot* slot = Find(handle);
    return slot != nullptr ? ToVec3(crowd->getAgent(slot->crowdIndex)->vel) : Vec3{};
}

bool NavCrowd::HasPath(NavAgentHandle handle) const {
    const Slot* slot = Find(handle);
    // False while a search is still pending or after it failed, even though a goal is set.
    return slot != nullptr && crowd->getAgent(slot->crowdIndex)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

float NavCrowd::RemainingDistance(NavAgentHandle handle) const {
    const Slot* slot = Find(handle);
    if (slot == nullptr || slot->targetRef == 0) {
        return 0;
    }
    const dtCrowdAgent* agent = crowd->getAgent(slot->crowdIndex);
    // Until a path is found its corners mean nothing, so the straight distance to the requested
    // goal is given.
    if (agent->targetState != DT_CROWDAGENT_TARGET_VALID) {
        return dtVdist(agent->npos, slot->target);
    }
    float distance = 0;
    const float* from = agent->npos;
    // The crowd knows only the next few corners. Legs of 3 m and 4 m give 7 if the last corner is
    // the end; otherwise the straight line from there to the corridor's target is added, which can
    // be shorter than the real walk. With no corners the whole distance is that straight line.
    for (int i = 0; i < agent->ncorners; ++i) {
        const float* corner = &agent->cornerVerts[i * 3];
        distance += dtVdist(from, corner);
        from = corner;
    }
    bool endKnown =
        agent->ncorners > 0 && (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    if (!endKnown) {
        distance += dtVdist(from, agent->corridor.getTarget());
    }
    return distance;
}

} // namespace lantern
