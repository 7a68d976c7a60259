/*
 * Checks that a Ref handle reads as empty once its target is gone, even when new entities may have
 * taken the freed slot, and that RefCast goes by the real type of the target. Destroy takes effect
 * in Tick, so the tests tick before they expect empty handles.
 */
#include "core/Engine.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

class Lamp : public Component {};
class Bulb : public Lamp {};

TEST(RefTest, HandlesToRemovedObjectsAndComponentsReadAsEmpty) {
    Engine engine;
    WorldObject* house = engine.CreateObject("House");
    Ref<WorldObject> room = engine.CreateObject("Room", house);
    Ref<Lamp> lamp = room->AddComponent<Lamp>();
    Ref<Lamp> other = house->AddComponent<Lamp>();
    ASSERT_TRUE(room.IsValid() && lamp.IsValid());

    // `other` is destroyed on its own, while `room` and `lamp` go only because their ancestor
    // `house` does.
    engine.Destroy(other.Get());
    engine.Destroy(house);
    EXPECT_EQ(lamp->GetTransform().Position(), Vec3::Zero()) << "still usable until the end of the frame";
    engine.Tick(0.02f);

    for (bool valid : {room.IsValid(), lamp.IsValid(), other.IsValid(), static_cast<bool>(room)}) {
        EXPECT_FALSE(valid);
    }
    EXPECT_EQ(room.Get(), nullptr);
    EXPECT_EQ(lamp.operator->(), nullptr);
    EXPECT_EQ(engine.RootCount(), 0);
}

TEST(RefTest, AStaleHandleNeverNamesANewEntity) {
    Engine engine;
    Ref<WorldObject> stale = engine.CreateObject("First");
    engine.Destroy(stale.Get());
    engine.Tick(0.02f);

    // New entities may take the freed slot; the old handle must not see them.
    for (int i = 0; i < 10; ++i) {
        engine.CreateObject("New " + std::to_string(i))->AddComponent<Lamp>();
        EXPECT_EQ(stale.Get(), nullptr);
    }
    Ref<WorldObject> empty;
    Ref<WorldObject> fromNull = nullptr;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_TRUE(empty == fromNull);
    EXPECT_TRUE(empty.Id().IsNull());
}

TEST(RefTest, CastsKeepTheTargetOnlyWhenItHasTheType) {
    Engine engine;
    WorldObject* object = engine.CreateObject("Object");
    Ref<Component> bulb = object->AddComponent<Bulb>();
    Ref<Component> plain = object->AddComponent<Lamp>();

    EXPECT_EQ(RefCast<Bulb>(bulb).Get(), bulb.Get());
    // The target is a plain Lamp, so the cast gives an empty handle instead of one of the wrong
    // type.
    EXPECT_FALSE(RefCast<Bulb>(plain).IsValid());
    // A handle to the derived type converts to one of the base type without a cast.
    Ref<Lamp> widened = RefCast<Bulb>(bulb);
    EXPECT_TRUE(widened == RefCast<Lamp>(bulb));
    EXPECT_TRUE(bulb == bulb.Get());
}

} // namespace
} // namespace lantern
