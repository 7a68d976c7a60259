#pragma once

#include "TriggerPairs.h"
#include "core/LayerMask.h"
#include "core/Math.h"
#include "physics/Collider.h"
#include "physics/RayHit.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace lantern {

class Body;
class WorldObject;

// The Bullet side of the physics world. It knows colliders and bodies only through the slots
// they registered; each fixed step it reads their objects (Sync), steps, writes bodies back
// (WriteBack) and lists the trigger overlaps it found (CollectOverlaps). Bullet's objects
// carry their slot number, never a pointer into the game.
// What Bullet reported to a sweep, before it is turned into hits.
struct SweepFound {
    const btCollisionObject* object = nullptr;
    int childIndex = -1;
    btScalar fraction = 0;
    // Already overlapping where the sweep starts.
    bool overlap = false;
    btVector3 point;
    btVector3 normal;
};

class BulletScene {
public:
    explicit BulletScene(Vec3 gravity);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // A new collider is read at the next sync.
    uint32_t AddCollider(Collider& collider, uint64_t sequence);
    // The collider is read again at the next sync; only noted colliders are.
    void NoteChanged(uint32_t slot);
    // Takes the collider out of Bullet at once: nothing may name it after this.
    void RemoveCollider(uint32_t slot);
    uint32_t AddBody(Body& body);
    void RemoveBody(uint32_t slot);
    Collider* ColliderAt(uint32_t slot) const {
        return slot < colliders.size() ? colliders[slot].collider : nullptr;
    }
    uint64_t SequenceOf(uint32_t slot) const { return colliders[slot].sequence; }
    Body* BodyAt(uint32_t slot) const { return slot < bodies.size() ? bodies[slot].body : nullptr; }
    // The object of the nearest active body on `owner` or above it; `owner` itself when none.
    WorldObject* FindAssembly(WorldObject* owner) const;

    // Layer `layer` collides with the layers in masks[layer]; the masks must be symmetric.
    void SetCollisionMasks(const std::array<uint32_t, 32>& masks);
    void SetGravity(Vec3 gravity);

    void Sync();
    // Sync, and the bounds of moved colliders refreshed at once, for queries before the next step.
    void SyncForQueries();
    // [Units: s, Limit: > 0]
    void Step(float seconds);
    void WriteBack();
    void CollectOverlaps(std::vector<OverlapPair>& out) const;

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, bool hitTriggers,
                 RayHit& hit);
    int SweepSphere(Vec3 origin, float radius, Vec3 direction, float distance, LayerMask mask,
                    bool hitTriggers, std::vector<RayHit>& out);

private:
    enum class Role { Out, Static, Trigger, BodyPart };

    struct ColliderSlot {
        // Null while the slot is free.
        Collider* collider = nullptr;
        WorldObject* owner = nullptr;
        uint64_t sequence = 0;
        Role role = Role::Out;
        std::unique_ptr<btCollisionShape> shape;
        // Present for static colliders and trigger volumes; body parts live in their body.
        std::unique_ptr<btCollisionObject> object;
        // The body on the same object, when there is an enabled one.
        int ownerBody = -1;
        // The object of the nearest enabled body at or above this collider's object, else the
        // collider's own object. Colliders of one assembly never pair with each other.
        WorldObject* assembly = nullptr;
        // The body whose compound holds the shape while a body part.
        int body = -1;
        bool needsBodyLookup = true;
        // What Bullet was last given.
        ColliderShape params;
        Vec3 scale;
        Vec3 position;
        Quat rotation;
        int layer = -1;
        uint32_t filterRevision = 0;
        // The owner's world stamp when the pose above was read; the pose is read again only
        // when it grows. Zero: never read.
        uint64_t worldStamp = 0;
        // The step this collider is awake for: the next one after it moved or arrived, however
        // many syncs come before that step.
        uint64_t awakeForStep = 0;
        // Listed in `changed`, and in `awake`.
        bool noted = false;
        bool listedAwake = false;
    };

    struct BodySlot {
        Body* body = nullptr;
        WorldObject* owner = nullptr;
        bool active = false;
        bool inWorld = false;
        bool partsChanged = true;
        // Set when the Bullet frame moved within the object (a new offset).
        bool needsPlacement = true;
        // The body's shape when it has several parts (or none). A body of one part takes that
        // collider's own shape, so that Bullet's continuous collision, which needs a convex
        // shape, keeps it out of thin walls.
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> rigid;
        // Collider slot of each part: the compound's children in child order, or the one part.
        std::vector<int> parts;
        // Where the body's Bullet frame sits in the object's frame: the single part's center.
        btVector3 offset{0, 0, 0};
        // What Bullet was last given.
        bool kinematic = false;
        bool gravity = true;
        float mass = 0;
        uint32_t locks = 0;
        int layer = -1;
        uint32_t filterRevision = 0;
        // The placement last read from or written to the object.
        Vec3 position;
        Quat rotation;
        // The placement at the start of the step, which locked axes keep.
        Vec3 stepStartPosition;
        Quat stepStartRotation;
    };

    struct QueryHit {
        RayHit hit;
        uint64_t sequence = 0;
    };

    void NoteAll();
    void SleepUnmoved();
    void SyncCollider(int index);
    void SyncBody(int index);
    void WakeForNextStep(ColliderSlot& slot);
    void Detach(ColliderSlot& slot);
    void Attach(int index, Role role);
    void RebuildParts(int index);
    void SetBodyShape(BodySlot& slot, btCollisionShape* shape);
    void ApplyBodySettings(BodySlot& slot);
    void WriteBackBody(BodySlot& slot);
    int FindActiveBody(const WorldObject* owner) const;
    int ResolveCollider(const btCollisionObject* object, int childIndex) const;
    void AddToWorld(btCollisionObject& object, int layer);
    void RecordHit(const btCollisionObject* object, int childIndex, float distance, const btVector3& point,
                   const btVector3& normal);
    // Contact and algorithm pools sized for a small level: Bullet's defaults (4096 of each) hold
    // about 4 MB that a level of a few hundred colliders never touches; past the pools Bullet
    // allocates from the heap, so a crowded moment still works.
    static btDefaultCollisionConstructionInfo PoolSizes();

    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btOverlapFilterCallback> filter;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<ColliderSlot> colliders;
    std::vector<int> freeColliders;
    // The colliders to read at the next sync, and the ones woken for a step, which go back to
    // sleep at the first sync after it unless they move again. Every other collider is asleep
    // in Bullet and unchanged, so a sync never visits it.
    std::vector<int> changed;
    std::vector<int> awake;
    std::vector<int> visiting;
    std::vector<BodySlot> bodies;
    std::vector<int> freeBodies;
    bool bodiesChanged = false;
    // Steps taken so far; the number of the next step.
    uint64_t steps = 0;
    std::array<uint32_t, 32> masks{};
    uint32_t filterRevision = 1;
    btVector3 gravity;

    // Query scratch, kept between calls so that queries allocate nothing once grown. The stamp
    // of a collider slot says whether the running sweep has already hit it, and where.
    btSphereShape querySphere{1};
    btCollisionObject queryObject;
    std::vector<SweepFound> found;
    std::vector<uint32_t> hitStamps;
    std::vector<int> hitIndices;
    std::vector<QueryHit> queryHits;
    uint32_t stamp = 0;
};

} // namespace lantern
