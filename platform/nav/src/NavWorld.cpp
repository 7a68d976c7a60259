#include "nav/NavWorld.h"

#include "NavCrowd.h"
#include "NavGeometry.h"
#include "NavMesh.h"
#include "NavMeshBaker.h"

#include "core/Engine.h"
#include "core/Transform.h"
#include "nav/NavAgent.h"
#include "nav/NavSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lantern {

namespace {

// [Units: m] an object found this far from where its agent last put it was moved by code,
// and the agent is re-placed there; nearer differences are the agent's own to overwrite.
constexpr float MOVED_BY_CODE_DISTANCE = 0.05f;
// [Units: (m/s)²] slower motion leaves the object's facing as it is.
constexpr float MIN_TURN_SPEED_SQUARED = 1e-4f;

// Wraps an angle to at least -180 and below 180, so that a turn takes the shorter way. fmod keeps
// the sign of its input, hence the added 360: 350 gives 170 - 180 = -10, and -190 gives -10 + 360
// - 180 = 170.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    return (degrees < 0 ? degrees + 360.0f : degrees) - 180.0f;
}

// [Units: degrees] turns the object about the vertical towards the horizontal direction, by at
// most maxDegrees.
void TurnTowards(Transform& transform, Vec3 direction, float maxDegrees) {
    Vec3 forward = transform.Forward();
    // Yaw counts from +Z towards +X, so x comes first. From yaw 170 to a wanted -170 the wrapped
    // difference is 20, not -340.
    float yaw = std::atan2(forward.x, forward.z) * RAD_TO_DEG;
    float wanted = std::atan2(direction.x, direction.z) * RAD_TO_DEG;
    float step = Clamp(WrapDegrees(wanted - yaw), -maxDegrees, maxDegrees);
    // Built from yaw alone, so any pitch or roll the object had is dropped.
    transform.SetRotation(Quat::AngleAxis(yaw + step, Vec3::Up()));
}

NavAgentParams ParamsOf(const NavAgent& agent) {
    return NavAgentParams{.speed = agent.speed,
                          .acceleration = agent.acceleration,
                          .radius = agent.radius,
                          .height = agent.height,
                          .stoppingDistance = agent.stoppingDistance};
}

} // namespace

NavWorld::NavWorld(Engine& engine, NavDef def) : engine(engine), def(def) {}

// The crowd is declared after the mesh it walks on, so it goes first.
NavWorld::~NavWorld() = default;

bool NavWorld::HasMesh() const {
    return mesh != nullptr;
}

NavBakeSettings NavWorld::CurrentSettings() const {
    const NavSettings* settings = engine.FindFirst<NavSettings>();
    // The component replaces NavDef::bake as a whole; the two are not mixed field by field.
    return settings != nullptr ? settings->ToBakeSettings() : def.bake;
}

bool NavWorld::Bake() {
    // Cleared before the work, so a failed bake is not repeated every frame but waits for the next
    // change.
    surfacesChanged = false;
    for (const Ref<NavAgent>& ref : agents) {
        if (NavAgent* agent = ref.Get(); agent != nullptr) {
            // Handles belong to the crowd that is about to go; none may be taken for an agent of
            // the next one.
            agent->handle = {};
        }
    }
    crowd.reset();
    mesh.reset();
    NavGeometry geometry = CollectNavGeometry(engine);
    if (geometry.IsEmpty()) {
        // No surfaces is a valid state: the result is true without a mesh, and point queries then
        // answer false.
        return true;
    }
    NavMeshBaker baker(engine.GetLog());
    mesh = baker.Bake(geometry, CurrentSettings());
    if (mesh == nullptr) {
        return false;
    }
    crowd = std::make_unique<NavCrowd>(*mesh, def.maxAgents);
    if (!crowd->IsReady()) {
        engine.GetLog().Error("NavWorld: out of memory for a crowd of " + std::to_string(def.maxAgents) +
                              " agents; lower NavDef::maxAgents");
        crowd.reset();
        mesh.reset();
        return false;
    }
    PlaceWaitingAgents();
    return true;
}

bool NavWorld::NearestPoint(Vec3 point, Vec3& out) const {
    dtPolyRef ref = 0;
    return mesh != nullptr && mesh->Project(point, ref, out);
}

bool NavWorld::RandomPoint(Random& random, Vec3& out) const {
    return mesh != nullptr && mesh->RandomPoint(random, out);
}

bool NavWorld::PathLength(Vec3 from, Vec3 to, float& length) const {
    return mesh != nullptr && mesh->PathLength(from, to, length);
}

bool NavWorld::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    if (mesh == nullptr) {
        corners.clear();
        return false;
    }
    return mesh->FindPath(from, to, corners);
}

void NavWorld::MarkSurfacesChanged() {
    surfacesChanged = true;
}

// Only lists the agent; it enters the crowd at the next frame begin or end, or when a bake
// succeeds.
void NavWorld::AddAgent(NavAgent& agent) {
    agent.handle = {};
    agents.emplace_back(&agent);
}

void NavWorld::RemoveAgent(NavAgent& agent) {
    if (crowd != nullptr) {
        crowd->Remove(agent.handle);
    }
    agent.handle = {};
    std::erase_if(agents, [&](const Ref<NavAgent>& ref) { return ref.Get() == &agent; });
}

// PlaceAgent calls this again after a bake or a re-placement, so the requested point is projected
// onto the mesh of that moment. If the projection fails, the earlier destination stays.
void NavWorld::ApplyDestination(NavAgent& agent) {
    if (mesh == nullptr) {
        return;
    }
    dtPolyRef ref = 0;
    Vec3 onMesh;
    if (mesh->Project(agent.requestedDestination, ref, onMesh)) {
        agent.destination = onMesh;
        crowd->RequestMove(agent.handle, ref, onMesh);
    }
}

