#include "vcam/CameraRig.h"
#include "support/CapturingLogSink.h"

#include "core/Engine.h"
#include "core/FrameRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace lantern {
namespace {

struct CameraWorld {
    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    CameraRig* rig = InstallVcam(engine);
    Camera* camera = engine.CreateObject("Main Camera")->AddComponent<Camera>();

    VirtualCamera* Shot(const char* name, int priority, Vec3 position) {
        WorldObject* object = engine.CreateObject(name);
        object->GetTransform().SetPosition(position);
        auto* shot = object->AddComponent<VirtualCamera>();
        shot->SetPriority(priority);
        return shot;
    }
    void Run(int frames, float seconds = 0.1f) { FrameRunner(engine, seconds).Frames(frames); }
    Vec3 CameraPosition() const { return camera->GetTransform().Position(); }
};

TEST(CameraRigTest, HighestPriorityIsLiveAndTheFirstShotIsACut) {
    CameraWorld world;
    world.Shot("Menu", 10, {0, 5, 0});
    VirtualCamera* chase = world.Shot("Chase", 12, {3, 2, 1});
    world.Shot("Win", 11, {9, 9, 9});
    std::vector<std::pair<Ref<VirtualCamera>, Ref<VirtualCamera>>> changes;
    Subscription noting =
        world.rig->OnLiveChanged.Subscribe([&](Ref<VirtualCamera> from, Ref<VirtualCamera> to) {
            changes.push_back({from, to});
        });
    world.Run(1);

    EXPECT_EQ(world.rig->LiveCamera().Get(), chase);
    EXPECT_EQ(world.CameraPosition(), (Vec3{3, 2, 1}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].first.IsValid());
    EXPECT_EQ(changes[0].second.Get(), chase);
    world.Run(3);
    EXPECT_EQ(changes.size(), 1u);
}

// Headless, nobody sees through the camera: the live shot is still picked and told, while no
// camera moves.
TEST(CameraRigTest, WhereNothingDrawsTheLiveShotIsPickedButNoCameraMoves) {
    CameraWorld world;
    world.engine.SetDrawn(false);
    VirtualCamera* chase = world.Shot("Chase", 12, {3, 2, 1});
    WorldObject* target = world.engine.CreateObject("Target");
    chase->follow = target;
    chase->followOffset = {0, 4, 0};
    int changes = 0;
    Subscription noting =
        world.rig->OnLiveChanged.Subscribe([&](Ref<VirtualCamera>, Ref<VirtualCamera>) { ++changes; });
    world.Run(2);
    EXPECT_EQ(world.rig->LiveCamera().Get(), chase);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(world.CameraPosition(), Vec3::Zero());
    EXPECT_EQ(chase->GetTransform().Position(), (Vec3{3, 2, 1}));
}

TEST(CameraRigTest, RaisingAPrioritySwitchesAndTiesGoToTheNewest) {
    CameraWorld world;
    VirtualCamera* menu = world.Shot("Menu", 10, {0, 0, 0});
    VirtualCamera* seek = world.Shot("Seek", 10, {1, 0, 0});
    world.Run(1);
    // Equal priorities: the one given its priority last.
    EXPECT_EQ(world.rig->LiveCamera().Get(), seek);

    menu->SetPriority(11);
    world.Run(1);
    EXPECT_EQ(world.rig->LiveCamera().Get(), menu);

    seek->SetPriority(11);
    world.Run(1);
    EXPECT_EQ(world.rig->LiveCamera().Get(), seek);

    // Enabling again also counts as newest.
    menu->SetEnabled(false);
    // No tick runs between disabling and enabling, yet the pair still puts Menu ahead of Seek at
    // the same priority of 11.
    menu->SetEnabled(true);
    world.Run(1);
    EXPECT_EQ(world.rig->LiveCamera().Get(), menu);
}

TEST(CameraRigTest, LosingTheLiveCameraFallsBackToTheNextHighest) {
    enum class Loss { Disable, Deactivate, Remove };
    for (Loss loss : {Loss::Disable, Loss::Deactivate, Loss::Remove}) {
        SCOPED_TRACE(static_cast<int>(loss));
        CameraWorld world;
        VirtualCamera* fallback = world.Shot("Menu", 5, {0, 0, 0});
        VirtualCamera* chase = world.Shot("Chase", 20, {1, 0, 0});
        world.Run(1);
        // Without this check, a Chase that never went live would let the fallback check pass for
        // the wrong reason.
        ASSERT_EQ(world.rig->LiveCamera().Get(), chase);
        switch (loss) {
        case Loss::Disable:
            chase->SetEnabled(false);
            break;
        case Loss::Deactivate:
            chase->Object().SetActive(false);
            break;
        case Loss::Remove:
            // Destruction gets a tick of its own before the shared one below. From here on `chase`
            // must not be used, and only `fallback` is read.
            world.engine.Destroy(&chase->Object());
            world.Run(1);
            break;
        }
        world.Run(1);
        EXPECT_EQ(world.rig->LiveCamera().Get(), fallback);
    }
}

TEST(CameraRigTest, SwitchBlendsOnUnscaledTimeAndArrivesExactlyOnTheNewShot) {
    CameraWorld world;
    world.Shot("Menu", 10, {0, 0, 0});
    VirtualCamera* chase = world.Shot("Chase", 5, {10, 0, 0});
    chase->GetTransform().SetRotation(Quat::AngleAxis(90, Vec3::Up()));
    chase->fieldOfView = 40;
    world.Run(1);
    // The blend runs on unscaled time: pausing the game does not hold the camera back.
    world.engine.GetTime().SetTimeScale(0);

    // Menu is already live, so there is a view to blend from. The tick that notices the switch
    // only starts the blend, which is why the camera still stands at zero after it. The next five
    // ticks of 0.1 s carry it through: `early` is read at 0.1 s, `middle` at 0.3 s, and the end at
    // 0.5 s.
    chase->SetPriority(20);
    world.Run(1);
    EXPECT_EQ(world.CameraPosition(), Vec3::Zero());
    EXPECT_TRUE(world.rig->IsBlending());

    world.Run(1);
    float early = world.CameraPosition().x;
    world.Run(2);
    float middle = world.CameraPosition().x;
    EXPECT_GT(early, 0);
    // It starts slowly: a linear blend would already be at 2.
    EXPECT_LT(early, 1.5f);
    EXPECT_GT(middle, early);
    EXPECT_LT(middle, 10);
    float angle = AngleBetween(world.camera->GetTransform().Rotation(), Quat::Identity());
    EXPECT_GT(angle, 1);
    EXPECT_LT(angle, 89);
    EXPECT_GT(world.camera->fieldOfView, 40);
    EXPECT_LT(world.camera->fieldOfView, 60);

    world.Run(2);
    EXPECT_FALSE(world.rig->IsBlending());
    EXPECT_TRUE(NearlyEqual(world.CameraPosition(), Vec3{10, 0, 0}));
    EXPECT_LT(AngleBetween(world.camera->GetTransform().Rotation(), Quat::AngleAxis(90, Vec3::Up())), 0.01f);
    EXPECT_EQ(world.camera->fieldOfView, 40);
}

TEST(CameraRigTest, FollowingShotKeepsItsOffsetAndAimsAtItsTarget) {
    CameraWorld world;
    WorldObject* player = world.engine.CreateObject("Player");
    VirtualCamera* chase = world.Shot("Chase", 10, {0, 0, 0});
    chase->follow = player;
    chase->lookAt = player;
    chase->followOffset = {0, 4, -6};
    world.Run(1);

    player->GetTransform().SetPosition({5, 0, 5});
    world.Run(1);
    // With no damping set, one tick lands on target plus offset: (5, 0, 5) + (0, 4, -6) = (5, 4,
    // -1).
    EXPECT_TRUE(NearlyEqual(world.CameraPosition(), Vec3{5, 4, -1}));
    Vec3 toPlayer = (Vec3{5, 0, 5} - world.CameraPosition()).Normalized();
    // Both are unit vectors, so a dot product of 1 means that they point the same way.
    EXPECT_NEAR(Dot(world.camera->GetTransform().Forward(), toPlayer), 1.0f, 1e-4f);

    // With damping the camera closes the gap over time instead of at once.
    chase->followDamping = 0.5f;
    player->GetTransform().SetPosition({15, 0, 5});
    world.Run(1, 0.5f);
    // The gap shrinks by exp(-seconds / followDamping). One tick of 0.5 s with damping 0.5 covers
    // 1 - exp(-1), about 0.632 of the 10 units, so x is about 11.32. Thirty more such ticks leave
    // no measurable gap.
    EXPECT_NEAR(world.CameraPosition().x, 5 + 10 * (1 - std::exp(-1.0f)), 1e-3f);
    world.Run(30, 0.5f);
    EXPECT_NEAR(world.CameraPosition().x, 15, 1e-3f);
}

TEST(CameraRigTest, CopiedShotKeepsItsPriorityAndFollowsTheCopysOwnTarget) {
    CameraWorld world;
    WorldObject* rig = world.engine.CreateObject("Rig");
    WorldObject* anchor = world.engine.CreateObject("Anchor", rig);
    auto* shot = world.engine.CreateObject("Shot", rig)->AddComponent<VirtualCamera>();
    shot->SetPriority(42);
    shot->follow = anchor;

    WorldObject* copy = world.engine.Spawn(*rig);
    auto* copiedShot = copy->FindComponentInTree<VirtualCamera>();
    ASSERT_NE(copiedShot, nullptr);
    EXPECT_EQ(copiedShot->Priority(), 42);
    // Anchor lies inside the copied tree, so the copy's reference must point at the new Anchor;
    // keeping the old one would tie the copy to the original rig.
    EXPECT_EQ(copiedShot->follow.Get(), copy->FindChild("Anchor"));
}

TEST(CameraRigTest, DrivesTheCameraItIsGivenRatherThanTheFirstOne) {
    CameraWorld world;
    Camera* second = world.engine.CreateObject("Second Camera")->AddComponent<Camera>();
    world.rig->SetCamera(second);
    world.Shot("Menu", 10, {7, 0, 0});
    world.Run(1);
    EXPECT_EQ(second->GetTransform().Position(), (Vec3{7, 0, 0}));
    // The first camera must stay where it was created, showing that the rig moves only the one it
    // was given.
    EXPECT_EQ(world.CameraPosition(), Vec3::Zero());
}

TEST(CameraRigTest, TheViewCameraIsTheFirstEnabledOneAndFollowsEnabling) {
    CameraWorld world;
    Camera* second = world.engine.CreateObject("Second Camera")->AddComponent<Camera>();
    EXPECT_EQ(world.rig->ViewCamera(), world.camera);
    world.camera->Object().SetActive(false);
    EXPECT_EQ(world.rig->ViewCamera(), second);
    world.engine.Destroy(&second->Object());
    world.Run(1);
    EXPECT_EQ(world.rig->ViewCamera(), nullptr);
    world.camera->Object().SetActive(true);
    EXPECT_EQ(world.rig->ViewCamera(), world.camera);

    VirtualCamera* shot = world.Shot("Menu", 10, {0, 5, 0});
    shot->SetEnabled(false);
    world.Run(1);
    EXPECT_FALSE(world.rig->LiveCamera().IsValid()) << "a disabled shot is never live";
    shot->SetEnabled(true);
    world.Run(1);
    EXPECT_EQ(world.rig->LiveCamera().Get(), shot);
    EXPECT_EQ(world.sink.CountErrors(), 0) << world.sink.ErrorsJoined();
}

} // namespace
} // namespace lantern
