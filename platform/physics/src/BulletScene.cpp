#include "BulletScene.h"

#include "core/WorldObject.h"
#include "physics/Body.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace lantern {

namespace {

// What a Bullet object's user index names: a collider slot or a body slot.
constexpr int KIND_COLLIDER = 0;
// Stored in the second user index. The first one counts within its own list, so index 3 alone
// could mean a collider or a body.
constexpr int KIND_BODY = 1;
// [Units: world units] the smallest shape extent; smaller values are raised to it.
constexpr float MIN_EXTENT = 1e-3f;
// [Units: world units] Bullet's usual collision margin, kept inside box shapes.
constexpr float BOX_MARGIN = 0.04f;
// [Units: world units] longer queries are cut to this length.
constexpr float MAX_QUERY_DISTANCE = 1e5f;
// [Units: kg] the lightest dynamic body.
constexpr float MIN_MASS = 1e-3f;

btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Vec3 FromBt(const btVector3& v) {
    // btScalar is float or double depending on how Bullet is built, hence the casts.
    return {float(v.x()), float(v.y()), float(v.z())};
}
Quat FromBt(const btQuaternion& q) {
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}
// Mirrored objects have negative scale factors, but a shape needs positive sizes.
Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

btTransform PoseOf(Vec3 position, Quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// Builds the shape around its own centre. The collider's centre offset is left out here; Attach,
// SyncCollider and RebuildParts add it when they place the shape.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& params, Vec3 scale) {
    Vec3 a = Abs(scale);
    switch (params.kind) {
    case ShapeKind::Box: {
        // Bullet takes half extents: size (2, 1, 4) at scale (1, 3, 1) gives (1, 1.5, 2).
        Vec3 half = Scale(params.size, a) * 0.5f;
        half = {std::max(half.x, MIN_EXTENT), std::max(half.y, MIN_EXTENT), std::max(half.z, MIN_EXTENT)};
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The margin sits inside the box; thin boxes take a thinner one so they keep their size.
        box->setMargin(std::min(BOX_MARGIN, 0.5f * std::min({half.x, half.y, half.z})));
        return box;
    }
    case ShapeKind::Sphere:
        // Radius 0.5 at scale (1, 3, 2) becomes 1.5.
        return std::make_unique<btSphereShape>(
            std::max(params.radius * std::max({a.x, a.y, a.z}), MIN_EXTENT));
    case ShapeKind::Capsule: {
        float radius = params.radius * (params.vertical ? std::max(a.x, a.z) : std::max(a.x, a.y));
        float height = params.height * (params.vertical ? a.y : a.z);
        radius = std::max(radius, MIN_EXTENT);
        // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 gives a cylinder
        // of 1. If the caps alone reach the height, the cylinder is 0 and a sphere remains.
        float cylinder = std::max(height - 2 * radius, 0.0f);
        if (params.vertical) {
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    }
    }
    return nullptr;
}

// Attach gives triggers the no-response flag, so the flag stands for the role and no slot lookup
// is needed.
bool IsTrigger(const btCollisionObject* object) {
    return !object->hasContactResponse();
}
// Trigger volumes count as not dynamic, since Attach makes them kinematic.
bool IsDynamic(const btCollisionObject* object) {
    return !object->isStaticOrKinematicObject();
}

// Decides which pairs Bullet tracks: the layers must collide, the two must belong to different
// objects and bodies, and something must come of the pair (a dynamic body to push, or a
// trigger volume to report). Pairs of fixed solid colliders are never tracked, so a level of
// walls costs nothing.
class PairFilter : public btOverlapFilterCallback {
public:
    // The group is one layer bit and the mask holds the layers it meets; both directions must
    // pass. A body's user pointer is its object, and a standalone collider's is its assembly, so a
    // trigger on a child of a body's object compares equal to that body and the pair is dropped. A
    // kinematic body against a fixed wall fails the last test.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
            (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
            return false;
        }
        auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        // The same object, or parts of one body.
        if (a->getUserPointer() == b->getUserPointer()) {
            return false;
        }
        return IsDynamic(a) || IsDynamic(b) || IsTrigger(a) || IsTrigger(b);
    }
};

// The query's layer mask against the layer bit that each collider carries as its group.
bool QueryAccepts(const btBroadphaseProxy* proxy, uint32_t mask, bool hitTriggers) {
    // Layer 3 has group bit 8: mask 12 (layers 2 and 3) accepts it, mask 4 does not. The layer
    // collision matrix plays no part in queries.
    if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) {
        return false;
    }
    return hitTriggers || !IsTrigger(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

class ClosestRayCallback : public btCollisionWorld::RayResultCallback {
public:
    ClosestRayCallback(uint32_t mask, bool hitTriggers) : mask(mask), hitTriggers(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(proxy, mask, hitTriggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Lowering the closest fraction makes Bullet pass over anything farther, so the values
        // left at the end belong to the nearest hit.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // For a compound shape Bullet puts the child number in m_triangleIndex. A plain shape
        // brings no such info, and -1 leaves the choice to ResolveCollider.
        childIndex = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return result.m_hitFraction;
    }

    uint32_t mask;
    bool hitTriggers;
    btVector3 normal{0, 0, 0};
    int childIndex = -1;
};

} // namespace

btDefaultCollisionConstructionInfo BulletScene::PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

BulletScene::BulletScene(Vec3 initialGravity)
    : filter(std::make_unique<PairFilter>()), gravity(ToBt(initialGravity)) {
    world.setGravity(gravity);
    // Only colliders that moved are refreshed (see WakeForNextStep).
    world.setForceUpdateAllAabbs(false);
    // The world keeps a plain pointer to the filter; this class owns it.
    world.getPairCache()->setOverlapFilterCallback(filter.get());
    // Until SetCollisionMasks is called, all layers collide.
    masks.fill(0xFFFFFFFFu);
    // The query object is not added to the world; it only carries the sphere into contact tests.
    queryObject.setCollisionShape(&querySphere);
}

BulletScene::~BulletScene() {
    // Bullet's world walks its objects when it dies; take them out while they still exist.
    for (BodySlot& slot : bodies) {
        if (slot.body != nullptr && slot.inWorld) {
            world.removeRigidBody(slot.rigid.get());
        }
    }
    for (ColliderSlot& slot : colliders) {
        // Body parts have no entry of their own in the world, and colliders with role Out have
        // none either.
        if (slot.collider != nullptr && (slot.role == Role::Static || slot.role == Role::Trigger)) {
            world.removeCollisionObject(slot.object.get());
        }
    }
}

// --- registration ---

uint32_t BulletScene::AddCollider(Collider& collider, uint64_t sequence) {
    int index;
    if (!freeColliders.empty()) {
        index = freeColliders.back();
        freeColliders.pop_back();
    } else {
        index = static_cast<int>(colliders.size());
        colliders.emplace_back();
        hitStamps.push_back(0);
        hitIndices.push_back(0);
    }
    ColliderSlot& slot = colliders[index];
    slot.collider = &collider;
    slot.owner = &collider.Object();
    slot.sequence = sequence;
    NoteChanged(static_cast<uint32_t>(index));
    return static_cast<uint32_t>(index);
}

void BulletScene::NoteChanged(uint32_t index) {
    ColliderSlot& slot = colliders[index];
    if (!slot.noted && slot.collider != nullptr) {
        slot.noted = true;
        changed.push_back(static_cast<int>(index));
    }
}

void BulletScene::NoteAll() {
    for (size_t i = 0; i < colliders.size(); ++i) {
        NoteChanged(static_cast<uint32_t>(i));
    }
}

void BulletScene::RemoveCollider(uint32_t index) {
    if (index >= colliders.size() || colliders[index].collider == nullptr) {
        return;
    }
    Detach(colliders[index]);
    // A freed slot is in neither list, so a collider that takes it later starts afresh.
    std::erase(changed, static_cast<int>(index));
    std::erase(awake, static_cast<int>(index));
    colliders[index] = ColliderSlot{};
    freeColliders.push_back(static_cast<int>(index));
}

uint32_t BulletScene::AddBody(Body& body) {
    int index;
    if (!freeBodies.empty()) {
        index = freeBodies.back();
        freeBodies.pop_back();
    } else {
        index = static_cast<int>(bodies.size());
        bodies.emplace_back();
    }
    BodySlot& slot = bodies[index];
    slot.body = &body;
    slot.owner = &body.Object();
    slot.compound = std::make_unique<btCompoundShape>();
    // No motion state: SyncBody and WriteBackBody exchange the placement through the world
    // transform. Mass and parts also reach the body in SyncBody.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, slot.compound.get());
    slot.rigid = std::make_unique<btRigidBody>(info);
    slot.rigid->setUserIndex(index);
    slot.rigid->setUserIndex2(KIND_BODY);
    // Colliders on and below this object carry the same pointer as their assembly, which is how
    // PairFilter recognises them as one.
    slot.rigid->setUserPointer(slot.owner);
    // A few bodies move at a time; letting them sleep would only add wake-up rules.
    slot.rigid->forceActivationState(DISABLE_DEACTIVATION);
    // Existing colliders on or below the object have to look for their body again.
    bodiesChanged = true;
    return static_cast<uint32_t>(index);
}

void BulletScene::RemoveBody(uint32_t index) {
    if (index >= bodies.size() || bodies[index].body == nullptr) {
        return;
    }
    BodySlot& slot = bodies[index];
    // The rigid body has to leave the world before the slot is cleared, because clearing destroys
    // it.
    if (slot.inWorld) {
        world.removeRigidBody(slot.rigid.get());
    }
    // Its parts become fixed colliders, or leave, at the next step.
    for (ColliderSlot& collider : colliders) {
        if (collider.collider != nullptr && collider.body == static_cast<int>(index)) {
            // The index must not linger, since the slot may go to another body. Role Out makes the
            // next sync attach the collider afresh.
            collider.body = -1;
            collider.role = Role::Out;
        }
    }
    bodies[index] = BodySlot{};
    freeBodies.push_back(static_cast<int>(index));
    bodiesChanged = true;
}

void BulletScene::SetCollisionMasks(const std::array<uint32_t, 32>& newMasks) {
    masks = newMasks;
    // Bullet filters a pair when it first appears; every object is added again at the next sync.
    ++filterRevision;
    NoteAll();
}

void BulletScene::SetGravity(Vec3 newGravity) {
    gravity = ToBt(newGravity);
    // Bullet passes this on to bodies already in the world, except those flagged to ignore world
    // gravity. The copy in `gravity` serves ApplyBodySettings.
    world.setGravity(gravity);
}

// --- sync: the objects' state into Bullet ---

int BulletScene::FindActiveBody(const WorldObject* owner) const {
    // A linear search, made when a collider is flagged for lookup. With two active bodies on one
    // object the lower slot wins.
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i].body != nullptr && bodies[i].active && bodies[i].owner == owner) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

WorldObject* BulletScene::FindAssembly(WorldObject* owner) const {
    // Starts at the owner and climbs, so the nearest body counts: with bodies on both an arm and
    // its hand, a collider on the hand belongs to the hand. Without any body the owner stands for
    // itself, and colliders on one object still don't pair.
    for (WorldObject* object = owner; object != nullptr; object = object->Parent()) {
        if (FindActiveBody(object) >= 0) {
            return object;
        }
    }
    return owner;
}

void BulletScene::Sync() {
    for (BodySlot& slot : bodies) {
        if (slot.body != nullptr) {
            bool active = slot.body->IsActiveAndEnabled();
            if (active != slot.active) {
                slot.active = active;
                bodiesChanged = true;
            }
        }
    }
    if (bodiesChanged) {
        for (ColliderSlot& slot : colliders) {
            slot.needsBodyLookup = true;
        }
        NoteAll();
        bodiesChanged = false;
    }
    SleepUnmoved();
    // In slot order, as Bullet was always given them, so that its lists keep their order.
    visiting.swap(changed);
    std::sort(visiting.begin(), visiting.end());
    for (int index : visiting) {
        colliders[index].noted = false;
        SyncCollider(index);
    }
    visiting.clear();
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i].body != nullptr) {
            SyncBody(static_cast<int>(i));
        }
    }
}

