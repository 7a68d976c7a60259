#include "platform/physics/PhysicsScene.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace lantern {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class TriggerTest : public PhysicsScene {};

TEST_F(TriggerTest, BodyWalkingThroughAFixedTriggerBeginsAndEndsOnce) {
    WorldObject* coin = TriggerSphere("Coin", {3, 0, 0}, 0.5f);
    WorldObject* hero = Character("Hero", {0, 0, 0});
    Ref<Collider> coinVolume = coin->GetComponent<Collider>();
    Ref<Collider> heroCapsule = hero->GetComponent<Collider>();
    Collider* enteredWith = nullptr;
    Log(*coin).onEnter = [&](TriggerLog&, Collider& other) { enteredWith = &other; };

    auto* body = hero->GetComponent<Body>();
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i) {
        body->SetVelocity({10, 0, 0});
        Step();
        for (const std::string& line : TakeLines()) {
            lines.push_back(line);
        }
    }
    // The coin reports first (it is the trigger volume), each side names the other.
    EXPECT_THAT(lines, ElementsAre("Coin+Hero", "Hero+Coin", "Coin-Hero", "Hero-Coin"));
    EXPECT_EQ(enteredWith, heroCapsule.Get());
    EXPECT_GT(PositionOf(hero).x, 6) << "a trigger volume blocks nothing";
    (void)coinVolume;
}

// A hero standing in a trigger pad, and the ways its overlap can end.
struct EndCase {
    const char* name;
    std::function<void(Engine&, WorldObject& hero)> end;
};

TEST_F(TriggerTest, OverlapEndsOnceHoweverItEnds) {
    const EndCase cases[] = {
        {"teleported away",
         [](Engine&, WorldObject& hero) {
             hero.GetTransform().SetPosition({50, 0, 0});
         }},
        {"object deactivated", [](Engine&, WorldObject& hero) { hero.SetActive(false); }},
        {"collider disabled",
         [](Engine&, WorldObject& hero) { hero.GetComponent<Collider>()->SetEnabled(false); }},
        {"collider removed",
         [](Engine& engine, WorldObject& hero) { engine.Destroy(hero.GetComponent<Collider>()); }},
        {"object removed", [](Engine& engine, WorldObject& hero) { engine.Destroy(&hero); }},
    };
    for (const EndCase& each : cases) {
        SCOPED_TRACE(each.name);
        WorldObject* pad = TriggerSphere("Pad", {0, 0, 0}, 2);
        WorldObject* hero = Character("Hero", {0.5f, 0, 0});
        Ref<WorldObject> heroRef = hero;
        Step();
        ASSERT_THAT(TakeLines(), ElementsAre("Pad+Hero", "Hero+Pad"));

        each.end(engine, *hero);
        Step(3);
        std::vector<std::string> lines = TakeLines();
        EXPECT_THAT(lines, testing::Contains("Pad-Hero"));
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Pad-Hero"), 1) << testing::PrintToString(lines);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Pad+Hero"), 0);

        engine.Destroy(pad);
        engine.Destroy(heroRef.Get());
        Step();
        TakeLines();
    }
}

TEST_F(TriggerTest, ReenablingBeginsANewOverlap) {
    TriggerSphere("Pad", {0, 0, 0}, 2);
    WorldObject* hero = Character("Hero", {0.5f, 0, 0});
    Step();
    TakeLines();

    hero->SetActive(false);
    hero->SetActive(true);
    Step();
    EXPECT_THAT(TakeLines(), IsEmpty()) << "off and on again before the step changes nothing";

    hero->SetActive(false);
    Step();
    EXPECT_THAT(TakeLines(), ElementsAre("Pad-Hero")) << "the inactive hero's components hear nothing";
    hero->SetActive(true);
    Step();
    EXPECT_THAT(TakeLines(), ElementsAre("Pad+Hero", "Hero+Pad"));
}

