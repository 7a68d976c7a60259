// Physics queries and the fixed step on a level of about 200 box colliders (60 x 60): the
// vision cone's 9-ray fan of length 10, the rescue scan's sphere sweep of radius 8 over 10 units,
// and one fixed step with 10 capsule characters running about among the boxes. Each case has a
// twin that calls Bullet directly on an identical Bullet world, so the wrapper's cost reads off
// side by side.

#include "bench/BenchLevel.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Random.h"
#include "physics/Body.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace lantern {
namespace {

constexpr float CELL = BENCH_CELL;
constexpr int WALL_LAYER = BENCH_WALL_LAYER;
constexpr int HIDER_LAYER = BENCH_HIDER_LAYER;
// CharacterStart lays these out as two rows of five centred on the origin; another count would
// need a new layout to stay centred.
constexpr int CHARACTERS = 10;
// [Units: world units / s] how fast the characters run.
constexpr float SPEED = 12;
constexpr int FAN_RAYS = 9;
// [Units: degrees] between neighbouring rays of the fan.
constexpr float FAN_SPACING = 8;
constexpr float RAY_LENGTH = 10;
constexpr float SWEEP_RADIUS = 8;
constexpr float SWEEP_DISTANCE = 10;
const Vec3 EYE{0, 1, 0};
// [Units: s] each case runs this long unmeasured first, so that whichever case comes first
// does not pay for cold caches alone.
constexpr double WARM_UP_SECONDS = 0.3;

// Characters start in the open corridors between the grid's cells.
Vec3 CharacterStart(int index) {
    // Both index terms use integer arithmetic before the float one: the column runs from -2 to 2
    // and the row is -0.5 or 0.5. Index 7 gives column 0 and row 0.5, so x = 0 and z = CELL.
    return {(index % 5 - 2) * 2 * CELL, 1, (index / 5 - 0.5f) * 2 * CELL};
}

// [Units: world units] a character this far from the middle along x or z turns back, so that
// the characters keep running among the boxes instead of off the floor into empty space, where
// a step has nothing left to collide.
constexpr float TURN_BACK = BENCH_GRID * CELL * 0.5f - CELL;

// Each side steers by the position its own world reports.
Vec3 CharacterVelocity(int index, int frame, Vec3 position) {
    float angle = float(index) * 0.7f + float(frame / 50) * 1.3f;
    Vec3 velocity{std::cos(angle) * SPEED, 0, std::sin(angle) * SPEED};
    if (std::fabs(position.x) > TURN_BACK && velocity.x * position.x > 0) {
        velocity.x = -velocity.x;
    }
    if (std::fabs(position.z) > TURN_BACK && velocity.z * position.z > 0) {
        velocity.z = -velocity.z;
    }
    return velocity;
}

// Spreads the rays evenly about straight ahead: ray 0 is at (0 - 4) * 8 = -32 degrees, ray 4 at 0
// and ray 8 at 32.
std::vector<Vec3> FanDirections() {
    std::vector<Vec3> directions;
    for (int i = 0; i < FAN_RAYS; ++i) {
        float degrees = (i - (FAN_RAYS - 1) / 2.0f) * FAN_SPACING;
        directions.push_back(Quat::Euler({0, degrees, 0}) * Vec3::Forward());
    }
    return directions;
}

// The Bullet twins take the bits of these same masks, so both sides of a pair filter by the same
// layers.
const LayerMask FAN_MASK = LayerMask::Of({WALL_LAYER, HIDER_LAYER});
const LayerMask SCAN_MASK = LayerMask::All();

// --- the level through the engine ---

struct EngineLevel {
    SilentLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    PhysicsWorld* physics = InstallPhysics(engine);
    std::vector<Body*> bodies;
    int frame = 0;

    EngineLevel() {
        for (const BoxPlacement& placement : BenchLevelBoxes()) {
            WorldObject* box = engine.CreateObject("Box");
            box->GetTransform().SetPosition(placement.center);
            box->SetLayer(placement.layer);
            box->AddComponent<BoxCollider>()->size = placement.size;
        }
        for (int i = 0; i < CHARACTERS; ++i) {
            WorldObject* character = engine.CreateObject("Character");
            character->GetTransform().SetPosition(CharacterStart(i));
            character->SetLayer(HIDER_LAYER);
            auto* capsule = character->AddComponent<CapsuleCollider>();
            capsule->radius = 0.5f;
            capsule->height = 2;
            auto* body = character->AddComponent<Body>();
            // Characters stay at their height and turn only about the vertical axis; the Bullet
            // level gets the same limits from its linear and angular factors.
            body->locks = BodyLocks::PositionY | BodyLocks::RotationX | BodyLocks::RotationZ;
            bodies.push_back(body);
        }
        // Ten frames are run here and ten steps in the Bullet level, so that the two query scenes
        // are compared after equal movement.
        for (int i = 0; i < 10; ++i) {
            Frame();
        }
    }