void BulletScene::SleepUnmoved() {
    std::erase_if(awake, [this](int index) {
        ColliderSlot& slot = colliders[index];
        if (slot.awakeForStep == steps) {
            return false;
        }
        if (slot.role == Role::Static || slot.role == Role::Trigger) {
            slot.object->forceActivationState(ISLAND_SLEEPING);
        }
        slot.listedAwake = false;
        return true;
    });
}

void BulletScene::SyncForQueries() {
    Sync();
    // The step refreshes the bounds of the colliders that moved; a query before it must see
    // them where they are now.
    for (int index : awake) {
        ColliderSlot& slot = colliders[index];
        if ((slot.role == Role::Static || slot.role == Role::Trigger) && slot.awakeForStep == steps) {
            world.updateSingleAabb(slot.object.get());
        }
    }
}

void BulletScene::SyncCollider(int index) {
    ColliderSlot& slot = colliders[index];
    const Collider& collider = *slot.collider;
    bool assemblyChanged = false;
    if (slot.needsBodyLookup) {
        slot.ownerBody = FindActiveBody(slot.owner);
        WorldObject* assembly = FindAssembly(slot.owner);
        assemblyChanged = assembly != slot.assembly;
        slot.assembly = assembly;
        slot.needsBodyLookup = false;
    }
    Role wanted = Role::Out;
    if (collider.IsActiveAndEnabled()) {
        wanted = collider.isTrigger ? Role::Trigger : (slot.ownerBody >= 0 ? Role::BodyPart : Role::Static);
    }
    if (wanted == Role::Out) {
        Detach(slot);
        return;
    }
    const Transform& transform = slot.owner->GetTransform();
    ColliderShape params = collider.Shape();
    // Most colliders never move: read their placement only when something up their chain did.
    uint64_t worldStamp = transform.WorldStamp();
    bool mayHaveMoved = slot.shape == nullptr || worldStamp != slot.worldStamp;
    Vec3 scale = mayHaveMoved ? transform.WorldScale() : slot.scale;
    int layer = slot.owner->Layer();
    bool shapeChanged = slot.shape == nullptr || params != slot.params || scale != slot.scale;
    bool standalone = wanted != Role::BodyPart;
    bool refilter =
        standalone && (layer != slot.layer || slot.filterRevision != filterRevision || assemblyChanged);
    bool bodyChanged = wanted == Role::BodyPart && slot.body != slot.ownerBody;
    if (wanted != slot.role || shapeChanged || refilter || bodyChanged) {
        Detach(slot);
        if (shapeChanged) {
            slot.shape = BuildShape(params, scale);
            slot.params = params;
            slot.scale = scale;
        }
        slot.layer = layer;
        Attach(index, wanted);
        slot.worldStamp = worldStamp;
        return;
    }
    if (!standalone) {
        return;
    }
    bool moved = false;
    if (mayHaveMoved) {
        slot.worldStamp = worldStamp;
        Vec3 position = transform.Position();
        Quat rotation = transform.Rotation();
        if (position != slot.position || rotation != slot.rotation) {
            btVector3 oldCenter = slot.object->getWorldTransform().getOrigin();
            slot.position = position;
            slot.rotation = rotation;
            slot.object->setWorldTransform(
                PoseOf(position + rotation * Scale(scale, params.center), rotation));
            // A sphere turning about its own center (a spinning coin) fills the same space:
            // its overlaps cannot change, so it may go on sleeping.
            moved =
                params.kind != ShapeKind::Sphere || slot.object->getWorldTransform().getOrigin() != oldCenter;
        }
    }
    if (moved) {
        WakeForNextStep(slot);
    }
}