TEST_F(TriggerTest, HandlersMayRemoveDeactivateOrMoveTheObjectsTheyAreToldAbout) {
    // A pickup that removes itself, a pad that sends the hero away, a mine that switches its
    // own object off: all three reached in the same step, stacked along the hero so that they
    // do not touch each other.
    WorldObject* pickup = TriggerSphere("Pickup", {0, 0.8f, 0}, 0.3f);
    Log(*pickup).onEnter = [&](TriggerLog& self, Collider&) { engine.Destroy(&self.Object()); };
    WorldObject* portal = TriggerSphere("Portal", {0, 0, 0}, 0.3f);
    Log(*portal).onEnter = [](TriggerLog&, Collider& other) { other.GetTransform().SetPosition({40, 0, 0}); };
    WorldObject* mine = TriggerSphere("Mine", {0, -0.8f, 0}, 0.3f);
    Log(*mine).onEnter = [](TriggerLog& self, Collider&) { self.Object().SetActive(false); };
    WorldObject* hero = Character("Hero", {0, 0, 0});
    Ref<WorldObject> pickupRef = pickup;

    Step();
    // The pickup's end comes with its removal at the end of this frame, to the hero only.
    EXPECT_THAT(TakeLines(), UnorderedElementsAre("Pickup+Hero", "Hero+Pickup", "Portal+Hero", "Hero+Portal",
                                                  "Mine+Hero", "Hero+Mine", "Hero-Pickup"));
    EXPECT_FALSE(pickupRef.IsValid());
    EXPECT_TRUE(NearlyEqual(PositionOf(hero), {40, 0, 0}));

    Step();
    // The hero left the portal by teleport and the mine by its deactivation.
    EXPECT_THAT(TakeLines(), UnorderedElementsAre("Portal-Hero", "Hero-Portal", "Hero-Mine"));
    Step(3);
    EXPECT_THAT(TakeLines(), IsEmpty());
}

TEST_F(TriggerTest, RemovalReportsTheEndToTheOtherSideWhileTheColliderStillExists) {
    TriggerSphere("Pad", {0, 0, 0}, 2);
    WorldObject* hero = Character("Hero", {0.5f, 0, 0});
    Step();
    TakeLines();

    std::string leaving;
    Log(*engine.FindByName("Pad")).onExit = [&](TriggerLog&, Collider& other) {
        leaving = other.Object().Name();
    };
    engine.Destroy(hero);
    engine.Tick(0);
    EXPECT_THAT(TakeLines(), ElementsAre("Pad-Hero")) << "at the removal, not a step later";
    EXPECT_EQ(leaving, "Hero");
}

TEST_F(TriggerTest, SwitchingOffACollectedVolumeStopsTheRestOfItsReportsInThatStep) {
    // The hero carries a trigger of its own besides its capsule, so the coin is entered twice
    // in one step; the coin switches its volume off at the first and must not be taken twice.
    WorldObject* coin = TriggerSphere("Coin", {0, 0, 0}, 0.5f);
    int taken = 0;
    Log(*coin).onEnter = [&](TriggerLog& self, Collider&) {
        ++taken;
        self.Object().GetComponent<Collider>()->SetEnabled(false);
    };
    WorldObject* hero = Character("Hero", {0, 0, 0});
    auto* reach = hero->AddComponent<SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 1;

    Step();
    EXPECT_EQ(taken, 1);
    Step(3);
    std::vector<std::string> lines = TakeLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Coin-Hero"), 1)
        << "only the reported overlap ends: " << testing::PrintToString(lines);
}

TEST_F(TriggerTest, TriggerVolumesWithoutBodiesReportEachOther) {
    // Two characters moved by code, each carrying only a trigger volume.
    WorldObject* caught = TriggerSphere("Caught", {0, 0, 0}, 0.5f);
    WorldObject* rescuer = TriggerSphere("Rescuer", {5, 0, 0}, 0.5f);
    Step();
    EXPECT_THAT(TakeLines(), IsEmpty());

    rescuer->GetTransform().SetPosition({0.8f, 0, 0});
    Step();
    EXPECT_THAT(TakeLines(), ElementsAre("Caught+Rescuer", "Rescuer+Caught"));
    rescuer->GetTransform().SetPosition({1.2f, 0, 0});
    Step();
    EXPECT_THAT(TakeLines(), ElementsAre("Caught-Rescuer", "Rescuer-Caught"));
    (void)caught;
}

