#include "nav/NavAgent.h"

#include "core/Engine.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "nav/NavWorld.h"

namespace lantern {

NavWorld* NavAgent::World() const {
    // Looked up on each call rather than cached, so no stale pointer is kept; callers must handle
    // null.
    return GetEngine().GetSystem<NavWorld>();
}

void NavAgent::OnEnable() {
    if (NavWorld* world = World(); world != nullptr) {
        world->AddAgent(*this);
    } else {
        GetLog().Error("NavAgent on '" + Object().Name() + "': no NavWorld; call InstallNav(engine) first");
    }
}

void NavAgent::OnDisable() {
    if (NavWorld* world = World(); world != nullptr) {
        world->RemoveAgent(*this);
    }
}

void NavAgent::SetDestination(Vec3 target) {
    requestedDestination = target;
    // The goal is stored before the world is told, since ApplyDestination receives the whole
    // agent.
    destination = target;
    hasDestination = true;
    if (NavWorld* world = World(); world != nullptr) {
        world->ApplyDestination(*this);
    }
}

Vec3 NavAgent::Destination() const {
    return hasDestination ? destination : Object().GetTransform().Position();
}

void NavAgent::SetStopped(bool stop) {
    stopped = stop;
    if (NavWorld* world = World(); world != nullptr) {
        world->ApplyStopped(*this);
    }
}

float NavAgent::RemainingDistance() const {
    // Outside the crowd there is no path to measure, so the straight line to the goal stands in,
    // or 0 without a goal.
    if (NavWorld* world = World(); world != nullptr && world->IsInCrowd(*this)) {
        return world->RemainingDistance(*this);
    }
    return hasDestination ? Distance(Object().GetTransform().Position(), destination) : 0.0f;
}

bool NavAgent::HasPath() const {
    NavWorld* world = World();
    return world != nullptr && world->HasPath(*this);
}

Vec3 NavAgent::Velocity() const {
    NavWorld* world = World();
    return world != nullptr ? world->Velocity(*this) : Vec3{};
}

bool NavAgent::IsOnMesh() const {
    NavWorld* world = World();
    return world != nullptr && world->IsInCrowd(*this);
}

void NavAgent::Describe(TypeBuilder<NavAgent>& type) {
    type.Name("NavAgent")
        .Field("speed", &NavAgent::speed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height)
        .State(&NavAgent::handle)
        .State(&NavAgent::requestedDestination)
        .State(&NavAgent::destination)
        .State(&NavAgent::hasDestination)
        .State(&NavAgent::stopped)
        .State(&NavAgent::reportedCrowdFull)
        .State(&NavAgent::placedPosition);
}

} // namespace lantern
