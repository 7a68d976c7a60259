#include "harness/Harness.h"
#include "support/CapturingLogSink.h"

#include "core/Engine.h"
#include "core/LayerMask.h"
#include "core/Log.h"
#include "core/Transform.h"
#include "nav/NavWorld.h"
#include "physics/PhysicsWorld.h"
#include "physics/RayHit.h"

#include <gtest/gtest.h>

#include <string>

namespace lantern {
namespace {

// The most that any level record asks of one map, per marker list.
struct MarkerList {
    // Under "Markers".
    const char* path;
    int required;
};
constexpr MarkerList MARKER_LISTS[] = {{"Coins", 30}, {"BigCoins", 6}, {"Ponds", 4},
                                       {"Doors", 4},  {"Speed", 6},    {"Spawns", 6}};

// [Units: m] a marker's item must sit on the walk mesh, not inside a wall beside it.
constexpr float ON_MESH = 0.3f;
// [Units: m] from a door marker to the walls either side of its doorway, at most.
constexpr float DOOR_REACH = 1.5f;
// [Units: m] the height of a seeker's eyes, where the cone's rays run.
constexpr float EYE_HEIGHT = 1.0f;

struct MapCase {
    const char* scene;
    // Two spawns with a wall between them.
    const char* spawnA;
    const char* spawnB;
};

class LevelMapsTest : public ::testing::TestWithParam<MapCase> {};

Vec3 PositionOf(const WorldObject& markers, const std::string& path) {
    WorldObject* object = markers.FindChild(path);
    return object != nullptr ? object->GetTransform().Position() : Vec3{};
}

TEST_P(LevelMapsTest, LoadsCleanlyAndItsWalkMeshJoinsEverySpawnAndMarker) {
    const MapCase& map = GetParam();
    CapturingLogSink log;
    Harness game({.firstScene = map.scene, .logSink = &log});
    ASSERT_TRUE(game.Start()) << log.ErrorsJoined();
    game.Step();
    Engine& engine = game.GetEngine();
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
    ASSERT_NE(engine.FindWithTag("Ground"), nullptr);
    WorldObject* markers = engine.FindByName("Markers");
    ASSERT_NE(markers, nullptr);

    NavWorld& nav = *engine.GetSystem<NavWorld>();
    ASSERT_TRUE(nav.HasMesh());
    Vec3 origin = PositionOf(*markers, "Spawns/Spawn 1");
    for (const MarkerList& list : MARKER_LISTS) {
        WorldObject* group = markers->FindChild(list.path);
        ASSERT_NE(group, nullptr) << list.path;
        EXPECT_GE(group->ChildCount(), list.required) << list.path;
        for (int i = 0; i < group->ChildCount(); ++i) {
            Vec3 marker = group->Child(i)->GetTransform().Position();
            std::string name = std::string("Markers/") + list.path + "/" + group->Child(i)->Name();
            Vec3 nearest;
            ASSERT_TRUE(nav.NearestPoint(marker, nearest));
            EXPECT_LT(Distance(Vec3{nearest.x, 0, nearest.z}, Vec3{marker.x, 0, marker.z}), ON_MESH)
                << name << " is off the walk mesh";
            float length = 0;
            EXPECT_TRUE(nav.PathLength(origin, marker, length)) << "no walk from Spawn 1 to " << name;
        }
    }

    PhysicsWorld& physics = *engine.GetSystem<PhysicsWorld>();
    physics.SyncPlacements();
    RayHit hit;
    // A door's leaves lie along its marker's X axis: walls close on both sides along X within
    // half a doorway's width and a bit, and the way through, along Z, is open.
    WorldObject* doors = markers->FindChild("Doors");
    for (int i = 0; i < doors->ChildCount(); ++i) {
        const Transform& door = doors->Child(i)->GetTransform();
        Vec3 middle = door.Position() + Vec3{0, EYE_HEIGHT, 0};
        const std::string name = "Markers/Doors/" + doors->Child(i)->Name();
        for (float side : {-1.0f, 1.0f}) {
            EXPECT_TRUE(physics.Raycast(middle, door.Right() * side, DOOR_REACH, LayerMask::Of({0}), hit))
                << name << " has a wall beside it";
            EXPECT_FALSE(physics.Raycast(middle, door.Forward() * side, DOOR_REACH, LayerMask::Of({0}), hit))
                << name << " leads through";
        }
    }
    Vec3 eyeA = PositionOf(*markers, map.spawnA) + Vec3{0, EYE_HEIGHT, 0};
    Vec3 eyeB = PositionOf(*markers, map.spawnB) + Vec3{0, EYE_HEIGHT, 0};
    EXPECT_TRUE(physics.Raycast(eyeA, eyeB - eyeA, Distance(eyeA, eyeB), LayerMask::Of({0}), hit))
        << "a wall between " << map.spawnA << " and " << map.spawnB << " blocks sight";
}

INSTANTIATE_TEST_SUITE_P(Maps, LevelMapsTest,
                         ::testing::Values(MapCase{"Level 1", "Spawns/Spawn 2", "Spawns/Spawn 6"},
                                           MapCase{"Level 2", "Spawns/Spawn 2", "Spawns/Spawn 5"},
                                           MapCase{"Level 3", "Spawns/Spawn 1", "Spawns/Spawn 6"}),
                         [](const ::testing::TestParamInfo<MapCase>& info) {
                             return std::string("Level") + std::to_string(info.index + 1);
                         });

} // namespace
} // namespace lantern