TEST_F(TriggerTest, OverlapsOfCollidersThatStayStillLastUntilOneOfThemMoves) {
    WorldObject* pad = TriggerSphere("Pad", {0, 0, 0}, 0.5f);
    WorldObject* wall = Box("Wall", {0.6f, 0, 0}, {0.5f, 2, 2});
    WorldObject* other = TriggerSphere("Other", {0, 0.8f, 0}, 0.5f);
    Log(*wall);
    Step();
    EXPECT_THAT(TakeLines(), UnorderedElementsAre("Pad+Wall", "Wall+Pad", "Pad+Other", "Other+Pad",
                                                  "Other+Wall", "Wall+Other"));
    Step(100);
    EXPECT_THAT(TakeLines(), IsEmpty()) << "nothing moved, so nothing began or ended";
    for (int i = 1; i <= 20; ++i) {
        pad->GetTransform().SetRotation(Quat::Euler({0, 18.0f * i, 0}));
        Step();
    }
    EXPECT_THAT(TakeLines(), IsEmpty()) << "a sphere spinning in place fills the same space";

    // Code moves the fixed wall: its overlaps with the still volumes end, then begin again.
    wall->GetTransform().SetPosition({3, 0, 0});
    Step();
    EXPECT_THAT(TakeLines(), UnorderedElementsAre("Pad-Wall", "Wall-Pad", "Other-Wall", "Wall-Other"));
    wall->GetTransform().SetPosition({0.6f, 0, 0});
    Step(30);
    EXPECT_THAT(TakeLines(), UnorderedElementsAre("Pad+Wall", "Wall+Pad", "Other+Wall", "Wall+Other"));

    // Placements synced for a query before the step still count as a move at that step.
    wall->GetTransform().SetPosition({3, 0, 0});
    physics.SyncPlacements();
    Step();
    EXPECT_THAT(TakeLines(), UnorderedElementsAre("Pad-Wall", "Wall-Pad", "Other-Wall", "Wall-Other"));
    wall->GetTransform().SetPosition({0.6f, 0, 0});
    Step();
    TakeLines();

    // Moving one still volume out of the other ends that overlap only.
    other->GetTransform().SetPosition({0, 3, 0});
    Step();
    EXPECT_THAT(TakeLines(), UnorderedElementsAre("Pad-Other", "Other-Pad", "Other-Wall", "Wall-Other"));

    // A still volume grown by code and refreshed reaches the others again at the next step.
    auto* grown = other->GetComponent<SphereCollider>();
    grown->radius = 3;
    grown->Refresh();
    Step();
    EXPECT_THAT(TakeLines(), UnorderedElementsAre("Pad+Other", "Other+Pad", "Other+Wall", "Wall+Other"));
}

TEST_F(TriggerTest, LayerMatrixDecidesWhichPairsReportAndALayerChangeCountsAtTheNextStep) {
    constexpr int HIDER = 6;
    constexpr int SEEKER = 7;
    constexpr int GHOST = 9;
    physics.SetLayersCollide(GHOST, HIDER, false);
    EXPECT_FALSE(physics.LayersCollide(HIDER, GHOST)) << "the matrix is symmetric";
    EXPECT_FALSE(physics.CollisionMask(GHOST).Contains(HIDER));
    EXPECT_TRUE(physics.CollisionMask(GHOST).Contains(SEEKER));

    TriggerSphere("Pad", {0, 0, 0}, 2, HIDER);
    WorldObject* hero = Character("Hero", {0.5f, 0, 0}, GHOST);
    Step();
    EXPECT_THAT(TakeLines(), IsEmpty());

    hero->SetLayer(SEEKER);
    Step();
    EXPECT_THAT(TakeLines(), ElementsAre("Pad+Hero", "Hero+Pad"));
    hero->SetLayer(GHOST);
    Step();
    EXPECT_THAT(TakeLines(), ElementsAre("Pad-Hero", "Hero-Pad"));

    physics.SetLayersCollide(GHOST, HIDER, true);
    Step();
    EXPECT_THAT(TakeLines(), ElementsAre("Pad+Hero", "Hero+Pad"));
}