void BulletScene::WakeForNextStep(ColliderSlot& slot) {
    // Two colliders that both stayed where they were cannot begin or end an overlap, so a
    // collider that did not move sleeps for the step: Bullet neither refreshes its bounds nor
    // tests it again against other sleeping colliders, and the overlap it last found stays as
    // it was. Bodies never sleep, so every pair with a body is tested at every step.
    slot.awakeForStep = steps;
    slot.object->forceActivationState(ACTIVE_TAG);
    if (!slot.listedAwake) {
        slot.listedAwake = true;
        awake.push_back(static_cast<int>(&slot - colliders.data()));
    }
}

void BulletScene::AddToWorld(btCollisionObject& object, int layer) {
    // One bit per layer: layer 3 becomes group 8. Layer 31 fills the sign bit of the int, which is
    // why QueryAccepts casts back to unsigned.
    world.addCollisionObject(&object, static_cast<int>(1u << layer), static_cast<int>(masks[layer]));
}

void BulletScene::Attach(int index, Role role) {
    ColliderSlot& slot = colliders[index];
    slot.role = role;
    if (role == Role::BodyPart) {
        slot.body = slot.ownerBody;
        bodies[slot.body].partsChanged = true;
        return;
    }
    if (slot.object == nullptr) {
        slot.object = std::make_unique<btCollisionObject>();
    }
    btCollisionObject& object = *slot.object;
    object.setCollisionShape(slot.shape.get());
    object.setUserIndex(index);
    object.setUserIndex2(KIND_COLLIDER);
    object.setUserPointer(slot.assembly);
    if (role == Role::Trigger) {
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    // New in the world: awake for its first step, so that its overlaps are found.
    WakeForNextStep(slot);
    const Transform& transform = slot.owner->GetTransform();
    slot.position = transform.Position();
    slot.rotation = transform.Rotation();
    object.setWorldTransform(
        PoseOf(slot.position + slot.rotation * Scale(slot.scale, slot.params.center), slot.rotation));
    AddToWorld(object, slot.layer);
    slot.filterRevision = filterRevision;
}

void BulletScene::Detach(ColliderSlot& slot) {
    if (slot.role == Role::Static || slot.role == Role::Trigger) {
        world.removeCollisionObject(slot.object.get());
    } else if (slot.role == Role::BodyPart && slot.body >= 0) {
        BodySlot& body = bodies[slot.body];
        // The index comes from the address, so `slot` must be an element of `colliders`, not a
        // copy.
        int self = static_cast<int>(&slot - colliders.data());
        auto found = std::find(body.parts.begin(), body.parts.end(), self);
        // Not found when the part was attached after the body's last rebuild.
        if (found != body.parts.end()) {
            int part = static_cast<int>(found - body.parts.begin());
            if (body.rigid->getCollisionShape() == slot.shape.get()) {
                // The body was this one part: it goes back to its (empty) compound now, before the
                // shape goes away.
                SetBodyShape(body, body.compound.get());
            } else {
                // Bullet fills the gap with its last child; the part list follows, so child
                // numbers keep naming the right colliders until the body is rebuilt.
                body.compound->removeChildShapeByIndex(part);
                body.compound->recalculateLocalAabb();
            }
            body.parts[part] = body.parts.back();
            body.parts.pop_back();
        }
        body.partsChanged = true;
    }
    slot.role = Role::Out;
    slot.body = -1;
}

void BulletScene::SetBodyShape(BodySlot& slot, btCollisionShape* shape) {
    // With the shape unchanged the body stays in the world and keeps its pairs.
    if (slot.rigid->getCollisionShape() == shape) {
        return;
    }
    // Bullet's pairs were made for the old shape: the body leaves the world and the next sync
    // adds it again.
    if (slot.inWorld) {
        world.removeRigidBody(slot.rigid.get());
        slot.inWorld = false;
    }
    slot.rigid->setCollisionShape(shape);
}

void BulletScene::RebuildParts(int index) {
    BodySlot& slot = bodies[index];
    btCompoundShape& compound = *slot.compound;
    // Emptied from the back, where no other child has to move into the gap.
    while (compound.getNumChildShapes() > 0) {
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
    slot.parts.clear();
    // Slot order fixes the child order: child n of the compound is parts[n], which ResolveCollider
    // relies on.
    for (size_t i = 0; i < colliders.size(); ++i) {
        const ColliderSlot& collider = colliders[i];
        if (collider.collider != nullptr && collider.role == Role::BodyPart && collider.body == index) {
            slot.parts.push_back(static_cast<int>(i));
        }
    }
    // A single part is used directly, without a compound. Its centre becomes the body's origin,
    // and so its centre of mass, and `offset` remembers the shift from the object. With no parts
    // or several, the origin stays at the object's own position.
    if (slot.parts.size() == 1) {
        const ColliderSlot& part = colliders[slot.parts.front()];
        slot.offset = ToBt(Scale(part.scale, part.params.center));
        SetBodyShape(slot, part.shape.get());
    } else {
        for (int part : slot.parts) {
            const ColliderSlot& collider = colliders[part];
            btTransform local(btQuaternion::getIdentity(),
                              ToBt(Scale(collider.scale, collider.params.center)));
            compound.addChildShape(local, collider.shape.get());
        }
        compound.recalculateLocalAabb();
        slot.offset = btVector3(0, 0, 0);
        SetBodyShape(slot, &compound);
    }
    slot.partsChanged = false;
    // Mass properties follow the new shape, and the placement the new offset.
    slot.mass = -1;
    slot.needsPlacement = true;

    // Continuous collision keeps fast bodies out of thin walls: when a step would move the body
    // by more than half its smallest extent, Bullet first sweeps a sphere nearly that size.
    if (slot.parts.size() != 1) {
        // A threshold of 0 turns continuous collision off.
        slot.rigid->setCcdMotionThreshold(0);
        return;
    }
    btVector3 low;
    btVector3 high;
    slot.rigid->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    btVector3 half = (high - low) * 0.5f;
    // For a box of 1 by 2 by 1 this is 0.5: the sweep starts once a step moves the body by more
    // than 0.25, with a sphere of radius 0.45.
    btScalar smallest = std::min({half.x(), half.y(), half.z()});
    slot.rigid->setCcdMotionThreshold(smallest * 0.5f);
    slot.rigid->setCcdSweptSphereRadius(smallest * 0.9f);
}

void BulletScene::ApplyBodySettings(BodySlot& slot) {
    const Body& body = *slot.body;
    btRigidBody& rigid = *slot.rigid;
    // Bullet treats mass 0 as immovable, so zero and negative values are raised for a dynamic
    // body.
    float mass = std::max(body.mass, MIN_MASS);
    bool kinematic = body.isKinematic;
    // RebuildParts leaves slot.mass at -1, which no mass here can equal, so a new shape gets its
    // inertia computed even when the mass is unchanged.
    if (kinematic != slot.kinematic || mass != slot.mass) {
        int flags = rigid.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (kinematic) {
            // Bullet marks a body of mass 0 as static. The next line writes the flags read
            // earlier, which drops that mark and leaves the body kinematic.
            rigid.setMassProps(0, btVector3(0, 0, 0));
            rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            btVector3 inertia(0, 0, 0);
            // An empty compound has no extent to derive inertia from, so the inertia stays zero.
            if (!slot.parts.empty()) {
                rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
            }
            rigid.setMassProps(mass, inertia);
            rigid.setCollisionFlags(flags);
        }
        rigid.updateInertiaTensor();
        slot.kinematic = kinematic;
        slot.mass = mass;
        // A change of kind changes which pairs Bullet tracks.
        slot.filterRevision = 0;
    }
    // Revision 0 marks a change of mass or kind just above; gravity and axis factors are then
    // handed over again even if the component's own values are the same.
    if (body.useGravity != slot.gravity || slot.filterRevision == 0) {
        // Gyroscopic terms are left out: they turn bodies about axes that content locks.
        rigid.setFlags(body.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(body.useGravity ? gravity : btVector3(0, 0, 0));
        slot.gravity = body.useGravity;
    }
    auto locks = static_cast<uint32_t>(body.locks);
    if (locks != slot.locks || slot.filterRevision == 0) {
        // Factor 0 takes an axis out of Bullet's response and 1 leaves it free: with PositionY
        // locked the linear factor is (1, 0, 1).
        auto factor = [&](BodyLocks axis) { return HasLocks(body.locks, axis) ? btScalar(0) : btScalar(1); };
        rigid.setLinearFactor(
            {factor(BodyLocks::PositionX), factor(BodyLocks::PositionY), factor(BodyLocks::PositionZ)});
        rigid.setAngularFactor(
            {factor(BodyLocks::RotationX), factor(BodyLocks::RotationY), factor(BodyLocks::RotationZ)});
        slot.locks = locks;
    }
}

// The order matters. Parts come before settings, because inertia depends on the shape; settings
// come before the filter check, because they can reset the revision; and the pose is set before
// the body is added, because Bullet computes its bounding box on entry.
void BulletScene::SyncBody(int index) {
    BodySlot& slot = bodies[index];
    btRigidBody& rigid = *slot.rigid;
    // An inactive body leaves the world but keeps its slot and its Bullet body for when it is
    // switched on again.
    if (!slot.active) {
        if (slot.inWorld) {
            world.removeRigidBody(&rigid);
            slot.inWorld = false;
        }
        return;
    }
    if (slot.partsChanged) {
        RebuildParts(index);
    }
    Body& body = *slot.body;
    int layer = slot.owner->Layer();
    ApplyBodySettings(slot);
    if (slot.inWorld && (layer != slot.layer || slot.filterRevision != filterRevision)) {
        world.removeRigidBody(&rigid);
        slot.inWorld = false;
    }

    const Transform& transform = slot.owner->GetTransform();
    Vec3 position = transform.Position();
    Quat rotation = transform.Rotation();
    // slot.position and slot.rotation hold what was last exchanged with the object, so a
    // difference means that code moved it. Otherwise Bullet's own pose is left alone.
    if (!slot.inWorld || slot.needsPlacement || position != slot.position || rotation != slot.rotation) {
        slot.needsPlacement = false;
        btTransform pose = PoseOf(position, rotation);
        // An unrotated object at (5, 0, 0) with offset (0, 1, 0) puts the Bullet body at (5, 1,
        // 0).
        pose.setOrigin(pose.getOrigin() + pose.getBasis() * slot.offset);
        rigid.setWorldTransform(pose);
        // A kinematic body keeps its previous pose, so Bullet derives the velocity it pushes with.
        if (!slot.kinematic || !slot.inWorld) {
            // A body about to enter the world has no useful earlier pose; an old one would make a
            // kinematic body seem to jump here within one step and push with that speed.
            rigid.setInterpolationWorldTransform(pose);
        }
        slot.position = position;
        slot.rotation = rotation;
    }
    if (!slot.inWorld) {
        world.addRigidBody(&rigid, static_cast<int>(1u << layer), static_cast<int>(masks[layer]));
        slot.inWorld = true;
        slot.layer = layer;
        slot.filterRevision = filterRevision;
    }
    if (body.velocityChanged) {
        if (!slot.kinematic) {
            // The factors strip locked axes from a velocity set by code.
            rigid.setLinearVelocity(ToBt(body.velocity) * rigid.getLinearFactor());
            rigid.setAngularVelocity(ToBt(body.angularVelocity) * rigid.getAngularFactor());
        }
        // Cleared for kinematic bodies too, so an ignored value does not take hold later when the
        // body becomes dynamic.
        body.velocityChanged = false;
    }
    // WriteBackBody returns locked axes to these values. They already include moves by code, so a
    // lock stops physics but not a teleport.
    slot.stepStartPosition = slot.position;
    slot.stepStartRotation = slot.rotation;
}

// --- step and write-back ---

void BulletScene::Step(float seconds) {
    // No sub-steps: the engine's fixed step is the simulation step.
    world.stepSimulation(seconds, 0);
    ++steps;
}

void BulletScene::WriteBack() {
    for (BodySlot& slot : bodies) {
        if (slot.body == nullptr || !slot.active || !slot.inWorld) {
            continue;
        }
        if (slot.kinematic) {
            // Bullet derives a kinematic body's velocity from the move code made in this step;
            // the dynamic velocity it had before it was switched no longer means anything.
            slot.body->velocity = FromBt(slot.rigid->getLinearVelocity());
            slot.body->angularVelocity = FromBt(slot.rigid->getAngularVelocity());
        } else {
            WriteBackBody(slot);
        }
    }
}

namespace {

// The one rotation axis (0 x, 1 y, 2 z) that the locks leave free, if exactly one is free.
std::optional<int> OnlyFreeRotationAxis(BodyLocks locks) {
    const BodyLocks axes[3] = {BodyLocks::RotationX, BodyLocks::RotationY, BodyLocks::RotationZ};
    std::optional<int> free;
    for (int axis = 0; axis < 3; ++axis) {
        if (!HasLocks(locks, axes[axis])) {
            if (free.has_value()) {
                return std::nullopt;
            }
            free = axis;
        }
    }
    return free;
}

// The rotation from `start` to `end` with its turn about locked world axes taken out.
Quat KeepFreeAxes(Quat start, Quat end, BodyLocks locks) {
    btQuaternion delta = ToBt(end) * ToBt(start).inverse();
    if (delta.w() < 0) {
        delta = -delta;
    }
    btVector3 axis(delta.x(), delta.y(), delta.z());
    if (std::optional<int> free = OnlyFreeRotationAxis(locks); free.has_value()) {
        // One free axis (an upright character): the turn about it is the twist part of the
        // rotation, which needs no angle at all.
        btScalar along = axis[*free];
        btScalar length = std::sqrt(along * along + delta.w() * delta.w());
        if (length < 1e-9f) {
            return start;
        }
        btVector3 twistAxis(0, 0, 0);
        twistAxis[*free] = along / length;
        btQuaternion twist(twistAxis.x(), twistAxis.y(), twistAxis.z(), delta.w() / length);
        return FromBt(twist * ToBt(start)).Normalized();
    }
    btScalar sine = axis.length();
    if (sine < 1e-9f) {
        return start;
    }
    btVector3 turn = axis / sine * (2 * std::atan2(sine, delta.w()));
    if (HasLocks(locks, BodyLocks::RotationX)) {
        turn.setX(0);
    }
    if (HasLocks(locks, BodyLocks::RotationY)) {
        turn.setY(0);
    }
    if (HasLocks(locks, BodyLocks::RotationZ)) {
        turn.setZ(0);
    }
    btScalar angle = turn.length();
    if (angle < 1e-9f) {
        return start;
    }
    return FromBt(btQuaternion(turn / angle, angle) * ToBt(start)).Normalized();
}

} // namespace

void BulletScene::WriteBackBody(BodySlot& slot) {
    btRigidBody& rigid = *slot.rigid;
    // The locks that this step ran with, as ApplyBodySettings stored them.
    BodyLocks locks = static_cast<BodyLocks>(slot.locks);
    const btTransform& pose = rigid.getWorldTransform();
    // Takes off the offset that SyncBody added: an unrotated body at (5, 1, 0) with offset (0, 1,
    // 0) puts the object at (5, 0, 0).
    Vec3 position = FromBt(pose.getOrigin() - pose.getBasis() * slot.offset);
    Quat rotation = FromBt(pose.getRotation());
    btVector3 velocity = rigid.getLinearVelocity();
    btVector3 angular = rigid.getAngularVelocity();

    // Bullet's axis factors keep contacts from moving locked axes, but penetration recovery can
    // still nudge them; the step's starting values are put back exactly.
    if (locks != BodyLocks::None) {
        const BodyLocks positionAxes[3] = {BodyLocks::PositionX, BodyLocks::PositionY, BodyLocks::PositionZ};
        const BodyLocks rotationAxes[3] = {BodyLocks::RotationX, BodyLocks::RotationY, BodyLocks::RotationZ};
        float* positionValue[3] = {&position.x, &position.y, &position.z};
        const float startValue[3] = {slot.stepStartPosition.x, slot.stepStartPosition.y,
                                     slot.stepStartPosition.z};
        for (int axis = 0; axis < 3; ++axis) {
            if (HasLocks(locks, positionAxes[axis])) {
                *positionValue[axis] = startValue[axis];
                // The speed goes too, or it would push along the locked axis again in the next
                // step.
                velocity[axis] = 0;
            }
            if (HasLocks(locks, rotationAxes[axis])) {
                angular[axis] = 0;
            }
        }
        // With all three axes locked the starting rotation is copied without any rounding; with
        // one or two, only the turn about those is removed.
        if (HasLocks(locks, BodyLocks::Rotation)) {
            rotation = slot.stepStartRotation;
        } else if ((locks & BodyLocks::Rotation) != BodyLocks::None) {
            rotation = KeepFreeAxes(slot.stepStartRotation, rotation, locks);
        }
        // Position and rotation may both have changed, so the offset is turned by the corrected
        // rotation.
        btTransform corrected = PoseOf(position, rotation);
        corrected.setOrigin(corrected.getOrigin() + corrected.getBasis() * slot.offset);
        rigid.setWorldTransform(corrected);
        // Bullet needs the corrected values itself: the next sync sees no move by code and would
        // let it continue from the uncorrected ones.
        rigid.setInterpolationWorldTransform(corrected);
        rigid.setLinearVelocity(velocity);
        rigid.setAngularVelocity(angular);
    }

    Transform& transform = slot.owner->GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    // What the object reads back, so that only a move by code differs at the next sync.
    slot.position = transform.Position();
    slot.rotation = transform.Rotation();
    // Written to the fields directly, because the setters would raise velocityChanged and the next
    // sync would hand the values back to Bullet.
    slot.body->velocity = FromBt(velocity);
    slot.body->angularVelocity = FromBt(angular);
}

// --- trigger overlaps ---

int BulletScene::ResolveCollider(const btCollisionObject* object, int childIndex) const {
    // Gives the collider slot behind a Bullet object, or -1 when no registered collider stands
    // behind it.
    int index = object->getUserIndex();
    if (object->getUserIndex2() == KIND_COLLIDER) {
        return index >= 0 && index < static_cast<int>(colliders.size()) &&
                       colliders[index].collider != nullptr
                   ? index
                   : -1;
    }
    if (index < 0 || index >= static_cast<int>(bodies.size())) {
        return -1;
    }
    const std::vector<int>& parts = bodies[index].parts;
    // A body with a single plain shape brings no child number, so a number outside the list falls
    // back to the first part.
    if (childIndex >= 0 && childIndex < static_cast<int>(parts.size())) {
        return parts[childIndex];
    }
    return parts.empty() ? -1 : parts.front();
}

// Reads the contacts that Bullet's last collision pass left. It appends to `out` without clearing
// it.
void BulletScene::CollectOverlaps(std::vector<OverlapPair>& out) const {
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (!IsTrigger(a) && !IsTrigger(b)) {
            continue;
        }
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // Bullet keeps points a little apart too; an overlap needs one that touches.
            if (point.getDistance() > 0) {
                continue;
            }
            int first = ResolveCollider(a, point.m_index0);
            int second = ResolveCollider(b, point.m_index1);
            if (first < 0 || second < 0) {
                break;
            }
            const ColliderSlot* x = &colliders[first];
            const ColliderSlot* y = &colliders[second];
            bool xTrigger = x->role == Role::Trigger;
            bool yTrigger = y->role == Role::Trigger;
            // The trigger goes first; between two triggers, the older one. Solid 2 and trigger 9
            // give (9, 2), triggers 9 and 4 give (4, 9), so a pair comes out the same whichever
            // way Bullet lists it.
            if ((yTrigger && !xTrigger) || (xTrigger == yTrigger && y->sequence < x->sequence)) {
                std::swap(x, y);
            }
            // One touching point settles it: a manifold adds at most one pair, however many points
            // it has.
            out.push_back({x->sequence, y->sequence, x->collider, y->collider});
            break;
        }
    }
}

// --- queries ---

bool BulletScene::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, bool hitTriggers,
                          RayHit& hit) {
    float length = direction.Length();
    // Written as negations so that NaN is refused as well.
    if (!(maxDistance > 0) || !(length > 0)) {
        return false;
    }
    maxDistance = std::min(maxDistance, MAX_QUERY_DISTANCE);
    Vec3 unit = direction / length;
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + unit * maxDistance);
    ClosestRayCallback callback(mask.bits, hitTriggers);
    world.rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return false;
    }
    int slot = ResolveCollider(callback.m_collisionObject, callback.childIndex);
    if (slot < 0) {
        return false;
    }
    hit.collider = colliders[slot].collider;
    hit.object = colliders[slot].owner;
    // The fraction refers to the length after the cut: 0.2 of a 50-unit ray is 10.
    hit.distance = float(callback.m_closestHitFraction) * maxDistance;
    hit.point = origin + unit * hit.distance;
    hit.normal = FromBt(callback.normal).Normalized();
    return true;
}

