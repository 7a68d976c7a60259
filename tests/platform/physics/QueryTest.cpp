#include "platform/physics/PhysicsScene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace lantern {
namespace {

using ::testing::ElementsAre;

// Layers for the boxes. WALL is 0, the layer the builders use by default.
constexpr int WALL = 0;
constexpr int HIDER = 6;
constexpr int SEEKER = 7;

// Keeps the order of the hits, so that ElementsAre checks order as well as content.
std::vector<std::string> NamesOf(const std::vector<RayHit>& hits) {
    std::vector<std::string> names;
    for (const RayHit& hit : hits) {
        names.push_back(hit.object->Name());
    }
    return names;
}

class QueryTest : public PhysicsScene {};

TEST_F(QueryTest, RayStopsAtTheFirstColliderItMeets) {
    WorldObject* wall = Box("Wall", {5, 0, 0}, {1, 4, 4});
    // On another layer but within the mask, so the wall must win by distance alone.
    Box("Behind", {8, 0, 0}, {1, 4, 4}, HIDER);
    Step();

    RayHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 20, LayerMask::All(), hit));
    EXPECT_EQ(hit.object, wall);
    EXPECT_EQ(hit.collider, wall->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_TRUE(NearlyEqual(hit.point, {4.5f, 0, 0}, 1e-3f));
    EXPECT_TRUE(NearlyEqual(hit.normal, {-1, 0, 0}, 1e-3f));

    // The direction need not be a unit vector.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {3, 0, 0}, 20, LayerMask::All(), hit));
    // A distance measured in lengths of the direction vector would come out as 1.5 here.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

// A hider at x 5, a wall (layer 0) at x 10, a seeker at x 15, all 1 wide.
struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float length;
    LayerMask mask;
    const char* expected; // nullptr: no hit
};

TEST_F(QueryTest, RayHonoursMaskLengthAndStartInsideACollider) {
    Box("Hider", {5, 0, 0}, {1, 1, 1}, HIDER);
    Box("Wall", {10, 0, 0}, {1, 1, 1}, WALL);
    Box("Seeker", {15, 0, 0}, {1, 1, 1}, SEEKER);
    Step();

    // The hider's near face is at 4.5, so 4.4 falls short and 4.6 reaches it. A ray that starts
    // inside the hider ignores it and goes on to the wall. A zero direction can't be normalised
    // and counts as a miss.
    const RayCase cases[] = {
        {"all layers", {0, 0, 0}, {1, 0, 0}, 30, LayerMask::All(), "Hider"},
        {"mask skips the hider layer", {0, 0, 0}, {1, 0, 0}, 30, LayerMask::Of({WALL, SEEKER}), "Wall"},
        {"mask of the seeker only", {0, 0, 0}, {1, 0, 0}, 30, LayerMask::Of({SEEKER}), "Seeker"},
        {"empty mask", {0, 0, 0}, {1, 0, 0}, 30, LayerMask{}, nullptr},
        {"ends short of the hider", {0, 0, 0}, {1, 0, 0}, 4.4f, LayerMask::All(), nullptr},
        {"just reaches the hider", {0, 0, 0}, {1, 0, 0}, 4.6f, LayerMask::All(), "Hider"},
        {"starts inside the hider", {5, 0, 0}, {1, 0, 0}, 30, LayerMask::All(), "Wall"},
        {"points away", {0, 0, 0}, {-1, 0, 0}, 30, LayerMask::All(), nullptr},
        {"zero length", {0, 0, 0}, {1, 0, 0}, 0, LayerMask::All(), nullptr},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 30, LayerMask::All(), nullptr},
    };
    for (const RayCase& each : cases) {
        SCOPED_TRACE(each.name);
        RayHit hit;
        bool found = physics.Raycast(each.origin, each.direction, each.length, each.mask, hit);
        if (each.expected == nullptr) {
            EXPECT_FALSE(found);
        } else {
            ASSERT_TRUE(found);
            EXPECT_EQ(hit.object->Name(), each.expected);
        }
    }
}

TEST_F(QueryTest, TriggerVolumesAreHitAsTheWorldSettingSays) {
    TriggerSphere("Pickup", {3, 0, 0}, 0.5f);
    Box("Wall", {6, 0, 0}, {1, 1, 1});
    Step();
    RayHit hit;

    ASSERT_TRUE(physics.QueriesHitTriggers()) << "the default setting";
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 20, LayerMask::All(), hit));
    EXPECT_EQ(hit.object->Name(), "Pickup");
    // The last argument overrides the world setting; further down, with the setting off, Hit
    // overrides it the other way.
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 20, LayerMask::All(), hit, TriggerQuery::Ignore));
    EXPECT_EQ(hit.object->Name(), "Wall");

    physics.SetQueriesHitTriggers(false);
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 20, LayerMask::All(), hit));
    EXPECT_EQ(hit.object->Name(), "Wall");
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 20, LayerMask::All(), hit, TriggerQuery::Hit));
    EXPECT_EQ(hit.object->Name(), "Pickup");

    std::vector<RayHit> hits;
    // The sphere's path runs right through the pickup. Without the last argument a sweep follows
    // the world setting, as a ray does.
    physics.SweepSphere({0, 0, 0}, 0.25f, {1, 0, 0}, 20, LayerMask::All(), hits);
    EXPECT_THAT(NamesOf(hits), ElementsAre("Wall"));
}