void NavWorld::ApplyStopped(NavAgent& agent) {
    if (crowd != nullptr) {
        crowd->SetHeld(agent.handle, agent.stopped);
    }
}

float NavWorld::RemainingDistance(const NavAgent& agent) const {
    return crowd != nullptr ? crowd->RemainingDistance(agent.handle) : 0.0f;
}

bool NavWorld::HasPath(const NavAgent& agent) const {
    return crowd != nullptr && crowd->HasPath(agent.handle);
}

Vec3 NavWorld::Velocity(const NavAgent& agent) const {
    return crowd != nullptr ? crowd->Velocity(agent.handle) : Vec3{};
}

bool NavWorld::IsInCrowd(const NavAgent& agent) const {
    return crowd != nullptr && crowd->IsValid(agent.handle);
}

void NavWorld::PlaceWaitingAgents() {
    if (crowd == nullptr) {
        return;
    }
    for (size_t i = 0; i < agents.size(); ++i) {
        if (NavAgent* agent = agents[i].Get(); agent != nullptr && !crowd->IsValid(agent->handle)) {
            PlaceAgent(*agent);
        }
    }
}

void NavWorld::PlaceAgent(NavAgent& agent) {
    Transform& transform = agent.GetTransform();
    dtPolyRef ref = 0;
    Vec3 onMesh;
    // An agent that can't be projected onto the mesh keeps waiting and is tried again at the next
    // frame begin or end.
    if (!mesh->Project(transform.Position(), ref, onMesh)) {
        return;
    }
    agent.handle = crowd->Add(onMesh, ParamsOf(agent));
    if (agent.handle.IsNull()) {
        // One error per wait, not one per attempt; a later success arms it again.
        if (!agent.reportedCrowdFull) {
            engine.GetLog().Error("NavWorld: the crowd is full (" + std::to_string(def.maxAgents) +
                                  " agents); NavAgent on '" + agent.Object().Name() +
                                  "' waits until one leaves; raise NavDef::maxAgents");
            agent.reportedCrowdFull = true;
        }
        return;
    }
    agent.reportedCrowdFull = false;
    transform.SetPosition(onMesh);
    // Recorded along with the snap, or SyncAgents could take the snap itself for a move by code.
    agent.placedPosition = onMesh;
    // The crowd's agent is new, so the destination and the hold must be given to it again.
    if (agent.hasDestination) {
        ApplyDestination(agent);
    }
    if (agent.stopped) {
        crowd->SetHeld(agent.handle, true);
    }
}

void NavWorld::SyncAgents() {
    for (size_t i = 0; i < agents.size(); ++i) {
        NavAgent* agent = agents[i].Get();
        if (agent == nullptr || !crowd->IsValid(agent->handle)) {
            continue;
        }
        Vec3 now = agent->GetTransform().Position();
        // Compared squared, 0.05 * 0.05 = 0.0025, to spare the square root.
        if ((now - agent->placedPosition).LengthSquared() > MOVED_BY_CODE_DISTANCE * MOVED_BY_CODE_DISTANCE) {
            crowd->Remove(agent->handle);
            PlaceAgent(*agent);
            continue;
        }
        // Read again every frame, so edits to the agent's fields need no call to take effect.
        NavAgentParams params = ParamsOf(*agent);
        if (agent->stoppingDistance > 0 && crowd->HasPath(agent->handle) &&
            crowd->RemainingDistance(agent->handle) <= agent->stoppingDistance) {
            // The path is kept. Since the parameters start afresh each frame, the speed comes back
            // once the remaining distance exceeds the stopping distance.
            params.speed = 0;
        }
        crowd->SetParams(agent->handle, params);
    }
}

void NavWorld::WriteBack(float deltaTime) {
    for (size_t i = 0; i < agents.size(); ++i) {
        NavAgent* agent = agents[i].Get();
        if (agent == nullptr || !crowd->IsValid(agent->handle)) {
            continue;
        }
        Transform& transform = agent->GetTransform();
        Vec3 position = crowd->Position(agent->handle);
        transform.SetPosition(position);
        // The next SyncAgents measures from here, so only moves by other code show up as a
        // difference.
        agent->placedPosition = position;
        Vec3 velocity = crowd->Velocity(agent->handle);
        velocity.y = 0;
        if (velocity.LengthSquared() > MIN_TURN_SPEED_SQUARED && agent->angularSpeed > 0) {
            // At 360 degrees per second and a frame of 1/60 s the object turns by at most 6
            // degrees.
            TurnTowards(transform, velocity, agent->angularSpeed * deltaTime);
        }
    }
}

void NavWorld::CompactAgents() {
    std::erase_if(agents, [](const Ref<NavAgent>& ref) { return !ref.IsValid(); });
}

void NavWorld::OnFrameBegin(Engine&) {
    if (shuttingDown) {
        return;
    }
    if (surfacesChanged) {
        Bake();
    }
    PlaceWaitingAgents();
}

void NavWorld::OnFrameEnd(Engine&) {
    if (shuttingDown || crowd == nullptr) {
        return;
    }
    CompactAgents();
    // Before SyncAgents and the update, so agents added during this frame already take part in it.
    PlaceWaitingAgents();
    SyncAgents();
    float deltaTime = engine.GetTime().DeltaTime();
    // With time standing still, moves by code are taken in, but the crowd does not advance.
    if (deltaTime <= 0) {
        return;
    }
    crowd->Update(deltaTime);
    WriteBack(deltaTime);
}

void NavWorld::OnShutdown(Engine&) {
    shuttingDown = true;
    agents.clear();
    crowd.reset();
    mesh.reset();
}

} // namespace lantern