TEST_F(TriggerTest, AnObjectDoesNotTriggerItself) {
    WorldObject* hero = Character("Hero", {0, 0, 0});
    auto* reach = hero->AddComponent<SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 2;
    Step(2);
    EXPECT_THAT(TakeLines(), IsEmpty());

    // A second character walking into the hero's reach is reported on both.
    Character("Friend", {1.5f, 0, 0});
    Step();
    EXPECT_THAT(TakeLines(), ElementsAre("Hero+Friend", "Friend+Hero"));
}

TEST_F(TriggerTest, AChildTriggerOfABodyIsPartOfItAndLeavesWithIt) {
    // The hero's touch zone sits on a child object.
    WorldObject* hero = Character("Hero", {0, 0, 0});
    WorldObject* zone = engine.CreateObject("Zone", hero);
    auto* reach = zone->AddComponent<SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 2;
    Log(*zone);
    Step(2);
    EXPECT_THAT(TakeLines(), IsEmpty()) << "the zone never meets its own body";

    WorldObject* friendObject = Character("Friend", {1.5f, 0, 0});
    Step();
    // The zone's report reaches the hero's root too, after the zone itself.
    EXPECT_THAT(TakeLines(), ElementsAre("Zone+Friend", "Hero+Friend", "Friend+Zone"));

    friendObject->GetTransform().SetPosition({20, 0, 0});
    Step();
    EXPECT_THAT(TakeLines(), ElementsAre("Zone-Friend", "Hero-Friend", "Friend-Zone"));

    // Removing the hero's tree tells the friend, and nothing of the dying tree hears anything.
    friendObject->GetTransform().SetPosition({1.5f, 0, 0});
    Step();
    TakeLines();
    engine.Destroy(hero);
    engine.Tick(0);
    EXPECT_THAT(TakeLines(), ElementsAre("Friend-Zone"));
}

TEST_F(TriggerTest, ABodyHearsOncePerOverlapOfEachOfItsColliders) {
    // The friend's capsule and its hands both overlap the pad: two overlaps, so the friend's
    // root hears of the pad twice, once through each of its colliders, and never more.
    WorldObject* pad = TriggerSphere("Pad", {0, 0, 0}, 1);
    WorldObject* friendObject = Character("Friend", {10, 0, 0});
    WorldObject* hands = engine.CreateObject("Hands", friendObject);
    auto* reach = hands->AddComponent<SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 0.5f;
    Log(*hands);
    Step();
    EXPECT_THAT(TakeLines(), IsEmpty());

    friendObject->GetTransform().SetPosition({0, 0, 0});
    Step();
    EXPECT_THAT(TakeLines(),
                UnorderedElementsAre("Pad+Friend", "Friend+Pad", "Pad+Hands", "Hands+Pad", "Friend+Pad"));
    (void)pad;
}

TEST_F(TriggerTest, ARemovedTreeTellsNothingToItsOwnParts) {
    // A fixed prop: a trigger pad with a solid frame on a child object, touching each other.
    WorldObject* pad = TriggerSphere("Pad", {0, 0, 0}, 1);
    WorldObject* frame = engine.CreateObject("Frame", pad);
    frame->AddComponent<BoxCollider>();
    Log(*frame);
    Step();
    EXPECT_THAT(TakeLines(), ElementsAre("Pad+Frame", "Frame+Pad")) << "fixed colliders meet a trigger too";

    engine.Destroy(pad);
    engine.Tick(0);
    EXPECT_THAT(TakeLines(), IsEmpty());
}

TEST_F(TriggerTest, NoReportsAtTimeScaleZero) {
    WorldObject* hero = Character("Hero", {5, 0, 0});
    TriggerSphere("Pad", {0, 0, 0}, 1);
    Step();
    engine.GetTime().SetTimeScale(0);
    hero->GetTransform().SetPosition({0, 0, 0});
    for (int i = 0; i < 10; ++i) {
        engine.Tick(1.0f / 60);
    }
    EXPECT_THAT(TakeLines(), IsEmpty());
    engine.GetTime().SetTimeScale(1);
    Step();
    EXPECT_THAT(TakeLines(), ElementsAre("Pad+Hero", "Hero+Pad"));
}

} // namespace
} // namespace lantern