TEST_F(QueryTest, SphereSweepReturnsOverlapsFirstThenHitsInOrderOfDistance) {
    // Along +Y from the origin with radius 1: "Inside" overlaps the start, "Touching" is met
    // at once, "Near" and "Far" further up, "Aside" is missed, "Masked" is on a layer left out.
    Box("Far", {0, 8, 0}, {1, 1, 1}, HIDER);
    Box("Inside", {0.5f, 0, 0}, {1, 1, 1}, HIDER);
    Box("Near", {0.5f, 4, 0}, {1, 1, 1}, HIDER);
    Box("Aside", {5, 4, 0}, {1, 1, 1}, HIDER);
    Box("Masked", {0, 6, 0}, {1, 1, 1}, SEEKER);
    Step();

    std::vector<RayHit> hits;
    int count = physics.SweepSphere({0, 0, 0}, 1, {0, 1, 0}, 10, LayerMask::Of({HIDER}), hits);
    ASSERT_EQ(count, 3);
    // Far was created first, so only sorting by distance puts it last.
    EXPECT_THAT(NamesOf(hits), ElementsAre("Inside", "Near", "Far"));
    // For an overlap at the start, the hit has distance 0, the sweep's origin as its point and the
    // reverse of the sweep's direction as its normal.
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_TRUE(NearlyEqual(hits[0].point, {0, 0, 0}));
    EXPECT_TRUE(NearlyEqual(hits[0].normal, {0, -1, 0}));
    // The sphere's top starts at y 1: Near's underside at 3.5 is 2.5 away and Far's at 7.5 is 6.5
    // away.
    EXPECT_NEAR(hits[1].distance, 2.5f, 0.05f);
    EXPECT_NEAR(hits[2].distance, 6.5f, 0.05f);
    EXPECT_NEAR(hits[2].point.y, 7.5f, 0.05f);
    EXPECT_TRUE(NearlyEqual(hits[2].normal, {0, -1, 0}, 1e-3f));

    // The caller's list is reused: same contents, capacity kept.
    const RayHit* storage = hits.data();
    physics.SweepSphere({0, 0, 0}, 1, {0, 1, 0}, 10, LayerMask::Of({HIDER}), hits);
    EXPECT_EQ(hits.data(), storage);
    EXPECT_THAT(NamesOf(hits), ElementsAre("Inside", "Near", "Far"));

    // No distance: only what overlaps the start.
    physics.SweepSphere({0, 0, 0}, 1, {0, 1, 0}, 0, LayerMask::Of({HIDER}), hits);
    EXPECT_THAT(NamesOf(hits), ElementsAre("Inside"));
}

TEST_F(QueryTest, SweepHitsAtEqualDistancesComeInCreationOrder) {
    // Four boxes on a ring around the start, all overlapping it, created in a scrambled
    // placement order; then two at the same height.
    const char* names[] = {"D", "A", "C", "B"};
    const Vec3 places[] = {{0.8f, 0, 0}, {-0.8f, 0, 0}, {0, 0, 0.8f}, {0, 0, -0.8f}};
    // Each box's inner face is 0.8 - 0.25 = 0.55 from the start, within the radius of 1, so these
    // four tie at distance 0. Left and Right mirror each other about the path and tie further up.
    // The names are not in alphabetical order, so sorting by name would give another list.
    for (int i = 0; i < 4; ++i) {
        Box(names[i], places[i], {0.5f, 0.5f, 0.5f});
    }
    Box("Left", {-0.5f, 5, 0}, {0.5f, 0.5f, 0.5f});
    Box("Right", {0.5f, 5, 0}, {0.5f, 0.5f, 0.5f});
    Step();

    std::vector<RayHit> hits;
    physics.SweepSphere({0, 0, 0}, 1, {0, 1, 0}, 10, LayerMask::All(), hits);
    EXPECT_THAT(NamesOf(hits), ElementsAre("D", "A", "C", "B", "Left", "Right"));
}

