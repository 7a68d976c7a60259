#include "platform/nav/NavTestScene.h"

#include "core/Transform.h"
#include "nav/NavSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace lantern {
namespace {

// Records, at its start, whether the walk mesh already existed.
class MeshProbe : public Component {
public:
    bool sawMesh = false;
    // Tells a probe that ran and saw no mesh from one that never started; sawMesh is false in both
    // cases.
    bool started = false;

protected:
    void OnStart() override {
        started = true;
        sawMesh = GetEngine().GetSystem<NavWorld>()->HasMesh();
    }
};

// The mesh follows surfaces to within a cell height (0.1 by default) above them.
constexpr float CELL_HEIGHT = 0.1f;

// NearestPoint finds the mesh from far away too, so success alone proves little. The point counts
// as walkable only if projection hardly moves it: under 0.05 sideways and at most 0.11 in height.
// In the middle of a wall 1 deep the nearest mesh is over 0.5 away, so the answer is false.
bool Walkable(NavWorld& world, Vec3 point) {
    Vec3 nearest;
    return world.NearestPoint(point, nearest) && HorizontalDistance(nearest, point) < 0.05f &&
           std::fabs(nearest.y - point.y) <= CELL_HEIGHT + 0.01f;
}

TEST(NavWorldTest, SceneIsBakedBeforeItsFirstFrameRuns) {
    NavTestScene scene;
    // Everything of a scene is created in one go, between frames.
    scene.AddFloor({0, 0, 0}, 20, 20);
    scene.AddBox(0, 0, {10, 2, 1}, NavSurfaceKind::Obstacle, "Wall");
    NavAgent* agent = scene.AddAgent({0, 0, -4});
    // Sits on the agent's own object, so its start shows what a component of the scene finds in
    // its first frame.
    auto* probe = agent->Object().AddComponent<MeshProbe>();
    EXPECT_FALSE(scene.world->HasMesh()) << "lazily, not per surface";
    scene.Tick();
    EXPECT_TRUE(probe->started);
    EXPECT_TRUE(probe->sawMesh);
    EXPECT_TRUE(agent->IsOnMesh());
}

TEST(NavWorldTest, AgentsWaitForAMeshWithoutErrorAndJoinAfterTheBake) {
    NavTestScene scene;
    // Placed 3 above where the floor will later be, with no surface in the scene yet.
    NavAgent* agent = scene.AddAgent({1, 3, 1});
    // Destination and stop are both set before there is a mesh; they must be kept and applied once
    // the agent joins.
    agent->SetDestination({6, 5, 6});
    agent->SetStopped(true);
    scene.Run(0.5f);
    EXPECT_FALSE(scene.world->HasMesh());
    EXPECT_FALSE(agent->IsOnMesh());
    // Exactly as given, since without a mesh there is nothing to project onto.
    EXPECT_EQ(agent->Destination(), (Vec3{6, 5, 6}));
    EXPECT_EQ(agent->Velocity(), Vec3{});
    Vec3 out;
    EXPECT_FALSE(scene.world->NearestPoint({0, 0, 0}, out));
    EXPECT_FALSE(scene.world->RandomPoint(scene.engine.GetRandom(), out));
    EXPECT_TRUE(scene.world->Bake()) << "no surfaces is no mesh, not a failure";
    EXPECT_EQ(scene.sink.CountErrors(), 0) << scene.sink.ErrorsJoined();

    // The agent is already there when its floor arrives, so joining must not depend on the agent
    // being created last.
    scene.AddFloor({0, 0, 0}, 20, 20);
    scene.Tick();
    ASSERT_TRUE(agent->IsOnMesh());
    // Placed on the floor under it, the destination projected, the stopped flag kept.
    EXPECT_TRUE(NearlyEqual(NavTestScene::PositionOf(*agent), {1, 0, 1}, 0.01f));
    EXPECT_TRUE(NearlyEqual(agent->Destination(), {6, 0, 6}, 0.01f));
    // The agent now has a mesh and a destination about 7 away, so only the stopped flag keeps it
    // in place.
    scene.Run(0.5f);
    EXPECT_TRUE(NearlyEqual(NavTestScene::PositionOf(*agent), {1, 0, 1}, 0.01f));
    agent->SetStopped(false);
    EXPECT_TRUE(scene.RunUntil([&] { return NavTestScene::ToGoal(*agent) < 0.1f; }, 5));
}

TEST(NavWorldTest, ChangedSurfacesAreBakedAgainAtTheNextFrame) {
    NavTestScene scene;
    WorldObject* floor = scene.AddFloor({0, 0, 0}, 20, 20);
    WorldObject* wall = scene.AddBox(0, 0, {10, 2, 1}, NavSurfaceKind::Obstacle, "Wall");
    NavAgent* agent = scene.AddAgent({0, 0, -4});
    scene.Tick();
    // Set while the wall stands, so the agent has to take a new way after the next bake without
    // being told again.
    agent->SetDestination({0, 0, 4});
    EXPECT_FALSE(Walkable(*scene.world, {0, 0, 0}));

    // Removed at the end of this frame, baked again at the start of the next.
    scene.engine.Destroy(wall);
    scene.Tick();
    scene.Tick();
    EXPECT_TRUE(Walkable(*scene.world, {0, 0, 0}));
    ASSERT_TRUE(agent->IsOnMesh());
    // Straight through where the wall stood.
    bool crossed = false;
    EXPECT_TRUE(scene.RunUntil([&] { return NavTestScene::ToGoal(*agent) < 0.1f; }, 5,
                               [&] {
                                   Vec3 p = NavTestScene::PositionOf(*agent);
                                   // Within 1 of the middle while at the wall's former depth. A
                                   // walk round the end would pass that depth with x beyond 5, so
                                   // only a straight crossing sets this.
                                   crossed = crossed || (std::fabs(p.z) < 0.3f && std::fabs(p.x) < 1);
                               }));
    EXPECT_TRUE(crossed);

    // The scene's surfaces all go: no mesh, and the agent waits.
    scene.engine.Destroy(floor);
    // Ten frames, enough for the removal at the end of one and the rebuild at the start of the
    // next.
    scene.Run(0.2f);
    EXPECT_FALSE(scene.world->HasMesh());
    EXPECT_FALSE(agent->IsOnMesh());
    EXPECT_EQ(scene.sink.CountErrors(), 0) << scene.sink.ErrorsJoined();
}

TEST(NavWorldTest, NearestPointIsFoundFromAnywhere) {
    NavTestScene scene;
    scene.AddFloor({0, 0, 0}, 20, 20);
    // Called directly, so the mesh is ready without a frame.
    ASSERT_TRUE(scene.world->Bake());
    Vec3 edge;
    ASSERT_TRUE(scene.world->NearestPoint({10, 0, 0}, edge));
    // The floor ends at x = 10, but the mesh stops short of it, so that an agent's centre standing
    // on it keeps the body on the floor.
    EXPECT_GT(edge.x, 9) << "the floor's edge, less the clearance";
    EXPECT_LT(edge.x, 9.5f);
    struct Case {
        Vec3 point;
        Vec3 nearest;
    };
    // The far cases use the measured edge.x instead of a fixed number, because the clearance is
    // rounded to cells. The floor is centred on the origin, so the west edge is its mirror image.
    const Case cases[] = {
        {{3, 30, 3}, {3, 0, 3}},         // high above
        {{3, -20, 3}, {3, 0, 3}},        // far below
        {{40, 0, 0}, {edge.x, 0, 0}},    // far beyond the edge
        {{-300, 5, 0}, {-edge.x, 0, 0}}, // further still
    };
    for (const Case& c : cases) {
        Vec3 nearest;
        ASSERT_TRUE(scene.world->NearestPoint(c.point, nearest));
        EXPECT_TRUE(NearlyEqual(nearest, c.nearest, 0.01f))
            << c.point.x << ", " << c.point.y << ", " << c.point.z << " -> " << nearest.x << ", " << nearest.y
            << ", " << nearest.z;
    }
}

TEST(NavWorldTest, PathLengthGoesRoundWallsAndFailsBetweenIslands) {
    NavTestScene scene;
    scene.AddFloor({0, 0, 0}, 20, 20);
    // A wall across the floor with a 3 m opening at its east end.
    scene.AddBox(-1.5f, 0, {17, 2, 1}, NavSurfaceKind::Obstacle, "Wall");
    scene.AddFloor({30, 0, 0}, 6, 6, "Island");
    scene.Tick();
    float length = 0;
    EXPECT_FALSE(scene.world->PathLength({0, 0, -5}, {30, 0, 0}, length)) << "no walk reaches the island";
    ASSERT_TRUE(scene.world->PathLength({0, 0, -5}, {0, 0, 5}, length));
    // Round the wall's end at x = 7 and back, kept clear of its corners by the agent radius:
    // more than 2 * sqrt(7^2 + 4.5^2) = 16.6, far less than a detour would be.
    EXPECT_GT(length, 16.6f);
    EXPECT_LT(length, 20.0f);
    ASSERT_TRUE(scene.world->PathLength({-5, 0, -5}, {5, 0, -5}, length));
    EXPECT_NEAR(length, 10.0f, 0.05f) << "a straight line in the open";
}

// A level loaded again bakes the same surfaces again, and may be given the mesh baked before;
// other surfaces never are.
TEST(NavWorldTest, TheSameSurfacesBakedAgainWalkTheSameAndOthersGetTheirOwnMesh) {
    auto walkAroundWall = [](float wallX) {
        NavTestScene scene;
        scene.AddFloor({0, 0, 0}, 20, 20);
        scene.AddBox(wallX, 0, {17, 2, 1}, NavSurfaceKind::Obstacle, "Wall");
        EXPECT_TRUE(scene.world->Bake());
        float length = 0;
        EXPECT_TRUE(scene.world->PathLength({0, 0, -5}, {0, 0, 5}, length));
        return length;
    };
    const float first = walkAroundWall(-1.5f);
    EXPECT_EQ(walkAroundWall(-1.5f), first);
    // The wall's east end 2 m nearer the walk: a shorter way round.
    EXPECT_LT(walkAroundWall(-3.5f), first - 1);
    EXPECT_EQ(walkAroundWall(-1.5f), first);
}

TEST(NavWorldTest, ObstaclesBlockAtAnyHeightAndWalkableTopsAreSteppedOn) {
    struct Case {
        NavSurfaceKind kind;
        float height;
        bool topWalkable;
    };
    const Case cases[] = {
        {NavSurfaceKind::Walkable, 0.3f, true}, // a step
        {NavSurfaceKind::Walkable, 1.5f, true}, // a platform, out of reach but walkable
        {NavSurfaceKind::Obstacle, 0.3f, false},
        {NavSurfaceKind::Obstacle, 2.0f, false},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that the bake sees one box only.
        NavTestScene scene;
        scene.AddFloor({0, 0, 0}, 20, 20);
        scene.AddBox(0, 0, {4, c.height, 4}, c.kind);
        ASSERT_TRUE(scene.world->Bake()) << scene.sink.ErrorsJoined();
        Vec3 top{0, c.height, 0};
        EXPECT_EQ(Walkable(*scene.world, top), c.topWalkable) << "height " << c.height;
        // Holds for walkable boxes too. Even the 0.3 step's top lies too far above y = 0 for
        // Walkable, which accepts 0.11, so the top cannot pass for the floor.
        EXPECT_FALSE(Walkable(*scene.world, {0, 0, 0})) << "the floor under the box is covered";
    }

    // An agent climbs the step onto its top.
    NavTestScene scene;
    scene.AddFloor({0, 0, 0}, 20, 20);
    scene.AddBox(0, 0, {4, 0.3f, 4}, NavSurfaceKind::Walkable);
    // The box reaches from z = -2 to 2, so the agent meets its edge 4 along the way and has to
    // climb to go on.
    NavAgent* agent = scene.AddAgent({0, 0, -6});
    scene.Tick();
    agent->SetDestination({0, 0.3f, 0});
    EXPECT_TRUE(scene.RunUntil([&] { return NavTestScene::ToGoal(*agent) < 0.1f; }, 5));
    // The mesh may lie up to a cell height above the real top, and the agent stands on the mesh.
    EXPECT_NEAR(NavTestScene::PositionOf(*agent).y, 0.3f, CELL_HEIGHT + 0.01f);
}

TEST(NavWorldTest, SlopesSteeperThanTheLimitAreNotWalkable) {
    struct Case {
        float tiltDegrees;
        bool walkable;
    };
    for (const Case& c : {Case{30, true}, Case{60, false}}) {
        NavTestScene scene;
        // A tilted plate, its extent given by the object's scale.
        WorldObject* ramp = scene.AddFloor({0, 2, 0}, 8, 8, "Ramp");
        // Tilts the plate about the x axis. It is the scene's only surface, so when it is too
        // steep there is no walkable ground left at all.
        ramp->GetTransform().SetEulerAngles({c.tiltDegrees, 0, 0});
        // Surfaces that leave no room make Bake() fail and report it, unlike a scene without
        // surfaces, where it succeeds with no mesh.
        EXPECT_EQ(scene.world->Bake(), c.walkable) << c.tiltDegrees;
        EXPECT_EQ(scene.world->HasMesh(), c.walkable);
        EXPECT_EQ(scene.sink.Contains("no room for an agent"), !c.walkable) << scene.sink.ErrorsJoined();
    }
}

TEST(NavWorldTest, BakeSettingsComeFromTheScene) {
    struct Case {
        bool withSettings;
        float agentRadius;
    };
    // The first case adds no settings, so its 0.5 is the default radius.
    for (const Case& c : {Case{false, 0.5f}, Case{true, 1.2f}}) {
        NavTestScene scene;
        scene.AddFloor({0, 0, 0}, 20, 20);
        scene.AddBox(0, 0, {10, 2, 1}, NavSurfaceKind::Obstacle, "Wall");
        if (c.withSettings) {
            // The settings are an ordinary component on an object of their own; the bake finds
            // them in the scene.
            scene.engine.CreateObject("Settings")->AddComponent<NavSettings>()->agentRadius = c.agentRadius;
        }
        scene.Tick();
        Vec3 nearest;
        // Asked from just in front of the wall's north face, so the nearest mesh lies straight out
        // along z and its distance from the face is the clearance. The accepted ranges, 0.25 to
        // 0.75 and 0.95 to 1.45, do not overlap, so a radius that was ignored would fail.
        ASSERT_TRUE(scene.world->NearestPoint({0, 0, 0.6f}, nearest));
        // The wall's face is at z = 0.5; the mesh keeps the radius (rounded to cells) from it.
        EXPECT_NEAR(nearest.z - 0.5f, c.agentRadius, 0.25f) << c.agentRadius;
    }
}

TEST(NavWorldTest, SettingsOutOfLimitsAreReportedAndReplaced) {
    NavTestScene scene;
    scene.AddFloor({0, 0, 0}, 20, 20);
    auto* settings = scene.engine.CreateObject("Settings")->AddComponent<NavSettings>();
    settings->cellSize = 0;
    settings->maxSlope = 120;
    // Still succeeds, because the two bad values are replaced rather than ending the bake.
    EXPECT_TRUE(scene.world->Bake());
    EXPECT_TRUE(scene.sink.Contains("cellSize must be > 0"));
    EXPECT_TRUE(scene.sink.Contains("maxSlope must be within 0 to 90"));
    // One report for each bad value and none for the fields left at their defaults.
    EXPECT_EQ(scene.sink.CountErrors(), 2);
}

TEST(NavWorldTest, RandomPointsAreSeededAndLieOnTheMesh) {
    // Builds a whole scene for each call, so the engine's random numbers start anew from the seed
    // and earlier draws have no influence.
    auto draw = [](uint32_t seed) {
        NavTestScene scene({}, seed);
        scene.AddFloor({0, 0, 0}, 20, 20);
        scene.AddBox(0, 0, {10, 2, 1}, NavSurfaceKind::Obstacle, "Wall");
        EXPECT_TRUE(scene.world->Bake());
        std::vector<Vec3> points(50);
        for (Vec3& point : points) {
            EXPECT_TRUE(scene.world->RandomPoint(scene.engine.GetRandom(), point));
            EXPECT_TRUE(Walkable(*scene.world, point));
            EXPECT_LE(std::fabs(point.x), 10);
            EXPECT_LE(std::fabs(point.z), 10);
        }
        return points;
    };
    std::vector<Vec3> first = draw(5);
    // Compared exactly: the same seed has to give the same 50 points, bit for bit.
    EXPECT_EQ(first, draw(5));
    EXPECT_NE(first, draw(6));
    // Spread over the floor: both sides of the wall.
    int north = 0;
    for (Vec3 point : first) {
        north += point.z > 0 ? 1 : 0;
    }
    // Of 50 points, 11 to 39 must lie north of the middle. The seed is fixed, so the count does
    // not vary between runs and the test cannot fail by chance.
    EXPECT_GT(north, 10);
    EXPECT_LT(north, 40);
}

TEST(NavWorldTest, FullCrowdReportsAndTheWaitingAgentJoinsWhenOneLeaves) {
    // Room for two agents, so the third one below has to wait.
    NavTestScene scene(NavDef{.maxAgents = 2});
    scene.AddFloor({0, 0, 0}, 20, 20);
    NavAgent* first = scene.AddAgent({-4, 0, 0}, "First");
    NavAgent* second = scene.AddAgent({0, 0, 0}, "Second");
    NavAgent* third = scene.AddAgent({4, 0, 0}, "Third");
    // Given while the agent has no place in the crowd; it must be remembered until it gets one.
    third->SetDestination({4, 0, 6});
    scene.Run(0.2f);
    EXPECT_TRUE(first->IsOnMesh());
    EXPECT_TRUE(second->IsOnMesh());
    EXPECT_FALSE(third->IsOnMesh());
    // Ten frames have passed with the agent still waiting, so a count of one also shows that the
    // report is not repeated each frame.
    EXPECT_EQ(scene.sink.CountErrors(), 1);
    EXPECT_TRUE(scene.sink.Contains("NavAgent on 'Third' waits")) << scene.sink.ErrorsJoined();
    EXPECT_TRUE(scene.sink.Contains("NavDef::maxAgents"));

    // Removed at the end of this frame; the freed place is taken at the start of the next.
    scene.engine.Destroy(&first->Object());
    scene.Tick();
    scene.Tick();
    EXPECT_TRUE(third->IsOnMesh());
    EXPECT_TRUE(scene.RunUntil([&] { return NavTestScene::ToGoal(*third) < 0.1f; }, 5));
    // The agent that kept its place must not lose it when the freed one is filled.
    EXPECT_TRUE(second->IsOnMesh());
}

TEST(NavWorldTest, DisabledAgentLeavesTheCrowdAndRejoinsWithItsDestination) {
    NavTestScene scene;
    scene.AddFloor({0, 0, 0}, 20, 20);
    NavAgent* agent = scene.AddAgent({-6, 0, 0});
    scene.Tick();
    agent->SetDestination({6, 0, 0});
    scene.Run(0.5f);
    agent->SetEnabled(false);
    // No tick in between: disabling takes the agent off the mesh at once.
    EXPECT_FALSE(agent->IsOnMesh());
    const Vec3 left = NavTestScene::PositionOf(*agent);
    scene.Run(0.5f);
    EXPECT_EQ(NavTestScene::PositionOf(*agent), left);
    agent->SetEnabled(true);
    // The destination is not set again, so arriving shows that it outlasted the time spent
    // disabled.
    EXPECT_TRUE(scene.RunUntil([&] { return NavTestScene::ToGoal(*agent) < 0.1f; }, 5));
}

TEST(NavWorldTest, ContentFieldsAreRegisteredAndCopiesCarryNoRunTimeState) {
    NavTestScene scene;
    TypeRegistry& types = scene.engine.Types();
    // Type and field names as content refers to them. Renaming one in the registry breaks this
    // list, as it would break content that uses the name.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"NavSurface", {"kind", "center", "size"}},
        {"NavSettings", {"agentRadius", "agentHeight", "maxClimb", "maxSlope", "cellSize", "cellHeight"}},
        {"NavAgent", {"speed", "acceleration", "angularSpeed", "stoppingDistance", "radius", "height"}},
    };
    for (const auto& [type, fields] : expected) {
        const TypeInfo* info = types.FindByName(type);
        // Has to stop the test on failure, because info is dereferenced in the loop below.
        ASSERT_NE(info, nullptr) << type;
        for (const std::string& field : fields) {
            EXPECT_NE(types.FindField(*info, field), nullptr) << type << "." << field;
        }
    }

