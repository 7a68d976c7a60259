#pragma once

#include "core/EngineSystem.h"
#include "core/LayerMask.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "physics/RayHit.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace lantern {

class Body;
class BulletScene;
class Collider;
class Component;
class Engine;
class WorldObject;
class TriggerPairs;
struct OverlapPair;
struct TriggerEvent;

struct PhysicsDef {
    // [Units: world units / s^2]
    Vec3 gravity = {0, -9.81f, 0};
    // Whether queries that leave it to the world (TriggerQuery::Default) hit trigger volumes.
    bool queriesHitTriggers = true;
};

// The engine's physics: colliders and bodies simulated at every fixed step, trigger begin and
// end reports, and ray and sphere queries.
//
// Each fixed step, in order: the world reads every body and every collider that changed since
// the last step (enabled, layer, placement, a teleport included; see Collider); it simulates
// one step; dynamic bodies write their placement and velocity back to their objects; then the
// overlaps that began or ended are reported, ended ones first. Reports go to every active and
// enabled component of each collider's object and then, when the collider sits below the
// object of the body it belongs to (a touch volume on a child of a character), of that body's
// object: each object once per report, never twice when the collider is on the body's own
// object. Each report names the other side's collider. A handler
// may move, deactivate or remove anything, its own object included: the simulation is done by
// then. A begin whose collider was switched off by an earlier handler of the same step is not
// reported, and then no end is either. Removing a collider reports the end of its overlaps to
// the other objects at once, while the removed collider still exists.
//
// Every pair of colliders whose layers collide can overlap, fixed ones included, as long as
// one of the two is a trigger volume and they belong to different objects and bodies: the
// colliders on the objects below a body's object count as that body's, so a character never
// touches its own trigger volume.
//
// Queries see the colliders as the last step (or SyncPlacements) left them. A ray starting
// inside a collider does not hit that collider.
class PhysicsWorld : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Simulation; }
    explicit PhysicsWorld(PhysicsDef def = {});
    ~PhysicsWorld() override;

    // --- layers: all pairs collide at first; the matrix is symmetric ---
    // [Limit: layers 0 to 31] takes effect at the next step.
    void SetLayersCollide(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;
    // The layers that `layer` collides with.
    LayerMask CollisionMask(int layer) const;

    bool QueriesHitTriggers() const { return queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers = hit; }
    // [Units: world units / s^2]
    Vec3 Gravity() const { return gravity; }
    void SetGravity(Vec3 newGravity);

    // --- queries ---
    // [Units: world units, Limit: direction not zero (any length), maxDistance > 0, cut to
    // 100000] the nearest collider on a layer in `mask` that the ray meets within maxDistance.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RayHit& hit,
                 TriggerQuery triggers = TriggerQuery::Default) const;
    // [Units: world units, Limit: radius > 0, distance >= 0] every collider on a layer in `mask`
    // that a sphere moved from `origin` along `direction` over `distance` meets, one hit each,
    // nearest first (equal distances in the order the colliders were created). Colliders that
    // already overlap the sphere at its start are hits at distance 0, with the origin as point
    // and the reversed direction as normal. Replaces the contents of `out` (its capacity is
    // kept); returns the number of hits.
    int SweepSphere(Vec3 origin, float radius, Vec3 direction, float distance, LayerMask mask,
                    std::vector<RayHit>& out, TriggerQuery triggers = TriggerQuery::Default) const;

    // Hands every change since the last step to the simulation now, without stepping, so that
    // queries see colliders created or moved since then. Reports nothing.
    void SyncPlacements();

    void OnPhysicsStep(Engine& engine) override;
    void OnShutdown(Engine& engine) override;

    // Called by colliders and bodies as they are created and removed; not for game code.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // The collider may have moved, changed its layer or been switched on or off: the next sync
    // reads it again. Colliders nobody noted are not visited.
    void NoteChanged(Collider& collider);
    void AddBody(Body& body);
    void RemoveBody(Body& body);

private:
    bool HitsTriggers(TriggerQuery triggers) const;
    void Dispatch(const TriggerEvent& event);
    // Tells the receiver's object and, when the receiver belongs to a body on another object,
    // that body's object too.
    void Notify(Collider& receiver, Collider& other, bool enter);
    void NotifyObject(WorldObject& object, Collider& other, bool enter);

    std::unique_ptr<BulletScene> scene;
    std::unique_ptr<TriggerPairs> pairs;
    std::vector<OverlapPair> overlaps;
    std::vector<TriggerEvent> events;
    // The components being told of a report, and of the reports nested in it (NotifyObject).
    std::vector<Ref<Component>> handlers;
    std::array<uint32_t, 32> masks{};
    Vec3 gravity;
    bool queriesHitTriggers = true;
    bool shuttingDown = false;
    uint64_t nextSequence = 1;
};

// Registers the physics component types (Collider, BoxCollider, SphereCollider,
// CapsuleCollider, Body) and adds the physics world to the engine; a second call returns the
// world already there.
PhysicsWorld* InstallPhysics(Engine& engine, PhysicsDef def = {});

} // namespace lantern