TEST_F(QueryTest, QueriesSeeCodeMovesAfterTheNextStepOrASync) {
    WorldObject* crate = Box("Crate", {5, 0, 0}, {1, 1, 1});
    Step();
    crate->GetTransform().SetPosition({5, 10, 0});
    RayHit hit;
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 20, LayerMask::All(), hit))
        << "not seen before the step";
    Step();
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 20, LayerMask::All(), hit));

    WorldObject* late = Box("Late", {3, 0, 0}, {1, 1, 1});
    physics.SyncPlacements();
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 20, LayerMask::All(), hit));
    EXPECT_EQ(hit.object, late);

    // Moved since the last step, fixed or a trigger: seen where it is now once placements are synced.
    crate->GetTransform().SetPosition({1.5f, 0, 0});
    physics.SyncPlacements();
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 20, LayerMask::All(), hit));
    EXPECT_EQ(hit.object, crate);
    WorldObject* pad = TriggerSphere("Pad", {0, 5, 0}, 0.5f);
    Step();
    pad->GetTransform().SetPosition({0.8f, 0, 0});
    physics.SyncPlacements();
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 20, LayerMask::All(), hit, TriggerQuery::Hit));
    EXPECT_EQ(hit.object, pad);
    engine.Destroy(crate);
    engine.Destroy(pad);
    engine.Tick(0);

    // Disabled colliders leave, enabled ones come back.
    late->GetComponent<BoxCollider>()->SetEnabled(false);
    Step();
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 20, LayerMask::All(), hit));
    late->GetComponent<BoxCollider>()->SetEnabled(true);
    Step();
    EXPECT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 20, LayerMask::All(), hit));

    // Removal takes effect at once: a query never returns a removed collider.
    engine.Destroy(late);
    engine.Tick(0);
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 20, LayerMask::All(), hit));
}

TEST_F(QueryTest, CollidersFollowScaleCenterRotationAndParents) {
    // A unit box scaled 2x with its center shifted up by 1 (2 after scale).
    WorldObject* scaled = Box("Scaled", {5, 0, 0}, {1, 1, 1});
    scaled->GetTransform().SetLocalScale({2, 2, 2});
    scaled->GetComponent<BoxCollider>()->center = {0, 1, 0};
    // A long thin box turned 90 degrees about Y, so it lies across the X axis.
    WorldObject* turned = Box("Turned", {0, 0, 10}, {0.2f, 1, 6});
    turned->GetTransform().SetRotation(Quat::Euler({0, 90, 0}));
    // A sphere on a child of a moved parent.
    WorldObject* parent = Place("Parent", {0, 0, -10});
    WorldObject* child = engine.CreateObject("Child", parent);
    child->GetTransform().SetLocalPosition({0, 3, 0});
    child->AddComponent<SphereCollider>()->radius = 1;
    Step();

    RayHit hit;
    // Scaled and shifted, the box spans x 4 to 6 and y 1 to 3. Without the shift it would span y
    // -1 to 1 and stop the second ray, at y -0.5.
    ASSERT_TRUE(physics.Raycast({0, 2, 0}, {1, 0, 0}, 20, LayerMask::All(), hit));
    EXPECT_EQ(hit.object, scaled);
    EXPECT_NEAR(hit.distance, 4, 1e-3f);
    EXPECT_FALSE(physics.Raycast({0, -0.5f, 0}, {1, 0, 0}, 20, LayerMask::All(), hit))
        << "below the shifted box";

    // Turned, the box spans x -3 to 3 and its near face is at z 9.9. Unturned, it would reach only
    // to x 0.1 and this ray would miss it.
    ASSERT_TRUE(physics.Raycast({2.5f, 0, 0}, {0, 0, 1}, 20, LayerMask::All(), hit));
    EXPECT_EQ(hit.object, turned);
    EXPECT_NEAR(hit.distance, 9.9f, 1e-3f);

    // The sphere's centre is at (0, 3, -10) and its radius is 1, so its surface is 9 away; moving
    // the parent 5 further back makes that 14.
    ASSERT_TRUE(physics.Raycast({0, 3, 0}, {0, 0, -1}, 20, LayerMask::All(), hit));
    EXPECT_EQ(hit.object, child);
    EXPECT_NEAR(hit.distance, 9, 1e-3f);
    parent->GetTransform().SetPosition({0, 0, -15});
    Step();
    ASSERT_TRUE(physics.Raycast({0, 3, 0}, {0, 0, -1}, 20, LayerMask::All(), hit));
    EXPECT_NEAR(hit.distance, 14, 1e-3f) << "a parent's move moves the child's collider";
}

TEST_F(QueryTest, HitsOnABodyOfSeveralPartsNameThePartThatWasHit) {
    WorldObject* cart = Place("Cart", {0, 0, 0});
    auto* front = cart->AddComponent<BoxCollider>();
    front->center = {0, 0, 3};
    auto* back = cart->AddComponent<SphereCollider>();
    back->center = {0, 0, -3};
    cart->AddComponent<Body>()->useGravity = false;
    Step();

    RayHit hit;
    ASSERT_TRUE(physics.Raycast({-5, 0, 3}, {1, 0, 0}, 20, LayerMask::All(), hit));
    EXPECT_EQ(hit.collider, front);
    ASSERT_TRUE(physics.Raycast({-5, 0, -3}, {1, 0, 0}, 20, LayerMask::All(), hit));
    EXPECT_EQ(hit.collider, back);

    std::vector<RayHit> hits;
    // The parts lie 3 to either side of the path, inside the radius of 4, so the descending sphere
    // meets both. A sweep reports one hit per collider, so the same object can appear twice, and a
    // caller that acts once per object must allow for that.
    physics.SweepSphere({0, 5, 0}, 4, {0, -1, 0}, 10, LayerMask::All(), hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, cart);
    EXPECT_NE(hits[0].collider, hits[1].collider);
}

} // namespace
} // namespace lantern
