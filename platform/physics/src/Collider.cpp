/*
 * Ties a collider to the physics world: it registers on creation and unregisters on destruction,
 * using the `world` pointer that registration sets.
 */
#include "physics/Collider.h"

#include "core/Engine.h"
#include "physics/PhysicsWorld.h"

namespace lantern {

void Collider::OnCreate() {
    PhysicsWorld* physics = GetEngine().GetSystem<PhysicsWorld>();
    if (physics == nullptr) {
        GetLog().Error("Collider on object '" + Object().Name() +
                       "' has no physics world and will not collide: call InstallPhysics(engine) first");
        return;
    }
    physics->AddCollider(*this);
}

void Collider::OnDestroy() {
    // Still null when registration never happened, as when OnCreate found no physics world.
    if (world != nullptr) {
        world->RemoveCollider(*this);
    }
}

} // namespace lantern
