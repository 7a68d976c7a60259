#include "core/Engine.h"
#include "support/CapturingLogSink.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

class Spawn : public Component {};
class HiderSpawn : public Spawn {};

class FindTest : public ::testing::Test {
protected:
    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
};

TEST_F(FindTest, FirstActiveComponentSkipsDisabledComponentsAndInactiveObjects) {
    EXPECT_EQ(engine.FindFirst<Spawn>(), nullptr);

    WorldObject* level = engine.CreateObject("Level");
    WorldObject* hidden = engine.CreateObject("Hidden", level);
    hidden->AddComponent<Spawn>();
    WorldObject* inHidden = engine.CreateObject("InHidden", hidden);
    inHidden->AddComponent<Spawn>();
    // Takes InHidden out of the search too, although that object was not switched off itself.
    hidden->SetActive(false);
    WorldObject* disabled = engine.CreateObject("Disabled", level);
    disabled->AddComponent<Spawn>()->SetEnabled(false);
    WorldObject* wanted = engine.CreateObject("Wanted", level);
    HiderSpawn* first = wanted->AddComponent<HiderSpawn>();
    // Has no parent and comes after the whole Level tree, so it is found only when nothing in
    // there qualifies.
    engine.CreateObject("Later")->AddComponent<Spawn>();

    EXPECT_EQ(engine.FindFirst<Spawn>(), first) << "a subclass counts, in hierarchy order";
    EXPECT_EQ(engine.FindFirst<HiderSpawn>(), first);

    first->SetEnabled(false);
    EXPECT_EQ(engine.FindFirst<Spawn>()->Object().Name(), "Later");
    hidden->SetActive(true);
    EXPECT_EQ(engine.FindFirst<Spawn>()->Object().Name(), "Hidden");
    // Two of the five, on Disabled and Wanted, are disabled at this point.
    EXPECT_EQ(engine.FindAll<Spawn>().size(), 5u);
}

TEST_F(FindTest, ObjectByTagIsTheFirstActiveOneWithIt) {
    WorldObject* asleep = engine.CreateObject("Asleep");
    asleep->SetTag("Seeker");
    asleep->SetActive(false);
    WorldObject* parent = engine.CreateObject("Team");
    WorldObject* seeker = engine.CreateObject("Seeker", parent);
    seeker->SetTag("Seeker");
    WorldObject* second = engine.CreateObject("Second");
    second->SetTag("Seeker");

    EXPECT_EQ(engine.FindWithTag("Seeker"), seeker);
    EXPECT_TRUE(seeker->CompareTag("Seeker"));
    EXPECT_EQ(engine.FindWithTag("Hider"), nullptr);

    engine.Destroy(parent);
    // Destroy only marks the object; the tick removes it together with its child, the seeker found
    // before.
    engine.Tick(0.02f);
    EXPECT_EQ(engine.FindWithTag("Seeker"), second);
}

TEST_F(FindTest, LayersOutsideZeroToThirtyOneAreRefused) {
    WorldObject* object = engine.CreateObject("Wall");
    // 8 comes last, so it is the layer that must remain after each refusal below.
    for (int layer : {0, 31, 8}) {
        object->SetLayer(layer);
        EXPECT_EQ(object->Layer(), layer);
    }
    EXPECT_EQ(sink.CountErrors(), 0);
    for (int layer : {-1, 32, 1000}) {
        object->SetLayer(layer);
        EXPECT_EQ(object->Layer(), 8);
        EXPECT_TRUE(sink.Contains("Object 'Wall': layer " + std::to_string(layer) + " is outside 0 to 31"))
            << sink.ErrorsJoined();
    }
    EXPECT_EQ(sink.CountErrors(), 3);
    EXPECT_TRUE(LayerMask::Of({0, 8, 40}).Contains(8));
    // 40 is dropped and does not wrap around to 40 - 32 = 8, which is in the mask.
    EXPECT_FALSE(LayerMask::Of({0, 8, 40}).Contains(40));
}

} // namespace
} // namespace lantern
