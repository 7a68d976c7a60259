#include "render/ClipPlayer.h"

#include "RenderWorld.h"
#include "render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

struct DoorWorld : RenderWorld {
    DoorWorld() {
        leaf = engine.CreateObject("Leaf");
        player = leaf->AddComponent<ClipPlayer>();
        player->clips.push_back(content->Load<AnimationClip>("anim/Open Left.json"));
    }
    // [Units: degrees] how far the leaf is from being turned `yaw` degrees about +Y.
    float OffYaw(float yaw) {
        return AngleBetween(leaf->GetTransform().LocalRotation(), Quat::Euler({0, yaw, 0}));
    }

    WorldObject* leaf = nullptr;
    ClipPlayer* player = nullptr;
};

TEST(ClipPlayerTest, PlaysForTheClipsLengthOfScaledTimeAndLeavesThePartAtItsEnd) {
    DoorWorld world;
    world.player->Play("Open Left");
    EXPECT_TRUE(world.player->IsPlaying());
    world.Run(0.5f);
    EXPECT_LT(world.OffYaw(-90), 0.05f);
    world.engine.GetTime().SetTimeScale(0.5f);
    world.Run(0.8f); // 0.4 s of scaled time
    EXPECT_TRUE(world.player->IsPlaying());
    // Before this call 0.5 + 0.4 = 0.9 s of scaled time have passed and the clip still plays.
    // Another 0.2 s at half speed makes 1.0, by which it has ended.
    world.Run(0.2f);
    EXPECT_FALSE(world.player->IsPlaying());
    EXPECT_LT(world.OffYaw(0), 0.05f);

    // Once ended, the clip no longer holds the part.
    world.leaf->GetTransform().SetLocalEulerAngles({0, 30, 0});
    world.Run(0.3f);
    EXPECT_LT(world.OffYaw(30), 0.05f);
}

TEST(ClipPlayerTest, PlayRestartsStopEndsAndUnknownNamesAreReported) {
    DoorWorld world;
    world.player->Play("Open Left");
    world.Run(0.7f);
    world.player->Play("Open Left");
    // Without a restart the clip would be at 1.4 s and over; restarted, it is only at 0.7 s.
    world.Run(0.7f);
    EXPECT_TRUE(world.player->IsPlaying()) << "played again from its beginning";
    world.player->Stop();
    EXPECT_FALSE(world.player->IsPlaying());

    // The player is already stopped here, so this shows that an unknown name starts nothing.
    world.player->Play("Open Right");
    EXPECT_FALSE(world.player->IsPlaying());
    EXPECT_TRUE(world.sink.Contains("Leaf: ClipPlayer has no clip 'Open Right'"));
}

TEST(ClipPlayerTest, ALoopingClipPlaysUntilStopped) {
    DoorWorld world;
    // The track has no path, so it moves the player's own object, up by 1 in each round.
    auto spin = std::make_shared<AnimationClip>(
        AnimationClip{.name = "Spin",
                      .length = 1,
                      .loop = true,
                      .tracks = {{.position = {{0, {0, 0, 0}}, {1, {0, 1, 0}}}}}});
    world.player->clips.push_back(spin);
    world.player->Play("Spin");
    world.Run(3.3f);
    EXPECT_TRUE(world.player->IsPlaying());
    // After three full rounds 0.3 s remain, and y rises evenly from 0 to 1 within a second, which
    // gives 0.3.
    EXPECT_NEAR(world.leaf->GetTransform().LocalPosition().y, 0.3f, 1e-3);
}

// A component the picture knows nothing of, as a game component or a collider would be.
class NotDrawn : public Component {};

// Headless, a clip keeps its time exactly but moves only the parts whose placement can matter
// beyond the picture.
TEST(ClipPlayerTest, WhenNothingDrawsOnlyPartsThatDoMoreThanShowAreMoved) {
    RenderWorld world(false);
    WorldObject* door = world.engine.CreateObject("Door");
    auto* player = door->AddComponent<ClipPlayer>();
    WorldObject* panel = world.engine.CreateObject("Panel", door);
    panel->AddComponent<MeshRenderer>();
    WorldObject* handle = world.engine.CreateObject("Handle", door);
    handle->AddComponent<MeshRenderer>();
    world.engine.CreateObject("Latch", handle)->AddComponent<NotDrawn>();
    auto rise = [](const char* path) {
        return TransformTrack{.path = path, .position = {{0, {0, 0, 0}}, {1, {0, 1, 0}}}};
    };
    player->clips.push_back(std::make_shared<AnimationClip>(
        AnimationClip{.name = "Open", .length = 1, .tracks = {rise("Panel"), rise("Handle")}}));

    player->Play("Open");
    world.Run(0.5f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(panel->GetTransform().LocalPosition().y, 0) << "renderers only: nothing sees it";
    EXPECT_NEAR(handle->GetTransform().LocalPosition().y, 0.5f, 1e-3) << "something below it is not drawn";
    world.Run(0.6f);
    EXPECT_FALSE(player->IsPlaying()) << "the clip ends when it would in a window";
    EXPECT_NEAR(handle->GetTransform().LocalPosition().y, 1, 1e-3);
    EXPECT_EQ(world.sink.CountErrors(), 0) << world.sink.ErrorsJoined();
}

} // namespace
} // namespace lantern
