#include "level/Door.h"

#include "LevelWorld.h"

#include "render/AnimationClip.h"
#include "render/ClipPlayer.h"

#include <gmock/gmock.h>

namespace lantern {
namespace {

class DoorTest : public LevelWorld {
protected:
    static constexpr float CLIP_SECONDS = 1;

    // The test's leaves are bare objects that only show which clip they played, so the test
    // draws, as a window does, for their places to be written.
    DoorTest() { engine.SetDrawn(true); }

    // A door with two leaves that each know both clips, and a door sound of 0.5 s.
    Door* MakeDoor(bool isLeft) {
        std::unique_ptr<WorldObject> door = Prop("Door", {}, 1);
        for (const char* side : {"LeftDoor", "RightDoor"}) {
            auto* leaf = door->CreateDormantChild(side)->AddComponent<ClipPlayer>();
            leaf->clips = {Clip("Open Left", -1), Clip("Open Right", 1)};
        }
        auto* component = door->AddComponent<Door>();
        component->isLeft = isLeft;
        component->leftDoor = door->FindChild("LeftDoor")->GetComponent<ClipPlayer>();
        component->rightDoor = door->FindChild("RightDoor")->GetComponent<ClipPlayer>();
        component->doorSound = LevelWorld::Clip("Creak", 0.5f);
        return Live(std::move(door))->GetComponent<Door>();
    }

    // Each clip puts the leaf playing it at its own x at once: -1 for "Open Left", +1 for
    // "Open Right", so the leaf's place tells which clip it played.
    static std::shared_ptr<AnimationClip> Clip(const char* name, float x) {
        TransformTrack track{
            .position = {{.time = 0, .value = {x, 0, 0}}, {.time = CLIP_SECONDS, .value = {x, 0, 0}}}};
        return std::make_shared<AnimationClip>(
            AnimationClip{.name = name, .length = CLIP_SECONDS, .tracks = {track}});
    }

    static float SwungTo(Door& door, bool left) {
        return (left ? door.leftDoor : door.rightDoor)->GetTransform().LocalPosition().x;
    }
    static int SoundsOf(Door& door) { return door.GetComponent<AudioSource>()->IsPlaying() ? 1 : 0; }
};

TEST_F(DoorTest, ACharacterInARoleOpensBothLeavesTheWayTheDoorSwings) {
    struct Case {
        const char* name;
        bool isLeft;
        int layer;
        float left;
        float right;
    };
    const Case cases[] = {
        {"hider, door swinging left", true, HIDER, -1, 1},
        {"seeker, door swinging right", false, SEEKER, 1, -1},
        {"object without a role", true, 0, 0, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Door* door = MakeDoor(each.isLeft);
        WorldObject* visitor = Character("Visitor", {0, 0, 0}, each.layer);
        Step(2);
        bool opens = each.layer != 0;
        EXPECT_EQ(door->IsAnimPlaying(), opens);
        EXPECT_EQ(door->rightDoor->IsPlaying(), opens);
        EXPECT_FLOAT_EQ(SwungTo(*door, true), each.left);
        EXPECT_FLOAT_EQ(SwungTo(*door, false), each.right);
        EXPECT_EQ(SoundsOf(*door), opens ? 1 : 0);
        engine.Destroy(&door->Object());
        engine.Destroy(visitor);
        Step();
    }
}

TEST_F(DoorTest, WhileTheLeftLeafSwingsTheDoorIgnoresNewcomersAndAfterwardsOpensAgain) {
    Door* door = MakeDoor(true);
    WorldObject* first = Character("First", {0, 0, 0}, HIDER);
    Step();
    ASSERT_TRUE(door->IsAnimPlaying());

    // Half-way through the swing a second character walks in: no sound, no new opening.
    StepSeconds(0.6f);
    ASSERT_EQ(SoundsOf(*door), 0) << "the door sound of 0.5 s has ended";
    WorldObject* second = Character("Second", {0, 0, 0.5f}, SEEKER);
    Step();
    EXPECT_EQ(SoundsOf(*door), 0);
    StepSeconds(0.4f);
    EXPECT_FALSE(door->IsAnimPlaying()) << "the swing kept the end time of the first opening";

    // Once it is idle, walking in again opens it again.
    MoveTo(first, {20, 0, 0});
    MoveTo(second, {20, 0, 2});
    Step();
    MoveTo(second, {0, 0, 0});
    Step();
    EXPECT_TRUE(door->IsAnimPlaying());
    EXPECT_EQ(SoundsOf(*door), 1);
}

} // namespace
} // namespace lantern
