#include "core/Engine.h"
#include "support/CapturingLogSink.h"
#include "support/RecordingComponent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lantern {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A tick of this length runs one physics step and one frame, which the expected journals rely on.
constexpr float FRAME = 0.02f;

class LifecycleTest : public ::testing::Test {
protected:
    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    CallJournal& journal = InstallJournal(engine);
};

TEST_F(LifecycleTest, CallbacksRunInOrderAndStartOnlyOnce) {
    WorldObject* object = engine.CreateObject("A");
    Ref<Recorder> recorder = AddRecorder(*object, "A");
    EXPECT_THAT(journal.Take(), ElementsAre("A.create", "A.enable"));

    engine.Tick(FRAME);
    EXPECT_THAT(journal.Take(), ElementsAre("A.start", "A.physics", "A.frame"));

    object->SetActive(false);
    engine.Tick(FRAME);
    // The disable comes from SetActive itself, and the tick adds nothing for an inactive object.
    EXPECT_THAT(journal.Take(), ElementsAre("A.disable"));

    object->SetActive(true);
    recorder->SetEnabled(false);
    recorder->SetEnabled(true);
    engine.Tick(FRAME);
    // Each switch is reported at once, even when a later one cancels it before the tick. There is
    // no second "A.start".
    EXPECT_THAT(journal.Take(), ElementsAre("A.enable", "A.disable", "A.enable", "A.physics", "A.frame"));

    engine.Destroy(object);
    EXPECT_TRUE(recorder.IsValid()) << "removal waits for the end of the frame";
    engine.Tick(FRAME);
    // A destroyed object still takes part in the tick that removes it, and is disabled before it
    // is destroyed.
    EXPECT_THAT(journal.Take(), ElementsAre("A.physics", "A.frame", "A.disable", "A.destroy"));
    EXPECT_FALSE(recorder.IsValid());
}

TEST_F(LifecycleTest, WholeTreeIsCreatedBeforeAnythingStartsAndInitRunsBeforeStart) {
    std::unique_ptr<WorldObject> stored = engine.CreateDormantObject("Root");
    AddRecorder(*stored, "Root");
    WorldObject* child = stored->CreateDormantChild("Child");
    AddRecorder(*child, "Child");
    AddRecorder(*child->CreateDormantChild("Leaf"), "Leaf");

    WorldObject* copy = engine.Spawn(*stored);
    // Each component is enabled right after its own creation, parents before children. So when
    // Root is enabled, Child has not had its create call yet.
    EXPECT_THAT(journal.Take(), ElementsAre("Root.create", "Root.enable", "Child.create", "Child.enable",
                                            "Leaf.create", "Leaf.enable"));

    // Called between Spawn and the first tick, which is the time to hand values to a new copy
    // before its start.
    copy->FindChild("Child/Leaf")->GetComponent<Recorder>()->Init();
    engine.Tick(FRAME);
    EXPECT_THAT(journal.Take(),
                ElementsAre("Leaf.init", "Root.start", "Child.start", "Leaf.start", "Root.physics",
                            "Child.physics", "Leaf.physics", "Root.frame", "Child.frame", "Leaf.frame"));
}

