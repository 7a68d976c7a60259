#include "platform/nav/NavTestScene.h"

#include "core/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace lantern {
namespace {

// A 20 x 20 floor with a wall across its middle: x in [-5, 5], z in [-0.5, 0.5], 2 high.
class NavAgentTest : public ::testing::Test {
protected:
    // The floor reaches 10 to each side and the wall only 5, which leaves open ground at both ends
    // to walk round.
    NavAgentTest() {
        scene.AddFloor({0, 0, 0}, 20, 20);
        scene.AddBox(0, 0, {10, 2, 1}, NavSurfaceKind::Obstacle, "Wall");
    }

    // Tests the wall's footprint grown by margin on each side, height ignored. With margin 0.3 and
    // x = 0, z = 0.7 counts as inside and z = 0.9 does not.
    static bool InsideWall(Vec3 p, float margin) {
        return std::fabs(p.x) < 5 + margin && std::fabs(p.z) < 0.5f + margin;
    }

    // Measures to the agent's own Destination(), that is the point after projection onto the mesh,
    // and not to the point the test asked for.
    bool Arrives(NavAgent& agent, float seconds) {
        return scene.RunUntil([&] { return NavTestScene::ToGoal(agent) < 0.1f; }, seconds);
    }

    NavTestScene scene;
};

TEST_F(NavAgentTest, WalksRoundAWallOnTheFloorAndArrivesWithinATenth) {
    // Start and goal face each other across the wall's middle, so the straight line is blocked and
    // both ways round are equally long.
    NavAgent* agent = scene.AddAgent({0, 0, -4});
    scene.Tick();
    agent->SetDestination({0, 0, 4});
    EXPECT_TRUE(NearlyEqual(agent->Destination(), {0, 0, 4}, 0.01f));

    float widest = 0;
    // Starts at 1, the largest dot product two unit vectors can have, so the minimum can only
    // lower it.
    float worstFacing = 1;
    bool arrived = scene.RunUntil([&] { return NavTestScene::ToGoal(*agent) < 0.1f; }, 20,
                                  [&] {
                                      Vec3 p = NavTestScene::PositionOf(*agent);
                                      widest = std::max(widest, std::fabs(p.x));
                                      // The centre keeps about a radius from the wall's sides.
                                      EXPECT_FALSE(InsideWall(p, 0.3f)) << "at " << p.x << ", " << p.z;
                                      EXPECT_NEAR(p.y, 0, 0.01f);
                                      Vec3 velocity = agent->Velocity();
                                      // Facing is judged only at speed, because an agent that is
                                      // setting off or braking may still be turning.
                                      if (velocity.Length() > 2.5f) {
                                          Vec3 facing = agent->Object().GetTransform().Forward();
                                          worstFacing =
                                              std::min(worstFacing, Dot(facing, velocity.Normalized()));
                                      }
                                  });
    EXPECT_TRUE(arrived);
    EXPECT_GT(widest, 5.3f) << "went round the wall's end";
    // A dot product of 0.7 allows about 45 degrees between facing and motion.
    EXPECT_GT(worstFacing, 0.7f) << "faces its motion at speed";
    EXPECT_TRUE(agent->HasPath());
    EXPECT_LT(agent->RemainingDistance(), 0.1f);
    EXPECT_EQ(scene.sink.CountErrors(), 0) << scene.sink.ErrorsJoined();
}

TEST_F(NavAgentTest, RemainingDistanceFollowsThePathRoundTheWall) {
    NavAgent* agent = scene.AddAgent({0, 0, -4});
    scene.Tick();
    EXPECT_EQ(agent->RemainingDistance(), 0);
    EXPECT_FALSE(agent->HasPath());
    agent->SetDestination({0, 0, 4});
    scene.Tick();
    ASSERT_TRUE(agent->HasPath());
    // Round the end of the wall, a radius clear of it: to its corner (5.5 across, 4 - 0.5 -
    // 0.5 along), past its 1 m end and a radius each side, and on to the goal.
    EXPECT_NEAR(agent->RemainingDistance(), 2 * std::hypot(5.5f, 3.0f) + 2, 0.5f);
}

TEST_F(NavAgentTest, StoppedAgentHoldsItsPlaceAgainstPushesAndResumes) {
    NavAgent* agent = scene.AddAgent({-8, 0, -6});
    scene.Tick();
    agent->SetDestination({8, 0, -6});
    // A second of walking first, so that the stop is tested on a moving agent.
    scene.Run(1);
    agent->SetStopped(true);
    const Vec3 held = NavTestScene::PositionOf(*agent);
    EXPECT_TRUE(agent->IsStopped());
    // Another agent set down overlapping it: the crowd pushes the two bodies apart.
    NavAgent* intruder = scene.AddAgent(held + Vec3{0.3f, 0, 0.1f}, "Intruder");
    scene.Run(2, [&] {
        // Checked after every frame, since a body that is pushed away and drifts back would pass a
        // check made only at the end.
        EXPECT_TRUE(NearlyEqual(NavTestScene::PositionOf(*agent), held, 1e-4f));
        EXPECT_EQ(agent->Velocity().Length(), 0);
    });
    // It was set down about 0.32 away, so more than 0.9 shows that the intruder alone gave way.
    EXPECT_GT(HorizontalDistance(NavTestScene::PositionOf(*intruder), held), 0.9f)
        << "the intruder was pushed out";
    // Stopping keeps the destination, which is why the walk resumes below without a new
    // SetDestination.
    EXPECT_TRUE(agent->HasDestination());

    agent->SetStopped(false);
    EXPECT_TRUE(Arrives(*agent, 10));
}

TEST_F(NavAgentTest, SpeedChangeChangesTheDistanceCoveredPerSecond) {
    NavAgent* agent = scene.AddAgent({-9, 0, -8});
    agent->speed = 2;
    scene.Tick();
    agent->SetDestination({9, 0, -8});
    // Time to get up to speed, so the measurement below leaves out the acceleration.
    scene.Run(1);
    // One second is 50 frames of 0.02, so the distance covered equals the speed. The line z = -8
    // is clear of the wall, so start to end is also the length walked.
    auto coveredInASecond = [&] {
        Vec3 from = NavTestScene::PositionOf(*agent);
        scene.Run(1);
        return Distance(from, NavTestScene::PositionOf(*agent));
    };
    EXPECT_NEAR(coveredInASecond(), 2, 0.15f);
    agent->speed = 5;
    // Half a second to reach the new speed. Even at 5 throughout, the agent has by the end covered
    // at most 11.5 of the 18 to its goal, so braking does not disturb the figure.
    scene.Run(0.5f);
    EXPECT_NEAR(coveredInASecond(), 5, 0.3f);
}

TEST_F(NavAgentTest, StoppingDistanceEndsTheWalkShortOfTheGoal) {
    // Braking from full speed, and from the slow final approach within a radius of the goal.
    for (float stoppingDistance : {2.0f, 0.3f}) {
        NavAgent* agent = scene.AddAgent({-9, 0, -8});
        agent->stoppingDistance = stoppingDistance;
        scene.Tick();
        agent->SetDestination({5, 0, -8});
        scene.Run(8);
        float left = NavTestScene::ToGoal(*agent);
        // With the bound below, this gives a band: for 2.0 the agent must rest between 1.0 and
        // 2.01 from the goal, for 0.3 between 0.15 and 0.31.
        EXPECT_LE(left, stoppingDistance + 0.01f);
        EXPECT_GT(left, stoppingDistance * 0.5f);
        EXPECT_LT(agent->Velocity().Length(), 0.01f);
        // Removes this case's agent, so the next one does not share the floor with a body standing
        // near its goal.
        scene.engine.Destroy(&agent->Object());
    }
}

TEST_F(NavAgentTest, DestinationInsideAnObstacleIsProjectedOutAndReached) {
    scene.AddBox(0, 6, {4, 2, 4}, NavSurfaceKind::Obstacle, "Block");
    NavAgent* agent = scene.AddAgent({0, 0, -4});
    scene.Tick();
    // Inside the block, which covers x from -2 to 2 and z from 4 to 8, and above the floor as
    // well.
    agent->SetDestination({0.3f, 1, 6.2f});
    Vec3 goal = agent->Destination();
    // The block's half width is 2, so 2.4 on either axis means the goal lies outside it with
    // clearance for the agent's body.
    EXPECT_TRUE(std::fabs(goal.x) >= 2.4f || std::fabs(goal.z - 6) >= 2.4f) << goal.x << ", " << goal.z;
    EXPECT_NEAR(goal.y, 0, 0.01f);
    Vec3 nearest;
    ASSERT_TRUE(scene.world->NearestPoint({0.3f, 1, 6.2f}, nearest));
    // SetDestination and NearestPoint must agree on where a point is projected.
    EXPECT_TRUE(NearlyEqual(nearest, goal));
    // A goal against the mesh's edge, where steering alone hovers short of a tenth.
    EXPECT_TRUE(Arrives(*agent, 20));
}

TEST_F(NavAgentTest, AgentsCrossingHeadOnKeepTheirBodiesApart) {
    NavAgent* west = scene.AddAgent({-7, 0, -5}, "West");
    NavAgent* east = scene.AddAgent({7, 0, -5}, "East");
    scene.Tick();
    west->SetDestination({7, 0, -5});
    east->SetDestination({-7, 0, -5});
    // Larger than any distance on this floor, whose diagonal is about 28, so the first frame
    // replaces it.
    float closest = 100;
    scene.RunUntil([&] { return NavTestScene::ToGoal(*west) < 0.1f && NavTestScene::ToGoal(*east) < 0.1f; },
                   20,
                   [&] {
                       closest = std::min(closest, HorizontalDistance(NavTestScene::PositionOf(*west),
                                                                      NavTestScene::PositionOf(*east)));
                   });
    // The bodies may overlap by up to 0.15 in passing.
    EXPECT_GT(closest, west->radius + east->radius - 0.15f);
    EXPECT_LT(NavTestScene::ToGoal(*west), 0.1f);
    EXPECT_LT(NavTestScene::ToGoal(*east), 0.1f);
}

TEST_F(NavAgentTest, NothingMovesAtTimeScaleZero) {
    NavAgent* agent = scene.AddAgent({0, 0, -4});
    scene.Tick();
    agent->SetDestination({0, 0, 4});
    scene.Run(0.5f);
    const Vec3 before = NavTestScene::PositionOf(*agent);
    scene.engine.GetTime().SetTimeScale(0);
    // Exact equality, without a tolerance: the engine still ticks 50 frames, but none of them may
    // move the agent at all.
    scene.Run(1, [&] { EXPECT_EQ(NavTestScene::PositionOf(*agent), before); });
    scene.engine.GetTime().SetTimeScale(1);
    scene.Run(0.2f);
    EXPECT_GT(Distance(NavTestScene::PositionOf(*agent), before), 0.3f);
}

TEST_F(NavAgentTest, PositionSetByCodeReplacesTheAgent) {
    NavAgent* agent = scene.AddAgent({-8, 0, -6});
    scene.Tick();
    agent->SetDestination({8, 0, 6});
    scene.Run(0.5f);
    // Moves the object directly and not through the agent, which has to notice and go on from
    // there.
    agent->Object().GetTransform().SetPosition({7, 0, 7});
    scene.Tick();
    EXPECT_LT(HorizontalDistance(NavTestScene::PositionOf(*agent), {7, 0, 7}), 0.2f);
    // The new place is about 1.4 from the goal, against 20 from the start, so three seconds are
    // enough only if the move was taken over.
    EXPECT_TRUE(Arrives(*agent, 3)) << "walks on from the new place";
}

TEST_F(NavAgentTest, UnreachableGoalLeavesTheAgentTryingWithoutError) {
    // Covers x from 17 to 23, while the main floor ends at 10, so no path can join the two.
    scene.AddFloor({20, 0, 0}, 6, 6, "Island");
    NavAgent* agent = scene.AddAgent({0, 0, 4});
    scene.Tick();
    agent->SetDestination({20, 0, 0});
    EXPECT_NEAR(agent->Destination().x, 20, 0.01f) << "projected onto the island";
    float nearest = 100;
    scene.Run(30, [&] { nearest = std::min(nearest, NavTestScene::ToGoal(*agent)); });
    EXPECT_GT(nearest, 5) << "never there";
    // As near as its own floor allows: the mesh's east edge.
    Vec3 edge;
    ASSERT_TRUE(scene.world->NearestPoint({10, 0, 0}, edge));
    // The agent walks as far as it can and waits there, rather than standing still because the
    // full path does not exist.
    EXPECT_LT(HorizontalDistance(NavTestScene::PositionOf(*agent), edge), 0.3f);
    EXPECT_TRUE(agent->HasDestination());
    EXPECT_EQ(scene.sink.CountErrors(), 0) << scene.sink.ErrorsJoined();

    agent->SetDestination({0, 0, 6});
    EXPECT_TRUE(Arrives(*agent, 10)) << "still answers a reachable goal";
}

} // namespace
} // namespace lantern
