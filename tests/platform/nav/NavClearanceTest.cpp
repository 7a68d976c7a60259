#include "platform/nav/NavTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace lantern {
namespace {

// A walk mesh keeps the agent's radius from every wall, obstacle and drop, and at most one cell
// more, wherever they sit on the grid: its outline runs along cell edges, and the nearest edge
// that keeps the radius may be up to a cell further out.
constexpr float RADIUS = 0.5f;
// The default grid's cell for this radius: 0.2 m rounded down to a cell that divides it.
constexpr float CELL = RADIUS / 3;
constexpr float EPSILON = 0.005f;

// How far the mesh keeps from a straight wall: the least and the most, over points spaced along it.
struct Clearance {
    float least = 1e9f;
    float most = -1e9f;

    // `face` is a point on the wall and `outward` its normal towards the walkable side (into the
    // floor, at a floor's edge); the mesh is probed from points just off it, `along` the wall for
    // `length` either side.
    void Measure(const NavWorld& world, Vec3 face, Vec3 outward, Vec3 along, float length) {
        for (float u = -length; u <= length; u += 0.05f) {
            Vec3 onFace = face + along * u;
            Vec3 nearest;
            ASSERT_TRUE(world.NearestPoint(onFace + outward * 0.02f, nearest));
            float kept = Dot(nearest - onFace, outward);
            least = std::min(least, kept);
            most = std::max(most, kept);
        }
    }
};

TEST(NavClearanceTest, TheMeshKeepsTheRadiusAndAtMostACellMoreWhereverWallsAndDropsSit) {
    // Each case moves its walls or edges across a whole cell, so that they fall on, near and
    // between the grid's lines.
    struct Case {
        const char* name;
        std::function<Clearance(NavTestScene& scene, float shift)> build;
    };
    const Case cases[] = {
        {"an obstacle's faces",
         [](NavTestScene& scene, float shift) {
             scene.AddFloor({0, 0, 0}, 20, 20);
             scene.AddBox(shift, shift * 0.7f, {4, 2, 3}, NavSurfaceKind::Obstacle);
             EXPECT_TRUE(scene.world->Bake()) << scene.sink.ErrorsJoined();
             Clearance clearance;
             for (float side : {-1.0f, 1.0f}) {
                 clearance.Measure(*scene.world, {shift + side * 2, 0, shift * 0.7f}, {side, 0, 0}, {0, 0, 1},
                                   0.6f);
                 clearance.Measure(*scene.world, {shift, 0, shift * 0.7f + side * 1.5f}, {0, 0, side},
                                   {1, 0, 0}, 1.1f);
             }
             return clearance;
         }},
        {"a thin wall's faces",
         [](NavTestScene& scene, float shift) {
             scene.AddFloor({0, 0, 0}, 20, 20);
             scene.AddBox(shift, 0, {0.3f, 2, 6}, NavSurfaceKind::Obstacle);
             EXPECT_TRUE(scene.world->Bake()) << scene.sink.ErrorsJoined();
             Clearance clearance;
             for (float side : {-1.0f, 1.0f}) {
                 clearance.Measure(*scene.world, {shift + side * 0.15f, 0, 0}, {side, 0, 0}, {0, 0, 1}, 2);
             }
             return clearance;
         }},
        {"a floor's edges, one ending part-way into a cell",
         [](NavTestScene& scene, float shift) {
             scene.AddFloor({0, 0, 0}, 20 + shift, 20);
             EXPECT_TRUE(scene.world->Bake()) << scene.sink.ErrorsJoined();
             Clearance clearance;
             for (float side : {-1.0f, 1.0f}) {
                 clearance.Measure(*scene.world, {side * (10 + shift * 0.5f), 0, 0}, {-side, 0, 0}, {0, 0, 1},
                                   5);
             }
             return clearance;
         }},
    };
    for (const Case& c : cases) {
        Clearance all;
        for (int step = 0; step < 24; ++step) {
            const float shift = CELL * static_cast<float>(step) / 24 + 0.0007f;
            NavTestScene scene;
            Clearance one = c.build(scene, shift);
            all.least = std::min(all.least, one.least);
            all.most = std::max(all.most, one.most);
        }
        EXPECT_GE(all.least, RADIUS - EPSILON) << c.name;
        EXPECT_LE(all.most, RADIUS + CELL + EPSILON) << c.name;
    }
}

TEST(NavClearanceTest, ObstacleCornersKeepTheRadiusWhereverTheyTurn) {
    for (float angle : {0.0f, 10.0f, 30.0f, 45.0f}) {
        for (float shift : {0.0f, 0.05f, 0.11f, 0.37f}) {
            SCOPED_TRACE(std::to_string(angle) + " degrees, shifted " + std::to_string(shift));
            NavTestScene scene;
            scene.AddFloor({0, 0, 0}, 20, 20);
            WorldObject* box = scene.AddBox(shift, shift, {4, 2, 3}, NavSurfaceKind::Obstacle);
            box->GetTransform().SetLocalRotation(Quat::AngleAxis(angle, Vec3::Up()));
            ASSERT_TRUE(scene.world->Bake()) << scene.sink.ErrorsJoined();
            for (Vec3 corner : {Vec3{2, 0, 1.5f}, Vec3{-2, 0, 1.5f}, Vec3{2, 0, -1.5f}, Vec3{-2, 0, -1.5f}}) {
                const Vec3 placed = box->GetTransform().TransformPoint(corner);
                Vec3 nearest;
                ASSERT_TRUE(
                    scene.world->NearestPoint(box->GetTransform().TransformPoint(corner * 1.01f), nearest));
                EXPECT_GE(HorizontalDistance(nearest, placed), RADIUS - EPSILON)
                    << "corner " << corner.x << ", " << corner.z;
            }
        }
    }
}

TEST(NavClearanceTest, ADoorwayOpensToAgentsNarrowerThanItWhereverItSitsAndTheirCentresKeepOffTheJambs) {
    struct Case {
        float doorway;
        float shift;
        bool open;
    };
    for (const Case& item :
         {Case{1.5f, 0, true}, Case{1.5f, 0.03f, true}, Case{1.5f, 0.07f, true}, Case{1.5f, 0.11f, true},
          Case{1.5f, 0.15f, true}, Case{0.9f, 0, false}, Case{0.9f, 0.07f, false}}) {
        SCOPED_TRACE(std::to_string(item.doorway) + " m shifted " + std::to_string(item.shift));
        NavTestScene scene;
        scene.AddFloor({0, 0, 0}, 20, 20);
        // A wall across the floor at z = shift with a gap centred on x = shift.
        const float half = item.doorway * 0.5f;
        const float x = item.shift;
        const float z = item.shift;
        scene.AddBox(x - (half + 5), z, {10, 2, 0.4f}, NavSurfaceKind::Obstacle, "Left");
        scene.AddBox(x + half + 5, z, {10, 2, 0.4f}, NavSurfaceKind::Obstacle, "Right");
        NavAgent* agent = scene.AddAgent({x, 0, -4});
        agent->radius = RADIUS;
        scene.Tick();
        agent->SetDestination({x, 0, 4});
        float closest = 100;
        const Vec3 jambs[] = {{x - half, 0, z - 0.2f},
                              {x - half, 0, z + 0.2f},
                              {x + half, 0, z - 0.2f},
                              {x + half, 0, z + 0.2f}};
        bool through = scene.RunUntil(
            [&] { return NavTestScene::ToGoal(*agent) < 0.1f; }, 8,
            [&] {
                for (Vec3 jamb : jambs) {
                    closest = std::min(closest, HorizontalDistance(NavTestScene::PositionOf(*agent), jamb));
                }
            });
        EXPECT_EQ(through, item.open);
        if (item.open) {
            EXPECT_GE(closest, RADIUS - EPSILON);
        }
    }
}

} // namespace
} // namespace lantern