TEST_F(LifecycleTest, CreationSeesTheWholeTreeWithItsFieldsSet) {
    std::unique_ptr<WorldObject> tree = engine.CreateDormantObject("Root");
    Recorder* root = AddRecorder(*tree, "Root");
    AddRecorder(*tree->CreateDormantChild("Child"), "Child");
    std::string seen;
    // Has to be set before Adopt, because the create callbacks run inside that call.
    root->onCallback = [&](Recorder& self, std::string_view callback) {
        if (callback == "create") {
            WorldObject* found = self.Object().FindChild("Child");
            // The child's own create call comes later, but the object is already in place and its
            // label is set.
            seen = found != nullptr ? found->GetComponent<Recorder>()->label : "no child";
        }
    };

    engine.Adopt(std::move(tree));
    EXPECT_EQ(seen, "Child");
    EXPECT_THAT(journal.Take(), ElementsAre("Root.create", "Root.enable", "Child.create", "Child.enable"));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveIsSetUpOnFirstActivation) {
    struct Case {
        const char* name;
        bool deactivateParent;
    };
    // An object counts as inactive through its own flag or through its parent's, and both must
    // hold back creation in the same way.
    for (Case c : {Case{"inactive object", false}, Case{"inactive parent", true}}) {
        SCOPED_TRACE(c.name);
        WorldObject* parent = engine.CreateObject("Parent");
        WorldObject* object = engine.CreateObject("Object", parent);
        (c.deactivateParent ? parent : object)->SetActive(false);
        // Adding a component to an inactive object calls nothing yet; create waits for the
        // activation below.
        AddRecorder(*object, "X");
        engine.Tick(FRAME);
        EXPECT_THAT(journal.Take(), IsEmpty());

        (c.deactivateParent ? parent : object)->SetActive(true);
        EXPECT_THAT(journal.Take(), ElementsAre("X.create", "X.enable"));
        engine.Tick(FRAME);
        EXPECT_THAT(journal.Take(), ElementsAre("X.start", "X.physics", "X.frame"));
        engine.Destroy(parent);
        engine.Tick(FRAME);
        // Drops the disable and destroy calls, so the second case starts with an empty journal.
        journal.Take();
    }

    // Never activated: never created, so never destroyed either.
    WorldObject* dormantUntilGone = engine.CreateObject("Never");
    dormantUntilGone->SetActive(false);
    AddRecorder(*dormantUntilGone, "N");
    engine.Destroy(dormantUntilGone);
    engine.Tick(FRAME);
    EXPECT_THAT(journal.Take(), IsEmpty());
}

TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsEnabled) {
    WorldObject* object = engine.CreateObject("A");
    Recorder* recorder = AddRecorder(*object, "A");
    // The recorder was created and enabled as it was added, so only its start is still open.
    recorder->SetEnabled(false);
    engine.Tick(FRAME);
    EXPECT_THAT(journal.Take(), ElementsAre("A.create", "A.enable", "A.disable"));

    recorder->SetEnabled(true);
    engine.Tick(FRAME);
    EXPECT_THAT(journal.Take(), ElementsAre("A.enable", "A.start", "A.physics", "A.frame"));
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsBeforeItsFirstStep) {
    WorldObject* object = engine.CreateObject("A");
    Recorder* spawner = AddRecorder(*object, "A");
    engine.Tick(FRAME);
    journal.Take();
    // Acts in one frame only, as the hook takes itself off before it adds the component.
    spawner->onCallback = [](Recorder& self, std::string_view callback) {
        if (callback == "frame") {
            self.onCallback = nullptr;
            AddRecorder(self.Object(), "New")->Init();
        }
    };

    engine.Tick(FRAME);
    // The new component is created, enabled and initialized in the middle of the frame, but it
    // gets no step in this tick.
    EXPECT_THAT(journal.Take(), ElementsAre("A.physics", "A.frame", "New.create", "New.enable", "New.init"));
    engine.Tick(FRAME);
    // Its start comes ahead of all physics steps, including that of the older component.
    EXPECT_THAT(journal.Take(), ElementsAre("New.start", "A.physics", "New.physics", "A.frame", "New.frame"));
}

TEST_F(LifecycleTest, ComponentRemovalLeavesItsObject) {
    WorldObject* object = engine.CreateObject("A");
    Ref<Recorder> first = AddRecorder(*object, "First");
    AddRecorder(*object, "Second");
    engine.Tick(FRAME);
    journal.Take();

    // Takes a component here, not an object, so only that component goes and "Second" keeps
    // running.
    engine.Destroy(first.Get());
    engine.Tick(FRAME);
    EXPECT_THAT(journal.Take(), ElementsAre("First.physics", "Second.physics", "First.frame", "Second.frame",
                                            "First.disable", "First.destroy"));
    EXPECT_FALSE(first.IsValid());
    EXPECT_EQ(object->ComponentCount(), 1);
    engine.Tick(FRAME);
    EXPECT_THAT(journal.Take(), ElementsAre("Second.physics", "Second.frame"));
}

