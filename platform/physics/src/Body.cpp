#include "physics/Body.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "physics/PhysicsWorld.h"

namespace lantern {

void Body::SetVelocity(Vec3 newVelocity) {
    velocity = newVelocity;
    velocityChanged = true;
}

void Body::SetAngularVelocity(Vec3 newAngularVelocity) {
    angularVelocity = newAngularVelocity;
    velocityChanged = true;
}

void Body::PutToRest() {
    velocity = Vec3::Zero();
    angularVelocity = Vec3::Zero();
    velocityChanged = true;
}

void Body::OnCreate() {
    PhysicsWorld* physics = GetEngine().GetSystem<PhysicsWorld>();
    if (physics == nullptr) {
        GetLog().Error("Body on object '" + Object().Name() +
                       "' has no physics world and will not move: call InstallPhysics(engine) first");
        return;
    }
    physics->AddBody(*this);
}

void Body::OnDestroy() {
    if (world != nullptr) {
        world->RemoveBody(*this);
    }
}

void Body::Describe(TypeBuilder<Body>& type) {
    type.Name("Body")
        .Field("mass", &Body::mass)
        .Field("isKinematic", &Body::isKinematic)
        .Field("useGravity", &Body::useGravity)
        .Field("locks", &Body::locks)
        .State(&Body::velocity)
        .State(&Body::angularVelocity)
        .State(&Body::velocityChanged)
        .State(&Body::world)
        .State(&Body::slot);
}

} // namespace lantern
