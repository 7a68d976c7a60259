#include "level/Portal.h"

#include "LevelWorld.h"

#include "physics/Body.h"

namespace lantern {
namespace {

class PortalTest : public LevelWorld {
protected:
    Portal* a = nullptr;
    Portal* b = nullptr;

    // Two pads leading to each other, B a metre higher than A.
    void Pair() {
        a = Live(Pad("A", {0, 0, 0}))->GetComponent<Portal>();
        b = Live(Pad("B", {20, 1, 5}))->GetComponent<Portal>();
        a->destination = b;
        b->destination = a;
    }

    std::unique_ptr<WorldObject> Pad(const std::string& name, Vec3 position) {
        std::unique_ptr<WorldObject> pad = Prop(name, position, 1);
        pad->AddComponent<Portal>();
        return pad;
    }

    static bool Sounds(Portal* portal) { return portal->GetComponent<AudioSource>()->IsPlaying(); }
};

TEST_F(PortalTest, ACharacterArrivesAtItsOwnHeightStaysAndGoesBackOnlyAfterSteppingOff) {
    Pair();
    WorldObject* hider = Character("Hider", {0.3f, 0.2f, 0}, HIDER);
    Step();
    EXPECT_TRUE(NearlyEqual(PositionOf(hider), {20, 0.2f, 5})) << "the destination's X and Z, its own height";
    EXPECT_FALSE(Sounds(a)) << "only the player's entry sounds";

    Step(10);
    EXPECT_TRUE(NearlyEqual(PositionOf(hider), {20, 0.2f, 5})) << "no bounce back";
    EXPECT_TRUE(b->HasArrived(*hider));

    MoveTo(hider, {25, 0.2f, 5});
    Step();
    EXPECT_FALSE(b->HasArrived(*hider)) << "stepping off forgets the arrival";
    MoveTo(hider, {20.3f, 0.2f, 5});
    Step();
    EXPECT_TRUE(NearlyEqual(PositionOf(hider), {0, 0.2f, 0}));
}

TEST_F(PortalTest, ThePlayersEntrySoundsAndObjectsWithoutARoleStay) {
    Pair();
    WorldObject* player = Player({0, 0, 0.3f}, SEEKER);
    WorldObject* crate = NotACharacter("Crate", {20, 0, 5.3f}, 0);
    Step();
    EXPECT_TRUE(Sounds(a));
    EXPECT_FALSE(Sounds(b)) << "the arrival pad stays silent";
    EXPECT_TRUE(NearlyEqual(PositionOf(player), {20, 0, 5}));
    EXPECT_TRUE(NearlyEqual(PositionOf(crate), {20, 0, 5.3f}));
}

TEST_F(PortalTest, ARunningCharacterOnABodyArrivesAndRunsOnFromTheDestination) {
    Pair();
    std::unique_ptr<WorldObject> runner = Figure("Runner", {-3, 0, 0}, HIDER, "Untagged");
    runner->AddComponent<CountingCharacter>();
    runner->AddComponent<Body>()->locks = BodyLocks::PositionY | BodyLocks::Rotation;
    Body& body = *Live(std::move(runner))->GetComponent<Body>();
    WorldObject& object = body.Object();
    steps.Until(
        [&] {
            body.SetVelocity({5, 0, 0});
            return PositionOf(&object).x > 10;
        },
        2);
    EXPECT_NEAR(PositionOf(&object).z, 5, 0.01f) << "sent on to B, not pulled back by its own body";
    EXPECT_NEAR(PositionOf(&object).y, 0, 0.01f);
    for (int frame = 0; frame < 25; ++frame) {
        body.SetVelocity({5, 0, 0});
        Step();
    }
    EXPECT_GT(PositionOf(&object).x, 22) << "it ran on from B without bouncing back to A";
    EXPECT_NEAR(PositionOf(&object).z, 5, 0.01f);
}

TEST_F(PortalTest, APortalWithoutADestinationSendsNobodyAnywhere) {
    Portal* lone = Live(Pad("Lone", {}))->GetComponent<Portal>();
    WorldObject* hider = Character("Hider", {0.3f, 0, 0}, HIDER);
    Step(2);
    EXPECT_TRUE(NearlyEqual(PositionOf(hider), {0.3f, 0, 0}));
    (void)lone;
}

} // namespace
} // namespace lantern