    void Frame() {
        for (int i = 0; i < CHARACTERS; ++i) {
            bodies[i]->SetVelocity(
                CharacterVelocity(i, frame, bodies[i]->Object().GetTransform().Position()));
        }
        engine.Tick(Time::FIXED_STEP);
        ++frame;
    }
};

// The queries run on levels that never step after they are built, so that their scenes stay
// the same whatever ran before; the step cases have levels of their own.
EngineLevel& QueryEngineLevel() {
    // Built on the first call, which the benchmarks make before their timed loop, and then shared
    // by the ray and sweep cases.
    static EngineLevel level;
    return level;
}

EngineLevel& StepEngineLevel() {
    // The level outlives each call of the benchmark function, so its frame number and the
    // characters' positions carry on from warm-up into later runs.
    static EngineLevel level;
    return level;
}

// --- the same level in Bullet alone ---

btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}

// Pairs of fixed boxes are never tracked, as in the wrapper: Bullet would otherwise keep a pair
// for every box standing on the floor and walk them all at every step.
struct MovingPairsOnly : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
            (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
            return false;
        }
        auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }
};

struct BulletLevel {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    MovingPairsOnly filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    // Owns the characters as well as the boxes; the bodies list below only points at the
    // characters.
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;
    int frame = 0;

    BulletLevel() {
        world.setGravity({0, -9.81f, 0});
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        for (const BoxPlacement& placement : BenchLevelBoxes()) {
            shapes.push_back(std::make_unique<btBoxShape>(ToBt(placement.size * 0.5f)));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shapes.back().get());
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(placement.center)));
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // Fixed boxes asleep: Bullet neither refreshes them nor tests them against each other.
            object->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(object.get(), int(1u << placement.layer), -1);
            objects.push_back(std::move(object));
        }
        for (int i = 0; i < CHARACTERS; ++i) {
            shapes.push_back(std::make_unique<btCapsuleShape>(0.5f, 1.0f));
            btVector3 inertia;
            shapes.back()->calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes.back().get(), inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(CharacterStart(i))));
            body->setLinearFactor({1, 0, 1});
            body->setAngularFactor({0, 1, 0});
            body->setCcdMotionThreshold(0.25f);
            body->setCcdSweptSphereRadius(0.45f);
            body->forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get(), int(1u << HIDER_LAYER), -1);
            bodies.push_back(body.get());
            objects.push_back(std::move(body));
        }
        for (int i = 0; i < 10; ++i) {
            Step();
        }
    }

    // Shapes and objects are declared after the world and so are destroyed before it; taking the
    // objects out first leaves the world no dangling pointers.
    ~BulletLevel() {
        for (auto& object : objects) {
            world.removeCollisionObject(object.get());
        }
    }

    void Step() {
        for (int i = 0; i < CHARACTERS; ++i) {
            const btVector3& at = bodies[i]->getWorldTransform().getOrigin();
            bodies[i]->setLinearVelocity(ToBt(CharacterVelocity(i, frame, {at.x(), at.y(), at.z()})));
        }
        world.stepSimulation(Time::FIXED_STEP, 0);
        ++frame;
    }
};

BulletLevel& QueryBulletLevel() {
    static BulletLevel level;
    return level;
}

BulletLevel& StepBulletLevel() {
    static BulletLevel level;
    return level;
}

// Bullet's sweep callback gathering every hit.
struct AllConvexHits : btCollisionWorld::ConvexResultCallback {
    std::vector<const btCollisionObject*>* hits;
    explicit AllConvexHits(std::vector<const btCollisionObject*>& out) : hits(&out) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        hits->push_back(result.m_hitCollisionObject);
        // Returns the untouched starting fraction, so the sweep keeps its full length. Returning
        // the fraction of the hit would shorten it and drop hits that lie farther away.
        return m_closestHitFraction;
    }
};

// Bullet's contact callback gathering every collider that touches the query.
struct AllContacts : btCollisionWorld::ContactResultCallback {
    std::vector<const btCollisionObject*>* hits;
    explicit AllContacts(std::vector<const btCollisionObject*>& out) : hits(&out) {}
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper* other, int, int) override {
        // Bullet can also report points that are close but still apart, with a positive distance;
        // those are left out. Each touching point adds an entry, so the list may name one object
        // more than once.
        if (point.getDistance() <= 0) {
            hits->push_back(other->getCollisionObject());
        }
        return 0;
    }
};

