#include "core/Engine.h"
#include "support/CapturingLogSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lantern {
namespace {

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    // An AssertionResult lets EXPECT_TRUE print both vectors on failure instead of a bare "false".
    if (NearlyEqual(actual, expected, tolerance)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult Near(Quat actual, Quat expected) {
    float angle = AngleBetween(actual, expected);
    // The limit is in degrees; 0.05 is a little under a thousandth of a radian.
    if (angle < 0.05f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

class TransformTest : public ::testing::Test {
protected:
    // A parent at (10, 0, 0), turned 90 degrees about Y (its forward is world right), scaled 2.
    WorldObject* MakeParent() {
        // A local point (x, y, z) under this parent lies at world (10 + 2z, 2y, -2x), which gives
        // the expected numbers in the tests that use it.
        WorldObject* parent = engine.CreateObject("Parent");
        parent->GetTransform().SetLocalPosition({10, 0, 0});
        parent->GetTransform().SetLocalRotation(Quat::AngleAxis(90, Vec3::Up()));
        parent->GetTransform().SetLocalScale({2, 2, 2});
        return parent;
    }

    // A null parent stands for the list of root objects.
    std::vector<std::string> ChildNames(const WorldObject* parent) const {
        std::vector<std::string> names;
        if (parent == nullptr) {
            for (int i = 0; i < engine.RootCount(); ++i) {
                names.push_back(engine.RootAt(i)->Name());
            }
            return names;
        }
        for (int i = 0; i < parent->ChildCount(); ++i) {
            names.push_back(parent->Child(i)->Name());
        }
        return names;
    }

    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
};

TEST_F(TransformTest, WorldPlacementUnderAScaledRotatedParent) {
    WorldObject* parent = MakeParent();
    Transform& child = engine.CreateObject("Child", parent)->GetTransform();
    child.SetLocalPosition({0, 1, 1});
    child.SetLocalRotation(Quat::AngleAxis(90, Vec3::Up()));

    // Local forward (+Z) of the parent is world +X; the scale doubles the offset.
    EXPECT_TRUE(Near(child.Position(), {12, 2, 0}));
    // The turns add up: 90 degrees from the parent and 90 of its own.
    EXPECT_TRUE(Near(child.Rotation(), Quat::AngleAxis(180, Vec3::Up())));
    EXPECT_TRUE(Near(child.Forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(child.WorldScale(), {2, 2, 2}));

    child.SetPosition({10, 4, -6});
    EXPECT_TRUE(Near(child.Position(), {10, 4, -6}));
    // The inverse of the parent's mapping: x = 6 / 2, y = 4 / 2, z = (10 - 10) / 2.
    EXPECT_TRUE(Near(child.LocalPosition(), {3, 2, 0}));
    child.SetRotation(Quat::Identity());
    EXPECT_TRUE(Near(child.Rotation(), Quat::Identity()));
    // To face the world axes, the child has to undo its parent's 90 degrees.
    EXPECT_TRUE(Near(child.LocalRotation(), Quat::AngleAxis(-90, Vec3::Up())));

    Vec3 point{0.5f, -1, 3};
    EXPECT_TRUE(Near(child.InverseTransformPoint(child.TransformPoint(point)), point));
    EXPECT_TRUE(Near(child.TransformPoint({0, 0, 0}), child.Position()));
    // Directions are not scaled: the child's world scale is 2, yet the result equals the forward
    // axis of length 1.
    EXPECT_TRUE(Near(child.TransformDirection(Vec3::Forward()), child.Forward()));
}

TEST_F(TransformTest, ForwardUpRightFollowTheRotation) {
    struct Case {
        const char* name;
        Quat rotation;
        Vec3 forward;
        Vec3 up;
        Vec3 right;
    };
    // Each turn leaves its own axis alone and moves the other two. The signs fix the direction of
    // a positive angle: about Y forward goes to the right, about X forward goes down, and about Z
    // up goes to the left.
    const Case cases[] = {
        {"identity", Quat::Identity(), {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        {"turned right about Y", Quat::AngleAxis(90, Vec3::Up()), {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {"pitched down about X", Quat::AngleAxis(90, Vec3::Right()), {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
        {"rolled about Z", Quat::AngleAxis(90, Vec3::Forward()), {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    };
    Transform& transform = engine.CreateObject("Object")->GetTransform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transform.SetRotation(c.rotation);
        EXPECT_TRUE(Near(transform.Forward(), c.forward));
        EXPECT_TRUE(Near(transform.Up(), c.up));
        EXPECT_TRUE(Near(transform.Right(), c.right));
    }
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTargetWithUpKeptUpright) {
    WorldObject* parent = MakeParent();
    // The eye sits under the turned and scaled parent, so LookAt, which works in world space, has
    // to take the parent's rotation into account.
    Transform& eye = engine.CreateObject("Eye", parent)->GetTransform();
    eye.SetPosition({1, 1, 1});
    // Straight back, up and sideways at (0.6, 0.8, 0), an oblique direction slightly downwards,
    // and straight up. In the last case forward is parallel to world up, so up alone does not
    // settle the roll.
    const Vec3 targets[] = {{1, 1, -4}, {4, 5, 1}, {-2, 0, 3}, {1, 9, 1}};
    for (Vec3 target : targets) {
        eye.LookAt(target);
        EXPECT_TRUE(Near(eye.Forward(), (target - eye.Position()).Normalized()));
        EXPECT_NEAR(eye.Right().y, 0, 1e-4) << "no roll";
        // Looking straight up leaves the up axis level with y = 0, and rounding may put it
        // slightly below.
        EXPECT_GE(eye.Up().y, -1e-4);
        EXPECT_TRUE(Near(eye.Position(), {1, 1, 1}));
    }
    Quat before = eye.Rotation();
    // The offset to the target is zero and has no direction, so the rotation has to stay as it
    // was.
    eye.LookAt(eye.Position());
    EXPECT_TRUE(Near(eye.Rotation(), before)) << "looking at itself changes nothing";
}

TEST_F(TransformTest, RotateLocalTurnsAboutTheObjectsOwnAxis) {
    Transform& transform = engine.CreateObject("Object")->GetTransform();
    transform.SetRotation(Quat::AngleAxis(90, Vec3::Up()));
    transform.RotateLocal(Vec3::Right(), 90);
    // Its own right axis is world -Z; pitching about it turns forward (+X) down.
    EXPECT_TRUE(Near(transform.Forward(), {0, -1, 0}));

    // Back to the same start, so that the two kinds of rotation are compared from equal ground.
    transform.SetRotation(Quat::AngleAxis(90, Vec3::Up()));
    transform.RotateWorld(Vec3::Right(), 90);
    EXPECT_TRUE(Near(transform.Forward(), {1, 0, 0})) << "world X is the forward axis itself";

    // Under a turned parent, the local axis is still the object's own.
    Transform& child = engine.CreateObject("Child", MakeParent())->GetTransform();
    // The parent's 90 degrees and this turn make 180, so forward ends at world -Z.
    child.RotateLocal(Vec3::Up(), 90);
    EXPECT_TRUE(Near(child.Forward(), {0, 0, -1}));
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    // Applied Z, then X, then Y: pitching first then turning keeps the nose down.
    EXPECT_TRUE(Near(Quat::Euler({90, 90, 0}) * Vec3::Forward(), {0, -1, 0}));
    // A single-axis Euler turn matches the axis-angle form, which ties both to the same sign.
    EXPECT_TRUE(Near(Quat::Euler({0, 90, 0}), Quat::AngleAxis(90, Vec3::Up())));

    // A rotation has a second triple, since {x, y, z} and {180 - x, y + 180, z + 180} are equal.
    // Each pitch here is within 90 degrees of level (300 is -60, 275 is -85), so one form is
    // expected back. Angles are expected from 0 up to 360: 350 does not return as -10.
    const Vec3 angles[] = {{0, 0, 0},     {30, 45, 60}, {10, 200, 350},
                           {300, 10, 90}, {80, 270, 5}, {275, 359, 180}};
    Transform& transform = engine.CreateObject("Object")->GetTransform();
    for (Vec3 degrees : angles) {
        transform.SetEulerAngles(degrees);
        EXPECT_TRUE(Near(transform.EulerAngles(), degrees, 1e-2f));
        EXPECT_TRUE(Near(Quat::Euler(transform.EulerAngles()), transform.Rotation()));
    }
    // At a right-angle pitch the split between Y and Z is free, but the rotation survives.
    for (Vec3 degrees : {Vec3{90, 30, 20}, Vec3{270, 10, 40}}) {
        Quat rotation = Quat::Euler(degrees);
        EXPECT_TRUE(Near(Quat::Euler(rotation.EulerDegrees()), rotation));
    }
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementUnlessAskedNotTo) {
    WorldObject* parent = MakeParent();
    WorldObject* object = engine.CreateObject("Object");
    Transform& transform = object->GetTransform();
    transform.SetPosition({3, 4, 5});
    transform.SetRotation(Quat::Euler({10, 20, 30}));
    transform.SetLocalScale({4, 6, 8});

    // Without a second argument the world placement is kept and the local values are recomputed:
    // scale (4, 6, 8) under a parent scaled by 2 becomes (2, 3, 4).
    object->SetParent(parent);
    EXPECT_EQ(object->Parent(), parent);
    EXPECT_TRUE(Near(transform.Position(), {3, 4, 5}));
    EXPECT_TRUE(Near(transform.Rotation(), Quat::Euler({10, 20, 30})));
    EXPECT_TRUE(Near(transform.WorldScale(), {4, 6, 8}));
    EXPECT_TRUE(Near(transform.LocalScale(), {2, 3, 4}));

    object->SetParent(nullptr);
    EXPECT_EQ(object->Parent(), nullptr);
    EXPECT_TRUE(Near(transform.Position(), {3, 4, 5}));
    EXPECT_TRUE(Near(transform.Rotation(), Quat::Euler({10, 20, 30})));

    // With false the local values stay and the object moves in the world: (3, 4, 5) lands at (10 +
    // 2 * 5, 2 * 4, -2 * 3).
    object->SetParent(parent, false);
    EXPECT_TRUE(Near(transform.LocalPosition(), {3, 4, 5}));
    EXPECT_TRUE(Near(transform.Position(), {20, 8, -6}));

    // A move under its own descendant is refused.
    WorldObject* grandchild = engine.CreateObject("Grandchild", object);
    // It would make the parent its own ancestor, a loop without a root. The call changes neither
    // link.
    parent->SetParent(grandchild);
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_EQ(grandchild->Parent(), object);
}

TEST_F(TransformTest, SiblingOrder) {
    WorldObject* parent = engine.CreateObject("Parent");
    WorldObject* a = engine.CreateObject("A", parent);
    engine.CreateObject("B", parent);
    WorldObject* c = engine.CreateObject("C", parent);
    c->MoveToFirstSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "A", "B"}));
    a->MoveToLastSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "B", "A"}));
    // The index is the place the object has after the move: from C, B, A, index 1 puts A between
    // the other two.
    a->SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "A", "B"}));
    // Indexes out of range are clamped: 99 means last and -5 means first.
    c->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"A", "B", "C"}));
    c->SetSiblingIndex(-5);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(a->SiblingIndex(), 1);