namespace {

// Colliders that already overlap the sweep's sphere where it starts.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject* query, uint32_t mask, bool hitTriggers,
                    std::vector<SweepFound>& hits)
        : query(query), mask(mask), hitTriggers(hitTriggers), hits(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(proxy, mask, hitTriggers);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        // Bullet also reports points a little apart; only real overlaps count.
        if (point.getDistance() <= 0) {
            // Bullet may pass the query object on either side; the collider found is the other
            // one.
            bool queryIsFirst = wrap0->getCollisionObject() == query;
            // Point and normal stay zero here, as SweepSphere supplies its own for overlaps.
            hits.push_back({queryIsFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject(),
                            queryIsFirst ? index1 : index0, 0, true, btVector3(0, 0, 0), btVector3(0, 0, 0)});
        }
        return 0;
    }

private:
    const btCollisionObject* query;
    uint32_t mask;
    bool hitTriggers;
    std::vector<SweepFound>& hits;
};

class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(uint32_t mask, bool hitTriggers, std::vector<SweepFound>& hits)
        : mask(mask), hitTriggers(hitTriggers), hits(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryAccepts(proxy, mask, hitTriggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        hits.push_back({result.m_hitCollisionObject, child, result.m_hitFraction, false,
                        result.m_hitPointLocal, normal});
        // Every hit counts, not only the nearest: keep the whole sweep open.
        return m_closestHitFraction;
    }

private:
    uint32_t mask;
    bool hitTriggers;
    std::vector<SweepFound>& hits;
};

} // namespace

