#include "core/Engine.h"
#include "core/SingleInstance.h"
#include "support/RecordingComponent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace lantern {
namespace {

using ::testing::ElementsAre;

// A long-lived service, like the one that plays the music or keeps the coins.
class Service : public Component {
public:
    static void Describe(TypeBuilder<Service>& type) { type.Name("Service").State(&Service::holdsSlot); }

    static inline Ref<Component> slot;
    bool holdsSlot = false;

protected:
    void OnCreate() override { holdsSlot = ClaimSingleInstance(*this, slot); }
};

class KeepAliveTest : public ::testing::Test {
protected:
    KeepAliveTest() {
        Service::slot = nullptr;
        engine.Types().Register<Service>();
    }

    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    CallJournal& journal = InstallJournal(engine);
};

TEST_F(KeepAliveTest, FirstInstanceSurvivesSceneRemovalWithItsRoot) {
    WorldObject* root = engine.CreateObject("Services");
    Ref<Service> service = engine.CreateObject("Music", root)->AddComponent<Service>();
    Ref<WorldObject> scenery = engine.CreateObject("Scenery");
    engine.Tick(0.02f);
    ASSERT_TRUE(service->holdsSlot);

    engine.RemoveSceneObjects();
    EXPECT_TRUE(service.IsValid());
    EXPECT_FALSE(scenery.IsValid());
    ASSERT_EQ(engine.RootCount(), 1);
    EXPECT_EQ(engine.RootAt(0), root);
    EXPECT_TRUE(root->IsKeptAlive());
}

TEST_F(KeepAliveTest, ASecondCopyRemovesItsOwnRoot) {
    std::unique_ptr<WorldObject> stored = engine.CreateDormantObject("Services");
    AddRecorder(*stored, "Before");
    stored->CreateDormantChild("Music")->AddComponent<Service>();
    AddRecorder(*stored->CreateDormantChild("Coins"), "After");
    Ref<Service> first = engine.Spawn(*stored)->FindChild("Music")->GetComponent<Service>();
    engine.Tick(0.02f);
    journal.Take();

    // The next scene brings its own copy.
    engine.RemoveSceneObjects();
    Ref<WorldObject> second = engine.Spawn(*stored);
    Ref<Service> secondService = second->FindChild("Music")->GetComponent<Service>();
    EXPECT_FALSE(secondService->holdsSlot);
    // The copy went dark at once: what it set up before the claim is undone, the rest never runs.
    EXPECT_THAT(journal.Take(), ElementsAre("Before.create", "Before.enable", "Before.disable"));
    engine.Tick(0.02f);
    EXPECT_THAT(journal.Take(), ElementsAre("Before.physics", "After.physics", "Before.frame", "After.frame",
                                            "Before.destroy"))
        << "the first instance steps; the copy is only removed";

    EXPECT_FALSE(second.IsValid());
    EXPECT_TRUE(first.IsValid());
    EXPECT_EQ(Service::slot.Get(), first.Get());
    EXPECT_EQ(engine.RootCount(), 1);

    // Once the first one is gone, the next copy takes over.
    engine.Destroy(first->Object().Root());
    engine.Tick(0.02f);
    Ref<Service> third = engine.Spawn(*stored)->FindChild("Music")->GetComponent<Service>();
    EXPECT_TRUE(third->holdsSlot);
    engine.Tick(0.02f);
    EXPECT_TRUE(third.IsValid());
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
}

} // namespace
} // namespace lantern
