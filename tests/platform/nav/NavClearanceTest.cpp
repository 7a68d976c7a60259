#include "platform/nav/NavTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace lantern {
namespace {

// A walk mesh keeps the agent's radius from every wall and obstacle, and at most one cell
// more: the grid rounds walls onto whole cells, but never by more than a cell.
constexpr float RADIUS = 0.5f;
constexpr float CELL = 0.2f;
constexpr float EPSILON = 0.005f;

TEST(NavClearanceTest, TheMeshKeepsTheRadiusAndAtMostACellMoreFromEdgesFacesAndCorners) {
    // Obstacles at offsets that fall on, near and between the grid's lines.
    for (float offset : {0.0f, 0.05f, 0.1f, 0.13f, 0.37f, 0.61f}) {
        SCOPED_TRACE(offset);
        NavTestScene scene;
        scene.AddFloor({0, 0, 0}, 20, 20);
        scene.AddBox(offset, offset, {4, 2, 3}, NavSurfaceKind::Obstacle);
        ASSERT_TRUE(scene.world->Bake()) << scene.sink.ErrorsJoined();

        Vec3 nearest;
        ASSERT_TRUE(scene.world->NearestPoint({11, 0, 5}, nearest));
        EXPECT_GE(10 - nearest.x, RADIUS - EPSILON) << "the floor's edge";
        EXPECT_LE(10 - nearest.x, RADIUS + CELL + EPSILON) << "the floor's edge";

        ASSERT_TRUE(scene.world->NearestPoint({offset + 1.99f, 0, offset}, nearest));
        EXPECT_GE(nearest.x - (offset + 2), RADIUS - EPSILON) << "the obstacle's face";
        EXPECT_LE(nearest.x - (offset + 2), RADIUS + CELL + EPSILON) << "the obstacle's face";

        for (Vec3 corner : {Vec3{2, 0, 1.5f}, Vec3{-2, 0, 1.5f}, Vec3{2, 0, -1.5f}, Vec3{-2, 0, -1.5f}}) {
            corner += Vec3{offset, 0, offset};
            ASSERT_TRUE(scene.world->NearestPoint(corner * 0.999f, nearest));
            EXPECT_GE(HorizontalDistance(nearest, corner), RADIUS - EPSILON)
                << "corner " << corner.x << ", " << corner.z;
        }
    }
}

TEST(NavClearanceTest, ADoorwayOpensToAgentsNarrowerThanItAndTheirCentresKeepOffTheJambs) {
    struct Case {
        float doorway;
        bool open;
    };
    for (const Case& item : {Case{1.5f, true}, Case{0.9f, false}}) {
        SCOPED_TRACE(item.doorway);
        NavTestScene scene;
        scene.AddFloor({0, 0, 0}, 20, 20);
        // A wall across the floor at z = 0 with a gap centred on x = 0.
        float half = item.doorway * 0.5f;
        scene.AddBox(-(half + 5), 0, {10, 2, 0.4f}, NavSurfaceKind::Obstacle, "Left");
        scene.AddBox(half + 5, 0, {10, 2, 0.4f}, NavSurfaceKind::Obstacle, "Right");
        NavAgent* agent = scene.AddAgent({0, 0, -4});
        agent->radius = RADIUS;
        scene.Tick();
        agent->SetDestination({0, 0, 4});
        float closest = 100;
        const Vec3 jambs[] = {{-half, 0, -0.2f}, {-half, 0, 0.2f}, {half, 0, -0.2f}, {half, 0, 0.2f}};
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
