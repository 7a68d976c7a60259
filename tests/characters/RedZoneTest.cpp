#include "support/MatchScene.h"

#include "core/DebugLines.h"

#include <gmock/gmock.h>

#include <cmath>

namespace lantern {
namespace {

using ::testing::ElementsAreArray;
using ::testing::FloatNear;
using ::testing::Pointwise;

// A seeker at the origin looking along +Z, and hiders standing where each test puts them.
class RedZoneTest : public ::testing::Test {
protected:
    RedZoneTest() { scene.AddGround(40, 40); }

    PlayerControls* Seeker(CharacterDef def) {
        PlayerControls* seeker = scene.AddPlayer(def);
        scene.Frames(1);
        return seeker;
    }

    // Switches the cone on as the character base does when seeking starts.
    static RedZone& TurnOn(PlayerControls& seeker, bool boosted) {
        RedZone& cone = *seeker.redZone;
        cone.Object().SetActive(true);
        cone.InitRay(boosted);
        return cone;
    }

    EnemyControls* Hider(const std::string& name, Vec3 at) {
        auto* hider = scene.AddCharacter<EnemyControls>(name, {.position = at, .speed = 0});
        scene.Frames(1);
        hider->StartHiding();
        return hider;
    }

    static std::vector<float> RayYaws(RedZone& cone) {
        std::vector<float> yaws;
        for (int i = 0; i < cone.Object().ChildCount(); ++i) {
            Vec3 forward = cone.Object().Child(i)->GetTransform().LocalRotation() * Vec3::Forward();
            yaws.push_back(std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f);
        }
        return yaws;
    }

    MatchScene scene;
};

struct FanCase {
    int rayNumber;
    float spotAngle;
    bool boosted;
    std::vector<float> yaws;
    float range;
};

TEST_F(RedZoneTest, TheFanSpreadsTwoNMinusOneRaysOverTheLightsAngle) {
    const FanCase cases[] = {
        {1, 60, false, {0}, 6},
        {0, 60, false, {}, 6},
        {-2, 60, false, {}, 6},
        {3, 60, false, {-20, -10, 0, 10, 20}, 6},
        // Boosted: the same rays, (60 + 20) / 6 apart, and half a unit further.
        {3, 60, true, {-80.0f / 3, -40.0f / 3, 0, 40.0f / 3, 80.0f / 3}, 6.5f},
    };
    float x = -15;
    for (const FanCase& each : cases) {
        SCOPED_TRACE(testing::Message() << each.rayNumber << (each.boosted ? " boosted" : ""));
        PlayerControls* seeker =
            Seeker({.position = {x, 0, 0}, .rayNumber = each.rayNumber, .spotAngle = each.spotAngle});
        x += 7;
        RedZone& cone = TurnOn(*seeker, each.boosted);
        EXPECT_THAT(RayYaws(cone), Pointwise(FloatNear(1e-3f), each.yaws));
        EXPECT_FLOAT_EQ(cone.GetRedZoneLight()->range, each.range);
        EXPECT_FLOAT_EQ(cone.GetRedZoneLight()->spotAngle, each.spotAngle + (each.boosted ? 20 : 0));
        seeker->Object().SetTag("Untagged");
    }
}

TEST_F(RedZoneTest, ARayCatchesOnlyTheFirstCharacterItReaches) {
    PlayerControls* seeker = Seeker({.rayNumber = 1});
    EnemyControls* front = Hider("Front", {0, 0, 3});
    EnemyControls* behind = Hider("Behind", {0, 0, 5});
    TurnOn(*seeker, false);
    scene.Frames(1);
    EXPECT_TRUE(front->IsGettingCaught());
    EXPECT_FALSE(behind->IsGettingCaught()) << "shielded by the one in front";

    front->Object().GetTransform().SetPosition({10, 0, 3});
    scene.Seconds(0.1f);
    EXPECT_TRUE(behind->IsGettingCaught());
}

TEST_F(RedZoneTest, AConeNeverCatchesItsOwnCharacterWhateverItsMask) {
    // The cone hangs in front of its character and looks back at it, its mask on every layer.
    PlayerControls* seeker = Seeker({.rayNumber = 2, .coneMask = LayerMask::All()});
    seeker->redZone->Object().GetTransform().SetLocalPosition({0, 0.5f, 3});
    seeker->redZone->Object().GetTransform().SetLocalEulerAngles({0, 180, 0});
    EnemyControls* beside = Hider("Beside", {0.0f, 0, -2});
    seeker->StartHiding();
    TurnOn(*seeker, false);
    scene.Seconds(0.5f);
    EXPECT_FALSE(seeker->IsGettingCaught());
    EXPECT_FALSE(beside->IsGettingCaught()) << "shielded by the seeker's own body";
}

TEST_F(RedZoneTest, PassesRunEveryTwentiethOfASecondOfGameTimeWithLinesToWhatTheRaysMeet) {
    PlayerControls* seeker = Seeker({.rayNumber = 2, .spotAngle = 40, .range = 6});
    scene.AddWall({0, 0.5f, 4}, {1, 1, 0.2f});
    RedZone& cone = TurnOn(*seeker, false);
    DebugLines& lines = DebugLinesOf(scene.engine);
    ASSERT_EQ(lines.Lines().size(), 3u) << "the first pass runs at once";

    int passes = 0;
    for (int frame = 0; frame < 60; ++frame) {
        scene.Frames(1);
        passes += lines.Lines().empty() ? 0 : 1;
    }
    EXPECT_EQ(passes, 20) << "20 passes in a second at 60 frames a second";

    scene.engine.GetTime().SetTimeScale(0);
    for (int frame = 0; frame < 30; ++frame) {
        scene.Frames(1);
        EXPECT_TRUE(lines.Lines().empty()) << "no pass while paused";
    }
    scene.engine.GetTime().SetTimeScale(1);

    // The ray straight ahead meets the wall (blue); the side rays pass it (green, full range).
    // A new range counts from the next pass; a new angle changes only the light.
    cone.GetRedZoneLight()->range = 3;
    cone.GetRedZoneLight()->spotAngle = 120;
    ASSERT_TRUE(scene.runner.UntilFrames([&] { return !lines.Lines().empty(); }, 10));
    Vec3 origin = cone.GetTransform().Position();
    ASSERT_EQ(lines.Lines().size(), 3u);
    for (const DebugLine& line : lines.Lines()) {
        EXPECT_TRUE(line.color == Color::Green());
        EXPECT_NEAR(Distance(line.from, line.to), 3, 1e-4f);
        EXPECT_NEAR(Distance(line.from, origin), 0, 1e-4f);
    }
    cone.GetRedZoneLight()->range = 6;
    ASSERT_TRUE(scene.runner.UntilFrames([&] { return !lines.Lines().empty(); }, 10));
    std::vector<float> lengths;
    for (const DebugLine& line : lines.Lines()) {
        lengths.push_back(Distance(line.from, line.to));
        EXPECT_TRUE(line.color == (lengths.back() < 5 ? Color::Blue() : Color::Green()));
    }
    EXPECT_THAT(lengths, Pointwise(FloatNear(1e-3f), std::vector<float>{6.0f, 3.9f, 6.0f}));
}

} // namespace
} // namespace lantern
