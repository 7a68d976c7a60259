#include "core/Engine.h"
#include "support/CapturingLogSink.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

// A long-lived service, like the one that plays the music or keeps the coins.
class Service : public Component {
public:
    static void Describe(TypeBuilder<Service>& type) { type.Name("Service"); }

protected:
    void OnCreate() override { GetEngine().MarkKeepAlive(&Object()); }
};

TEST(KeepAliveTest, AKeptObjectSurvivesSceneRemovalWithItsRoot) {
    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    engine.Types().Register<Service>();
    WorldObject* root = engine.CreateObject("Services");
    Ref<Service> service = engine.CreateObject("Music", root)->AddComponent<Service>();
    Ref<WorldObject> scenery = engine.CreateObject("Scenery");
    engine.Tick(0.02f);

    engine.RemoveSceneObjects();
    EXPECT_TRUE(service.IsValid());
    EXPECT_FALSE(scenery.IsValid());
    ASSERT_EQ(engine.RootCount(), 1);
    EXPECT_EQ(engine.RootAt(0), root);
    EXPECT_TRUE(root->IsKeptAlive());
}

} // namespace
} // namespace lantern