void SetRayCounters(benchmark::State& state, int hits) {
    // The flags multiply the nine rays by the iterations, divide by the time and invert the
    // result, giving time per ray: 1,000 fans in 9 ms are 9,000 rays, or 1 microsecond each.
    state.counters["per_ray"] = benchmark::Counter(FAN_RAYS, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
    state.counters["hits"] = hits;
}

// --- cases ---

void BM_RayFan(benchmark::State& state) {
    EngineLevel& level = QueryEngineLevel();
    const std::vector<Vec3> fan = FanDirections();
    RayHit hit;
    int hits = 0;
    for (auto _ : state) {
        // Starting from zero each time makes the reported figure the hits of one fan, from 0 to 9,
        // not a total over the run.
        hits = 0;
        for (const Vec3& direction : fan) {
            hits += level.physics->Raycast(EYE, direction, RAY_LENGTH, FAN_MASK, hit) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hit);
    }
    SetRayCounters(state, hits);
}
BENCHMARK(BM_RayFan)->MinWarmUpTime(WARM_UP_SECONDS);

void BM_RayFanBullet(benchmark::State& state) {
    BulletLevel& level = QueryBulletLevel();
    const std::vector<Vec3> fan = FanDirections();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Vec3& direction : fan) {
            btVector3 from = ToBt(EYE);
            // Bullet takes two end points where the engine takes a direction and a length.
            btVector3 to = ToBt(EYE + direction * RAY_LENGTH);
            // A new callback for each ray, because it remembers the closest hit so far and would
            // cut the next ray short.
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            // Bullet checks the filter both ways; a group of -1 passes any object's mask, which
            // leaves the choice to the mask below.
            callback.m_collisionFilterGroup = -1;
            callback.m_collisionFilterMask = int(FAN_MASK.bits);
            level.world.rayTest(from, to, callback);
            hits += callback.hasHit() ? 1 : 0;
            benchmark::DoNotOptimize(callback.m_hitPointWorld);
        }
    }
    SetRayCounters(state, hits);
}
BENCHMARK(BM_RayFanBullet)->MinWarmUpTime(WARM_UP_SECONDS);

void BM_SphereSweep(benchmark::State& state) {
    EngineLevel& level = QueryEngineLevel();
    std::vector<RayHit> hits;
    for (auto _ : state) {
        level.physics->SweepSphere(EYE, SWEEP_RADIUS, Vec3::Up(), SWEEP_DISTANCE, SCAN_MASK, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = double(hits.size());
}
BENCHMARK(BM_SphereSweep)->MinWarmUpTime(WARM_UP_SECONDS);

void BM_SphereSweepBullet(benchmark::State& state) {
    BulletLevel& level = QueryBulletLevel();
    std::vector<const btCollisionObject*> hits;
    btSphereShape sphere(SWEEP_RADIUS);
    btCollisionObject query;
    // The query object borrows the sphere and is never added to the world, so it cannot turn up in
    // other queries.
    query.setCollisionShape(&sphere);
    btTransform from(btQuaternion::getIdentity(), ToBt(EYE));
    btTransform to(btQuaternion::getIdentity(), ToBt(EYE + Vec3::Up() * SWEEP_DISTANCE));
    query.setWorldTransform(from);
    for (auto _ : state) {
        // Empties the list but keeps its storage, so later iterations need not allocate again.
        hits.clear();
        AllContacts overlaps(hits);
        overlaps.m_collisionFilterGroup = -1;
        overlaps.m_collisionFilterMask = int(SCAN_MASK.bits);
        // Finds what the sphere touches where it starts, while the sweep below finds what it meets
        // on the way up. With radius 8 around y = 1 it already reaches from -7 to 9. Both append
        // to the same list.
        level.world.contactTest(&query, overlaps);
        AllConvexHits sweep(hits);
        sweep.m_collisionFilterGroup = -1;
        sweep.m_collisionFilterMask = int(SCAN_MASK.bits);
        level.world.convexSweepTest(&sphere, from, to, sweep);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = double(hits.size());
}
BENCHMARK(BM_SphereSweepBullet)->MinWarmUpTime(WARM_UP_SECONDS);

void BM_Step10Characters(benchmark::State& state) {
    EngineLevel& level = StepEngineLevel();
    for (auto _ : state) {
        // Covers setting ten velocities as well as the engine's whole tick, not the physics step
        // alone.
        level.Frame();
    }
}
BENCHMARK(BM_Step10Characters)->MinWarmUpTime(WARM_UP_SECONDS);

void BM_Step10CharactersBullet(benchmark::State& state) {
    BulletLevel& level = StepBulletLevel();
    for (auto _ : state) {
        level.Step();
    }
}
BENCHMARK(BM_Step10CharactersBullet)->MinWarmUpTime(WARM_UP_SECONDS);

} // namespace
} // namespace lantern

BENCHMARK_MAIN();