    // Moving to another parent makes it the last child there; roots have an order too.
    WorldObject* other = engine.CreateObject("Other");
    engine.CreateObject("Existing", other);
    c->SetParent(other);
    EXPECT_EQ(ChildNames(other), (std::vector<std::string>{"Existing", "C"}));
    other->MoveToFirstSibling();
    EXPECT_EQ(ChildNames(nullptr), (std::vector<std::string>{"Other", "Parent"}));
}

TEST_F(TransformTest, WorldStampGrowsWhenTheObjectOrAnAncestorMoves) {
    WorldObject* parent = engine.CreateObject("Parent");
    WorldObject* child = engine.CreateObject("Child", parent);
    WorldObject* other = engine.CreateObject("Other");
    Transform& transform = child->GetTransform();

    // Code that caches world-space values can compare stamps to see whether they are out of date.
    uint64_t seen = transform.WorldStamp();
    EXPECT_EQ(transform.WorldStamp(), seen) << "reading changes nothing";
    other->GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(transform.WorldStamp(), seen) << "an unrelated object moved";

    using Move = std::function<void()>;
    // Each move is compared with the stamp left by the one before, so each has to raise it by
    // itself. The last two leave the child's local values alone: one moves its parent, the other
    // swaps the parent and keeps the local placement.
    for (const Move& move : std::vector<Move>{
             [&] {
                 transform.SetLocalPosition({0, 1, 0});
             },
             [&] {
                 transform.SetLocalScale({2, 2, 2});
             },
             [&] { transform.RotateLocal(Vec3::Up(), 10); },
             [&] {
                 parent->GetTransform().SetPosition({3, 0, 0});
             },
             [&] { child->SetParent(other, false); },
         }) {
        move();
        // Only growth is required, not a step of one.
        EXPECT_GT(transform.WorldStamp(), seen);
        seen = transform.WorldStamp();
    }
}