TEST_F(LifecycleTest, DeactivationDuringCreationHoldsBackTheRestOfTheTree) {
    std::unique_ptr<WorldObject> tree = engine.CreateDormantObject("Root");
    Recorder* root = AddRecorder(*tree, "Root");
    AddRecorder(*tree->CreateDormantChild("Child"), "Child");
    root->onCallback = [](Recorder& self, std::string_view callback) {
        if (callback == "create") {
            // Switches the object off from inside its own create call. That skips the enable which
            // would follow, and Child is not created at all.
            self.Object().SetActive(false);
        }
    };

    WorldObject* live = engine.Adopt(std::move(tree));
    EXPECT_THAT(journal.Take(), ElementsAre("Root.create"));
    engine.Tick(FRAME);
    EXPECT_THAT(journal.Take(), IsEmpty());

    root->onCallback = nullptr;
    live->SetActive(true);
    engine.Tick(FRAME);
    // Root goes on with its enable and is not created a second time, while Child now gets the
    // create it missed.
    EXPECT_THAT(journal.Take(),
                ElementsAre("Root.enable", "Child.create", "Child.enable", "Root.start", "Child.start",
                            "Root.physics", "Child.physics", "Root.frame", "Child.frame"));
}

// Something a creation-time look-up by type can find.
class Ground : public Component {};

TEST_F(LifecycleTest, RootsAdoptedTogetherAllExistBeforeAnyOfThemIsCreated) {
    std::vector<std::unique_ptr<WorldObject>> roots;
    for (const char* name : {"Player", "Ground", "Hint"}) {
        roots.push_back(engine.CreateDormantObject(name));
        AddRecorder(*roots.back(), name);
    }
    roots[1]->SetTag("Ground");
    roots[1]->AddComponent<Ground>();
    roots[2]->SetActive(false);
    std::vector<std::string> seen;
    roots[0]->GetComponent<Recorder>()->onCallback = [&](Recorder& self, std::string_view callback) {
        if (callback == "create") {
            Engine& world = self.GetEngine();
            seen.push_back(world.FindWithTag("Ground") != nullptr ? "tag" : "no tag");
            seen.push_back(world.FindFirst<Ground>() != nullptr ? "type" : "no type");
            seen.push_back(world.FindByName("Hint") == nullptr ? "inactive hidden" : "inactive found");
            // Creation may deactivate a later root before its turn comes.
            world.FindByName("Ground")->SetActive(false);
        }
    };

    engine.AdoptAll(std::move(roots));
    EXPECT_THAT(seen, ElementsAre("tag", "type", "inactive hidden"));
    EXPECT_THAT(journal.Take(), ElementsAre("Player.create", "Player.enable"));
    ASSERT_EQ(engine.RootCount(), 3);
    EXPECT_EQ(engine.RootAt(2)->Name(), "Hint") << "roots keep the order they came in";

    engine.RootAt(1)->SetActive(true);
    engine.Tick(FRAME);
    EXPECT_THAT(journal.Take(),
                ElementsAre("Ground.create", "Ground.enable", "Player.start", "Ground.start",
                            "Player.physics", "Ground.physics", "Player.frame", "Ground.frame"));
}

// Components that use only one of the two passes, and one that uses neither.
class StepsOnly : public Component {
public:
    int steps = 0;

protected:
    void OnPhysicsStep() override { ++steps; }
};

class FramesOnly : public Component {
public:
    int frames = 0;

protected:
    void OnFrame() override { ++frames; }
};

class Idle : public Component {};

TEST_F(LifecycleTest, EachPassKeepsVisitingTheComponentsThatUseItAfterIdleOnesLeaveTheList) {
    WorldObject* object = engine.CreateObject("Mixed");
    Ref<Idle> idleBefore(object->AddComponent<Idle>());
    StepsOnly* steps = object->AddComponent<StepsOnly>();
    Ref<Idle> idleBetween(object->AddComponent<Idle>());
    FramesOnly* frames = object->AddComponent<FramesOnly>();
    AddRecorder(*object, "After");
    for (int i = 0; i < 5; ++i) {
        engine.Tick(FRAME);
    }
    EXPECT_EQ(steps->steps, 5);
    EXPECT_EQ(frames->frames, 5);
    EXPECT_EQ(journal.Take().size(), 13u) << "create, enable, start, then a step and a frame each tick";

    // An idle component that left the list can still be removed, disabled and enabled.
    engine.Destroy(idleBetween.Get());
    idleBefore->SetEnabled(false);
    idleBefore->SetEnabled(true);
    steps->SetEnabled(false);
    engine.Tick(FRAME);
    EXPECT_EQ(steps->steps, 5) << "disabled";
    steps->SetEnabled(true);
    engine.Tick(FRAME);
    EXPECT_EQ(steps->steps, 6);
    EXPECT_EQ(frames->frames, 7);
    EXPECT_FALSE(idleBetween.IsValid());
}

} // namespace
} // namespace lantern
