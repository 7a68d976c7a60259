#include "physics/PhysicsWorld.h"

#include "BulletScene.h"
#include "TriggerPairs.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "physics/Body.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/SphereCollider.h"

namespace lantern {

namespace {

// Checked before a layer number is used as an index into `masks` or as a shift count, since either
// is undefined when out of range.
bool IsLayer(int layer) {
    return layer >= 0 && layer < WorldObject::LAYER_COUNT;
}

// An object whose removal is under way: every component of it is already marked removed,
// and GetComponent skips removed components.
bool IsBeingRemoved(const WorldObject& object) {
    return object.GetComponent<Component>() == nullptr;
}

} // namespace

PhysicsWorld::PhysicsWorld(PhysicsDef def)
    : scene(std::make_unique<BulletScene>(def.gravity)), pairs(std::make_unique<TriggerPairs>()),
      gravity(def.gravity), queriesHitTriggers(def.queriesHitTriggers) {
    // Every bit is set, so all layers collide with each other until SetLayersCollide turns a pair
    // off.
    masks.fill(0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() = default;

// --- settings ---

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) {
        return;
    }
    if (collide) {
        // Both directions are written so the table stays symmetric and LayersCollide can read just
        // one side. For layers 2 and 5, masks[2] gains bit 5 (0x20) and masks[5] gains bit 2
        // (0x4).
        masks[layerA] |= 1u << layerB;
        masks[layerB] |= 1u << layerA;
    } else {
        masks[layerA] &= ~(1u << layerB);
        masks[layerB] &= ~(1u << layerA);
    }
    scene->SetCollisionMasks(masks);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // The shift binds tighter than `&`, so bit layerB is moved down and then tested. The layer
    // checks come first and make an invalid layer collide with nothing.
    return IsLayer(layerA) && IsLayer(layerB) && (masks[layerA] >> layerB & 1u) != 0;
}

LayerMask PhysicsWorld::CollisionMask(int layer) const {
    return IsLayer(layer) ? LayerMask{masks[layer]} : LayerMask{};
}

void PhysicsWorld::SetGravity(Vec3 newGravity) {
    gravity = newGravity;
    scene->SetGravity(newGravity);
}

// --- queries ---

bool PhysicsWorld::HitsTriggers(TriggerQuery triggers) const {
    return triggers == TriggerQuery::Default ? queriesHitTriggers : triggers == TriggerQuery::Hit;
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RayHit& hit,
                           TriggerQuery triggers) const {
    return scene->Raycast(origin, direction, maxDistance, mask, HitsTriggers(triggers), hit);
}

int PhysicsWorld::SweepSphere(Vec3 origin, float radius, Vec3 direction, float distance, LayerMask mask,
                              std::vector<RayHit>& out, TriggerQuery triggers) const {
    return scene->SweepSphere(origin, radius, direction, distance, mask, HitsTriggers(triggers), out);
}

void PhysicsWorld::SyncPlacements() {
    scene->SyncForQueries();
}

// --- the step ---

void PhysicsWorld::OnPhysicsStep(Engine& engine) {
    // Overlaps are collected after the simulation has moved things, so the events describe this
    // step's result. Handlers run last, once the write-back is done.
    scene->Sync();
    scene->Step(Time::FIXED_STEP);
    scene->WriteBack();
    overlaps.clear();
    scene->CollectOverlaps(overlaps);
    // Update appends to this list, so events left from the last step would be dispatched a second
    // time.
    events.clear();
    pairs->Update(overlaps, events);
    // Handlers cannot reach this list (they only ever add colliders or remove them at the end
    // of the frame), but each event is copied anyway so that nothing here depends on that.
    for (size_t i = 0; i < events.size(); ++i) {
        TriggerEvent event = events[i];
        Dispatch(event);
    }
}

void PhysicsWorld::Dispatch(const TriggerEvent& event) {
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (a == nullptr || b == nullptr) {
        return;
    }
    if (event.enter && (!a->IsActiveAndEnabled() || !b->IsActiveAndEnabled())) {
        // Switched off by an earlier handler of this step: as if the overlap never began.
        pairs->Forget(event.first, event.second);
        return;
    }
    Notify(*a, *b, event.enter);
    // The first side's handlers may have done anything short of freeing the colliders.
    a = event.a.Get();
    b = event.b.Get();
    if (a != nullptr && b != nullptr) {
        Notify(*b, *a, event.enter);
    }
}

void PhysicsWorld::Notify(Collider& receiver, Collider& other, bool enter) {
    Ref<Collider> receiverRef(&receiver);
    Ref<Collider> otherRef(&other);
    WorldObject* own = &receiver.Object();
    // Looked up before the first handler runs, so that both objects hear of the same overlap.
    WorldObject* bodyObject = scene->FindAssembly(own);
    NotifyObject(*own, other, enter);
    if (bodyObject != own && receiverRef.IsValid() && otherRef.IsValid()) {
        NotifyObject(*bodyObject, other, enter);
    }
}

void PhysicsWorld::NotifyObject(WorldObject& object, Collider& other, bool enter) {
    // Handlers may add or remove components of this object; walk a list of handles. The
    // handles go on one list kept between reports, each report's after those of the reports
    // it is nested in (a handler removing a collider reports at once), so reports allocate
    // nothing once it has grown.
    const size_t first = handlers.size();
    for (int i = 0; i < object.ComponentCount(); ++i) {
        handlers.emplace_back(object.ComponentAt(i));
    }
    const size_t end = handlers.size();
    Ref<Collider> otherRef(&other);
    for (size_t i = first; i < end; ++i) {
        Component* component = handlers[i].Get();
        if (component == nullptr || !component->IsActiveAndEnabled() || !otherRef.IsValid()) {
            continue;
        }
        if (enter) {
            component->OnTriggerEnter(other);
        } else {
            component->OnTriggerExit(other);
        }
    }
    handlers.resize(first);
}

void PhysicsWorld::OnShutdown(Engine& engine) {
    // From now on RemoveCollider still unregisters colliders but calls no exit handlers.
    shuttingDown = true;
}

// --- registration ---

void PhysicsWorld::AddCollider(Collider& collider) {
    collider.world = this;
    // Each registration takes a fresh number, so a collider that is removed and added again is a
    // new one to the pair list and sorts after the older ones.
    collider.slot = scene->AddCollider(collider, nextSequence++);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.world != this || scene->ColliderAt(collider.slot) != &collider) {
        return;
    }
    uint64_t sequence = scene->SequenceOf(collider.slot);
    scene->RemoveCollider(collider.slot);
    collider.world = nullptr;
    std::vector<Ref<Collider>> others;
    pairs->TakePairsOf(sequence, others);
    if (shuttingDown) {
        return;
    }
    for (const Ref<Collider>& handle : others) {
        Collider* other = handle.Get();
        if (other != nullptr && !IsBeingRemoved(other->Object())) {
            Notify(*other, collider, false);
        }
    }
}

void PhysicsWorld::NoteChanged(Collider& collider) {
    if (collider.world == this) {
        scene->NoteChanged(collider.slot);
    }
}

void PhysicsWorld::AddBody(Body& body) {
    body.world = this;
    body.slot = scene->AddBody(body);
}

void PhysicsWorld::RemoveBody(Body& body) {
    if (body.world != this || scene->BodyAt(body.slot) != &body) {
        return;
    }
    scene->RemoveBody(body.slot);
    body.world = nullptr;
}

// --- installation ---

PhysicsWorld* InstallPhysics(Engine& engine, PhysicsDef def) {
    if (PhysicsWorld* existing = engine.GetSystem<PhysicsWorld>(); existing != nullptr) {
        return existing;
    }
    TypeRegistry& types = engine.Types();
    types.Register<Collider>();
    types.Register<BoxCollider>();
    types.Register<SphereCollider>();
    types.Register<CapsuleCollider>();
    types.Register<Body>();
    return engine.AddSystem(std::make_unique<PhysicsWorld>(def));
}

} // namespace lantern