// World values are kept between reads; each kind of move up the chain must still show at once.
TEST_F(TransformTest, WorldPlacementReadBeforeAMoveUpTheChainFollowsIt) {
    WorldObject* grandparent = engine.CreateObject("Grandparent");
    WorldObject* parent = engine.CreateObject("Parent", grandparent);
    WorldObject* other = MakeParent();
    Transform& child = engine.CreateObject("Child", parent)->GetTransform();
    child.SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(child.Position(), {0, 0, 1}));
    EXPECT_TRUE(Near(child.Rotation(), Quat::Identity()));

    grandparent->GetTransform().SetLocalPosition({5, 0, 0});
    EXPECT_TRUE(Near(child.Position(), {5, 0, 1}));
    grandparent->GetTransform().SetLocalRotation(Quat::AngleAxis(90, Vec3::Up()));
    EXPECT_TRUE(Near(child.Position(), {6, 0, 0}));
    EXPECT_TRUE(Near(child.Rotation(), Quat::AngleAxis(90, Vec3::Up())));
    parent->SetParent(other, false);
    EXPECT_TRUE(Near(child.Position(), {12, 0, 0})) << "a parent moved under another";
    EXPECT_TRUE(Near(child.Rotation(), Quat::AngleAxis(90, Vec3::Up())));

    // The object's own turn leaves it where it is; its own move and its parent's scale do not.
    Transform& parentTransform = parent->GetTransform();
    child.SetLocalRotation(Quat::AngleAxis(45, Vec3::Up()));
    EXPECT_TRUE(Near(child.Position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child.Rotation(), Quat::AngleAxis(135, Vec3::Up())));
    child.SetLocalPosition({0, 0, 2});
    EXPECT_TRUE(Near(child.Position(), parentTransform.TransformPoint({0, 0, 2})));
    parentTransform.SetLocalScale({3, 3, 3});
    EXPECT_TRUE(Near(child.Position(), parentTransform.TransformPoint({0, 0, 2})));
    EXPECT_FALSE(Near(child.Position(), {12, 0, 0}));
}

} // namespace
} // namespace lantern