void BulletScene::RecordHit(const btCollisionObject* object, int childIndex, float distance,
                            const btVector3& point, const btVector3& normal) {
    int slot = ResolveCollider(object, childIndex);
    if (slot < 0) {
        return;
    }
    // One hit per collider, the nearest: a body of several parts or an overlap that the sweep
    // also meets reports once.
    if (hitStamps[slot] == stamp) {
        QueryHit& earlier = queryHits[hitIndices[slot]];
        // A tie keeps the earlier hit. Overlaps are recorded first, at distance 0, so a hit of the
        // sweep can't displace one.
        if (distance < earlier.hit.distance) {
            earlier.hit.distance = distance;
            earlier.hit.point = FromBt(point);
            earlier.hit.normal = FromBt(normal).Normalized();
        }
        return;
    }
    // The stamp tells whether hitIndices[slot] belongs to this query; an index from an earlier one
    // is never read.
    hitStamps[slot] = stamp;
    hitIndices[slot] = static_cast<int>(queryHits.size());
    const ColliderSlot& found = colliders[slot];
    queryHits.push_back(
        {RayHit{found.collider, found.owner, FromBt(point), FromBt(normal).Normalized(), distance},
         found.sequence});
}

int BulletScene::SweepSphere(Vec3 origin, float radius, Vec3 direction, float distance, LayerMask mask,
                             bool hitTriggers, std::vector<RayHit>& out) {
    // Emptied before the checks, so refused input leaves no old hits behind.
    out.clear();
    if (!(radius > 0) || !(distance >= 0)) {
        return 0;
    }
    float length = direction.Length();
    Vec3 unit = length > 0 ? direction / length : Vec3::Zero();
    // A zero direction leaves just the overlap test at the origin.
    distance = length > 0 ? std::min(distance, MAX_QUERY_DISTANCE) : 0;
    // A new stamp makes all earlier marks stale without touching the array. When the counter wraps
    // to 0 the marks are wiped, since very old ones could match again, and counting resumes at 1.
    if (++stamp == 0) {
        std::fill(hitStamps.begin(), hitStamps.end(), 0);
        stamp = 1;
    }
    queryHits.clear();
    querySphere.setUnscaledRadius(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    queryObject.setWorldTransform(from);

    // Colliders that the sphere already overlaps at its start: distance 0, at the origin, facing
    // back along the sweep. Then the sweep itself, which does not report those.
    found.clear();
    OverlapCallback overlaps(&queryObject, mask.bits, hitTriggers, found);
    world.contactTest(&queryObject, overlaps);
    if (distance > 0) {
        SweepCallback sweep(mask.bits, hitTriggers, found);
        btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * distance));
        world.convexSweepTest(&querySphere, from, to, sweep);
    }
    for (const SweepFound& each : found) {
        if (each.overlap) {
            RecordHit(each.object, each.childIndex, 0, ToBt(origin), ToBt(-unit));
        } else {
            // Bullet gives a fraction of the swept length: 0.25 of 8 units is 2.
            RecordHit(each.object, each.childIndex, float(each.fraction) * distance, each.point, each.normal);
        }
    }

    // Creation order breaks ties, so the result does not depend on the order in which Bullet finds
    // things: distances 0, 0 and 2.5 with sequences 8, 3 and 1 come out as 3, 8, 1.
    std::sort(queryHits.begin(), queryHits.end(), [](const QueryHit& a, const QueryHit& b) {
        return a.hit.distance != b.hit.distance ? a.hit.distance < b.hit.distance : a.sequence < b.sequence;
    });
    for (const QueryHit& found : queryHits) {
        out.push_back(found.hit);
    }
    return static_cast<int>(out.size());
}

} // namespace lantern