    scene.AddFloor({0, 0, 0}, 20, 20);
    NavAgent* original = scene.AddAgent({-6, 0, 0});
    original->speed = 1.5f;
    scene.Tick();
    original->SetDestination({6, 0, 0});
    original->SetStopped(true);
    // Copied from a live agent that is on the mesh, has a destination and is stopped, so leaked
    // run-time state would show in the copy.
    WorldObject* copy = scene.engine.Spawn(original->Object());
    auto* copied = copy->GetComponent<NavAgent>();
    // A registered field is carried over with its changed value, while the destination and the
    // stopped flag below are not.
    EXPECT_EQ(copied->speed, 1.5f);
    EXPECT_FALSE(copied->HasDestination());
    EXPECT_FALSE(copied->IsStopped());
    scene.Run(0.2f);
    // The copy must take its own place in the crowd, beside the original it overlaps.
    EXPECT_TRUE(copied->IsOnMesh());
}

TEST(NavWorldTest, PathsTurnAroundWallsAndEndAtTheNearestReachablePoint) {
    NavTestScene scene;
    std::vector<Vec3> corners;
    EXPECT_FALSE(scene.world->FindPath({0, 0, -4}, {0, 0, 4}, corners)) << "no mesh yet";
    EXPECT_TRUE(corners.empty());

    scene.AddFloor({0, 0, 0}, 20, 20);
    scene.AddBox(0, 0, {10, 2, 1}, NavSurfaceKind::Obstacle, "Wall");
    scene.AddBox(0, 7, {20, 2, 1}, NavSurfaceKind::Obstacle, "Fence");
    ASSERT_TRUE(scene.world->Bake());

    // Behind the wall: the walk goes around one of its ends.
    ASSERT_TRUE(scene.world->FindPath({0, 0, -4}, {0, 0, 4}, corners));
    ASSERT_GE(corners.size(), 3u);
    EXPECT_TRUE(NearlyEqual(corners.front(), {0, 0, -4}, 0.05f));
    EXPECT_TRUE(NearlyEqual(corners.back(), {0, 0, 4}, 0.05f));
    bool turnsPastAnEnd = false;
    for (const Vec3& corner : corners) {
        turnsPastAnEnd = turnsPastAnEnd || std::fabs(corner.x) >= 4.9f;
    }
    EXPECT_TRUE(turnsPastAnEnd);

    // Beyond the fence that spans the floor: the walk stops on this side of it.
    ASSERT_TRUE(scene.world->FindPath({0, 0, 4}, {0, 0, 9}, corners));
    EXPECT_LT(corners.back().z, 7.0f);
    EXPECT_GT(corners.back().z, 5.0f);
}

} // namespace
} // namespace lantern
