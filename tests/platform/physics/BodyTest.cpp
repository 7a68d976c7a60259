#include "platform/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace lantern {
namespace {

class BodyTest : public PhysicsScene {
protected:
    // Sets the velocity before every step, as a character's movement code does each frame.
    void Drive(Body& body, Vec3 velocity, int steps) {
        for (int i = 0; i < steps; ++i) {
            body.SetVelocity(velocity);
            Step();
        }
    }
};

TEST_F(BodyTest, BodyDrivenIntoAWallStopsAtItAtEverySpeed) {
    // Characters run at up to 12 units/s, twice that with a speed pickup; the wall is thin.
    for (float speed : {3.0f, 12.0f, 24.0f, 48.0f}) {
        SCOPED_TRACE(speed);
        WorldObject* wall = Box("Wall", {5, 0, 0}, {0.2f, 4, 10});
        WorldObject* hero = Character("Hero", {0, 0, 0});
        auto* body = hero->GetComponent<Body>();
        float deepest = 0;
        // 150 steps are 3 s: even at 3 units/s the hero covers the 4.4 units in about 74 steps and
        // then keeps pressing. At 48 it moves 0.96 units per step, almost five times the wall's
        // thickness. Sampling after each step catches a brief penetration that the final position
        // would hide.
        for (int i = 0; i < 150; ++i) {
            Drive(*body, {speed, 0, 0}, 1);
            deepest = std::max(deepest, PositionOf(hero).x);
        }
        // The capsule's radius is 0.5 and the wall's face is at 4.9.
        EXPECT_NEAR(PositionOf(hero).x, 4.4f, 0.02f);
        EXPECT_LT(deepest, 4.6f) << "it never got far into the wall";
        EXPECT_NEAR(body->Velocity().x, 0, 0.5f);
        // Both objects go and one step runs, so that the next speed starts in an empty scene.
        engine.Destroy(wall);
        engine.Destroy(hero);
        Step();
    }
}

TEST_F(BodyTest, BodiesDoNotPassThroughEachOther) {
    WorldObject* runner = Character("Runner", {0, 0, 0});
    WorldObject* blocker = Character("Blocker", {4, 0, 0});
    blocker->GetComponent<Body>()->locks = BodyLocks::All;
    // Unhindered, 60 steps at 24 units/s would carry the runner 28.8 units. Two radii of 0.5 must
    // stay between the centres, so it stops at 4 - 1 = 3.
    Drive(*runner->GetComponent<Body>(), {24, 0, 0}, 60);
    EXPECT_NEAR(PositionOf(runner).x, 3, 0.05f);
    EXPECT_TRUE(NearlyEqual(PositionOf(blocker), {4, 0, 0}));
}

// Forty characters dropped on one spot make 780 touching pairs, more than the contact pool holds;
// the contacts past the pool still push them apart.
TEST_F(BodyTest, APileBeyondTheContactPoolStillPushesApart) {
    std::vector<WorldObject*> pile;
    for (int i = 0; i < 40; ++i) {
        pile.push_back(Character("Piled " + std::to_string(i), {0.02f * static_cast<float>(i), 0, 0}));
    }
    Step(60);
    float least = PositionOf(pile.front()).x;
    float most = least;
    for (const WorldObject* character : pile) {
        ASSERT_TRUE(std::isfinite(PositionOf(character).x));
        least = std::min(least, PositionOf(character).x);
        most = std::max(most, PositionOf(character).x);
    }
    EXPECT_GT(most - least, 4.0f) << "the pile spread from 0.8 units wide";
}

TEST_F(BodyTest, LockedAxesHoldWhenAnotherBodyPushes) {
    // The upright set-up of a character: height and tilt locked, turning about Y free.
    WorldObject* pushed = Character("Pushed", {2, 0, 0});
    auto* body = pushed->GetComponent<Body>();
    body->locks = BodyLocks::PositionY | BodyLocks::PositionZ | BodyLocks::RotationX | BodyLocks::RotationZ;
    // A pusher coming in at an angle, off-centre and from above, so that every axis is loaded.
    WorldObject* pusher = Character("Pusher", {-1, 0.6f, 0.3f});
    Drive(*pusher->GetComponent<Body>(), {10, -2, 1}, 60);

    Vec3 position = PositionOf(pushed);
    EXPECT_GT(position.x, 3) << "the free axis moved";
    // Compared exactly: a locked axis may not drift even by a rounding error, although the
    // pusher's -2 and 1 along Y and Z load it.
    EXPECT_EQ(position.y, 0);
    EXPECT_EQ(position.z, 0);
    Vec3 up = pushed->GetTransform().Up();
    EXPECT_TRUE(NearlyEqual(up, {0, 1, 0}, 1e-4f)) << "no tilt";
    EXPECT_EQ(body->Velocity().y, 0);
    EXPECT_EQ(body->Velocity().z, 0);

    // Locking everything freezes the body in place.
    body->locks = BodyLocks::All;
    Vec3 frozen = PositionOf(pushed);
    Quat frozenRotation = pushed->GetTransform().Rotation();
    Drive(*pusher->GetComponent<Body>(), {10, 0, 0}, 30);
    EXPECT_EQ(PositionOf(pushed), frozen);
    EXPECT_EQ(pushed->GetTransform().Rotation(), frozenRotation);
}

TEST_F(BodyTest, BodyPutToRestStaysPut) {
    physics.SetGravity({0, -9.81f, 0});
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    WorldObject* hero = Character("Hero", {0, 1.0f, 0});
    auto* body = hero->GetComponent<Body>();
    body->locks = BodyLocks::RotationX | BodyLocks::RotationZ;
    Drive(*body, {5, 0, 0}, 10);
    body->PutToRest();
    EXPECT_EQ(body->Velocity(), Vec3::Zero());
    // Three steps let the contact settle before the reference is taken; the 100 that follow, 2 s,
    // would show slow sliding or sinking.
    Step(3);
    Vec3 rest = PositionOf(hero);
    Step(100);
    EXPECT_TRUE(NearlyEqual(PositionOf(hero), rest, 2e-3f));
    EXPECT_NEAR(PositionOf(hero).y, 1.0f, 0.02f) << "standing on the floor";
    EXPECT_NEAR(body->Velocity().Length(), 0, 0.01f);
}

TEST_F(BodyTest, GravityPullsOnlyBodiesThatUseIt) {
    physics.SetGravity({0, -10, 0});
    WorldObject* falling = Character("Falling", {0, 10, 0});
    WorldObject* floating = Character("Floating", {5, 10, 0});
    floating->GetComponent<Body>()->useGravity = false;
    Step(50);
    // One second of free fall: about 5 units down.
    EXPECT_NEAR(PositionOf(falling).y, 5, 0.2f);
    EXPECT_NEAR(falling->GetComponent<Body>()->Velocity().y, -10, 0.01f);
    EXPECT_EQ(PositionOf(floating).y, 10);
}

TEST_F(BodyTest, CodeMovesArePickedUpBeforeTheNextStep) {
    WorldObject* hero = Character("Hero", {0, 0, 0});
    auto* body = hero->GetComponent<Body>();
    body->SetVelocity({5, 0, 0});
    Step(10);
    EXPECT_NEAR(PositionOf(hero).x, 1, 1e-3f);

    // A portal sends it elsewhere: it carries on from there with its velocity.
    hero->GetTransform().SetPosition({20, 3, 0});
    Step();
    EXPECT_TRUE(NearlyEqual(PositionOf(hero), {20.1f, 3, 0}, 1e-3f));

    // A body on a child object moves the child, and its parent's move is a teleport too.
    WorldObject* parent = Place("Parent", {0, 0, 30});
    WorldObject* child = engine.CreateObject("Child", parent);
    child->AddComponent<SphereCollider>();
    auto* childBody = child->AddComponent<Body>();
    childBody->SetVelocity({0, 0, 5});
    Step(10);
    EXPECT_TRUE(NearlyEqual(PositionOf(child), {0, 0, 31}, 1e-3f));
    EXPECT_TRUE(NearlyEqual(PositionOf(parent), {0, 0, 30}));
    parent->GetTransform().SetPosition({0, 0, 40});
    Step();
    // The child keeps the offset of 1 it had moved from its parent: 40 + 1, plus 0.1 for this
    // step.
    EXPECT_TRUE(NearlyEqual(PositionOf(child), {0, 0, 41.1f}, 1e-3f));
}

TEST_F(BodyTest, KinematicBodyFollowsItsObjectAndPushesDynamicBodies) {
    WorldObject* door = Box("Door", {0, 0, 0}, {1, 2, 2});
    auto* doorBody = door->AddComponent<Body>();
    doorBody->isKinematic = true;
    doorBody->SetVelocity({100, 0, 0});
    WorldObject* hero = Character("Hero", {1.6f, 0, 0});
    Step();
    EXPECT_EQ(PositionOf(door), Vec3::Zero()) << "velocity does not move a kinematic body";

    // The door's face starts at 0.5 and the hero's edge at 1.1, so they meet near the sixth move.
    // After 40 moves the face is at 4.5, which puts the hero's centre at about 5.
    for (int i = 1; i <= 40; ++i) {
        door->GetTransform().SetPosition({i * 0.1f, 0, 0});
        Step();
    }
    EXPECT_NEAR(PositionOf(door).x, 4, 1e-4f);
    EXPECT_GT(PositionOf(hero).x, 4.9f) << "pushed ahead of the door";
}

TEST_F(BodyTest, AKinematicBodyReportsTheSpeedOfItsMovesNotItsOldVelocity) {
    WorldObject* lift = Box("Lift", {0, 0, 0}, {1, 1, 1});
    auto* body = lift->AddComponent<Body>();
    body->SetVelocity({5, 0, 0});
    Step(3);
    ASSERT_NEAR(body->Velocity().x, 5, 1e-3f);

    body->isKinematic = true;
    Step();
    EXPECT_NEAR(body->Velocity().Length(), 0, 1e-4f) << "switched and left where it is";

    for (int i = 1; i <= 5; ++i) {
        lift->GetTransform().SetPosition(PositionOf(lift) + Vec3{0, 0.04f, 0});
        Step();
    }
    EXPECT_NEAR(body->Velocity().y, 2, 1e-2f) << "0.04 per fixed step";
    EXPECT_NEAR(body->Velocity().x, 0, 1e-4f);
}

TEST_F(BodyTest, RemovingTheBodyLeavesAFixedCollider) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    WorldObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    auto* body = crate->AddComponent<Body>();
    body->SetVelocity({0, -5, 0});
    Step(5);
    engine.Destroy(body);
    // A zero-length tick lets the engine handle the removal with no simulated time. The crate has
    // fallen 0.5 to about 2.5, well clear of the floor, so the floor can't be what stops it.
    engine.Tick(0);
    float y = PositionOf(crate).y;
    EXPECT_LT(y, 3);
    Step(5);
    EXPECT_EQ(PositionOf(crate).y, y);
    RayHit hit;
    ASSERT_TRUE(physics.Raycast({-5, y, 0}, {1, 0, 0}, 10, LayerMask::All(), hit));
    EXPECT_EQ(hit.object, crate);
}

TEST_F(BodyTest, NothingMovesAtTimeScaleZero) {
    WorldObject* hero = Character("Hero", {0, 0, 0});
    auto* body = hero->GetComponent<Body>();
    physics.SetGravity({0, -10, 0});
    engine.GetTime().SetTimeScale(0);
    // Half a second of unscaled time at 12 units/s would be 6 units, and gravity would pull too,
    // so a leak in either shows.
    for (int i = 0; i < 30; ++i) {
        body->SetVelocity({12, 0, 0});
        engine.Tick(1.0f / 60);
    }
    EXPECT_EQ(PositionOf(hero), Vec3::Zero());
    engine.GetTime().SetTimeScale(1);
    Step();
    EXPECT_GT(PositionOf(hero).x, 0);
}

} // namespace
} // namespace lantern
