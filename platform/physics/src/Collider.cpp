#include "physics/Collider.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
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
    WatchObject(true);
}

void Collider::Refresh() {
    if (world != nullptr) {
        world->NoteChanged(*this);
    }
}

void Collider::OnEnable() {
    Refresh();
}

void Collider::OnDisable() {
    Refresh();
}

void Collider::OnObjectMoved() {
    Refresh();
}

void Collider::OnObjectLayerChanged() {
    Refresh();
}

void Collider::OnDestroy() {
    // Still null when registration never happened, as when OnCreate found no physics world.
    if (world != nullptr) {
        world->RemoveCollider(*this);
    }
}

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Name("Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .State(&Collider::world)
        .State(&Collider::slot);
}

} // namespace lantern
