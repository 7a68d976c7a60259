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

// Points at other objects and components; `hits` is run-time state and is not registered.
class Linker : public Component {
public:
    static void Describe(TypeBuilder<Linker>& type) {
        type.Name("Linker")
            .Field("target", &Linker::target)
            .Field("peer", &Linker::peer)
            .Field("targets", &Linker::targets)
            .Field("value", &Linker::value)
            .State(&Linker::hits);
    }

    Ref<WorldObject> target;
    Ref<Linker> peer;
    std::vector<Ref<WorldObject>> targets;
    int value = 0;
    int hits = 0;
};

class Unregistered : public Component {};

class TemplateCopyTest : public ::testing::Test {
protected:
    TemplateCopyTest() { engine.Types().Register<Linker>(); }

    // Root (Linker, Recorder) with children Left (Linker) and Right (inactive, Recorder),
    // and Left's child Leaf. Links point inside the tree and to `outside`.
    void Fill(WorldObject& root, WorldObject& left, WorldObject& right, WorldObject& leaf) {
        root.SetTag("Hider");
        root.SetLayer(7);
        root.GetTransform().SetLocalPosition({1, 2, 3});
        root.GetTransform().SetLocalEulerAngles({0, 90, 0});
        root.GetTransform().SetLocalScale({2, 2, 2});
        right.SetActive(false);
        leaf.GetTransform().SetLocalPosition({0, 0, 5});

        Linker* rootLinker = root.AddComponent<Linker>();
        Linker* leftLinker = left.AddComponent<Linker>();
        rootLinker->target = &leaf;
        rootLinker->peer = leftLinker;
        // One entry of each kind: the root of the tree itself, an object outside it, an inactive
        // part of it, and an empty handle. A copy has to keep the order and the empty entry.
        rootLinker->targets = {&root, outside, &right, nullptr};
        rootLinker->value = 42;
        // Not zero, so that a copy which took it over would be noticed.
        rootLinker->hits = 9;
        leftLinker->target = outside;
        leftLinker->peer = outsideLinker;
        leftLinker->SetEnabled(false);
        AddRecorder(root, "Root");
        AddRecorder(right, "Right");
    }

    // Everything Fill set, read through the copy.
    void ExpectCopyOf(WorldObject& copy) {
        EXPECT_EQ(copy.Tag(), "Hider");
        EXPECT_EQ(copy.Layer(), 7);
        EXPECT_TRUE(NearlyEqual(copy.GetTransform().LocalPosition(), {1, 2, 3}));
        EXPECT_TRUE(NearlyEqual(copy.GetTransform().LocalScale(), {2, 2, 2}));
        EXPECT_NEAR(AngleBetween(copy.GetTransform().LocalRotation(), Quat::Euler({0, 90, 0})), 0, 1e-3);
        WorldObject* left = copy.FindChild("Left");
        WorldObject* right = copy.FindChild("Right");
        WorldObject* leaf = copy.FindChild("Left/Leaf");
        ASSERT_TRUE(left != nullptr && right != nullptr && leaf != nullptr);
        EXPECT_EQ(copy.Child(0), left) << "sibling order kept";
        EXPECT_TRUE(NearlyEqual(leaf->GetTransform().LocalPosition(), {0, 0, 5}));
        EXPECT_FALSE(right->OwnActive());

        auto* rootLinker = copy.GetComponent<Linker>();
        auto* leftLinker = left->GetComponent<Linker>();
        ASSERT_TRUE(rootLinker != nullptr && leftLinker != nullptr);
        EXPECT_EQ(rootLinker->value, 42);
        EXPECT_EQ(rootLinker->hits, 0) << "run-time state is not copied";
        // The link led to the source's leaf; in the copy it has to lead to the copy's own leaf.
        EXPECT_EQ(rootLinker->target.Get(), leaf);
        EXPECT_EQ(rootLinker->peer.Get(), leftLinker);
        EXPECT_THAT(rootLinker->targets, ElementsAre(Ref<WorldObject>(&copy), Ref<WorldObject>(outside),
                                                     Ref<WorldObject>(right), Ref<WorldObject>()));
        EXPECT_EQ(leftLinker->target.Get(), outside) << "references out of the tree are kept";
        EXPECT_EQ(leftLinker->peer.Get(), outsideLinker);
        EXPECT_FALSE(leftLinker->IsEnabled());
    }

    // The engine holds the address of the sink, so the sink comes first and is destroyed last. The
    // members below the engine are made through it and depend on this order as well.
    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    // The engine owns the journal; this reference is good for as long as the engine lives.
    CallJournal& journal = InstallJournal(engine);
    WorldObject* outside = engine.CreateObject("Outside");
    Linker* outsideLinker = outside->AddComponent<Linker>();
    WorldObject* parent = engine.CreateObject("Parent");
};

TEST_F(TemplateCopyTest, CopyOfADormantTreeUnderAParent) {
    std::unique_ptr<WorldObject> stored = engine.CreateDormantObject("Root");
    WorldObject* left = stored->CreateDormantChild("Left");
    WorldObject* right = stored->CreateDormantChild("Right");
    WorldObject* leaf = left->CreateDormantChild("Leaf");
    Fill(*stored, *left, *right, *leaf);
    // Takes index 0 under the parent, so the copy, added as the last child, has to be at index 1.
    engine.CreateObject("EarlierChild", parent);

    WorldObject* copy = engine.Spawn(*stored, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(copy->SiblingIndex(), 1);
    EXPECT_FALSE(copy->IsDormant());
    EXPECT_TRUE(copy->ActiveInWorld());
    // The parent was never moved, turned or scaled, so world and local position are the same.
    EXPECT_TRUE(NearlyEqual(copy->GetTransform().Position(), {1, 2, 3}));
    ExpectCopyOf(*copy);
    EXPECT_THAT(journal.Take(), ElementsAre("Root.create", "Root.enable")) << "the inactive child waits";

    // The stored tree is untouched and nothing of it ran.
    EXPECT_TRUE(stored->IsDormant());
    EXPECT_EQ(stored->GetComponent<Linker>()->target.Get(), leaf);
    // Components of a dormant tree exist and can be read, but they have not been through creation.
    EXPECT_FALSE(stored->GetComponent<Linker>()->IsCreated());

    // Creation was only put off: activating the child runs create and enable at once, without a
    // tick.
    copy->FindChild("Right")->SetActive(true);
    EXPECT_THAT(journal.Take(), ElementsAre("Right.create", "Right.enable"));
    WorldObject* second = engine.Spawn(*stored, parent);
    EXPECT_NE(second->FindChild("Left"), copy->FindChild("Left"));
    // Each copy's links stay within that copy, so the second one does not point into the first.
    EXPECT_EQ(second->GetComponent<Linker>()->peer.Get(), second->FindChild("Left")->GetComponent<Linker>());
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
}

TEST_F(TemplateCopyTest, CopyOfALiveObject) {
    WorldObject* source = engine.CreateObject("Root");
    WorldObject* left = engine.CreateObject("Left", source);
    WorldObject* right = engine.CreateObject("Right", source);
    WorldObject* leaf = engine.CreateObject("Leaf", left);
    Fill(*source, *left, *right, *leaf);
    // Lets the source start, then throws away its callbacks, so that the next Take holds only
    // those of the copy.
    engine.Tick(0.02f);
    journal.Take();

    WorldObject* copy = engine.Spawn(*source, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), parent);
    ExpectCopyOf(*copy);
    EXPECT_THAT(journal.Take(), ElementsAre("Root.create", "Root.enable"));
    EXPECT_EQ(source->GetComponent<Linker>()->target.Get(), leaf) << "the source keeps its links";
    EXPECT_EQ(source->GetComponent<Linker>()->hits, 9);

    engine.Tick(0.02f);
    // The copy starts in this tick, while the source started in the one before, hence a single
    // start. The pairs that follow come from source and copy, which share the label "Root". One
    // frame of 0.02 s gives each of them one physics step. The "Right" recorders are on inactive
    // objects and add nothing.
    EXPECT_THAT(journal.Take(),
                ElementsAre("Root.start", "Root.physics", "Root.physics", "Root.frame", "Root.frame"));
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
}

// Notes where its object and that object's first child are when it is created.
class PlacementProbe : public Component {
public:
    static void Describe(TypeBuilder<PlacementProbe>& type) {
        type.Name("PlacementProbe")
            .State(&PlacementProbe::parentAtCreation)
            .State(&PlacementProbe::positionAtCreation)
            .State(&PlacementProbe::childAtCreation)
            .State(&PlacementProbe::forwardAtCreation);
    }

    WorldObject* parentAtCreation = nullptr;
    Vec3 positionAtCreation;
    Vec3 childAtCreation;
    Vec3 forwardAtCreation;

protected:
    void OnCreate() override {
        parentAtCreation = Object().Parent();
        positionAtCreation = GetTransform().Position();
        childAtCreation = Object().Child(0)->GetTransform().Position();
        forwardAtCreation = GetTransform().Forward();
    }
};

TEST_F(TemplateCopyTest, ASpawnedCopyIsInItsPlaceWhenItIsCreated) {
    engine.Types().Register<PlacementProbe>();
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 90, 0});
    std::unique_ptr<WorldObject> stored = engine.CreateDormantObject("Coin");
    stored->GetTransform().SetLocalPosition({1, 1, 1});
    stored->AddComponent<PlacementProbe>();
    stored->CreateDormantChild("Sparkle")->GetTransform().SetLocalPosition({0, 0, 2});

    struct Case {
        const char* name;
        SpawnPlacement placement;
        Vec3 position;
        Vec3 child;
        Vec3 forward;
    };
    const Quat faceRight = Quat::Euler({0, 90, 0});
    for (const Case& c : std::vector<Case>{
             {"placed as a root",
              {.position = Vec3{3, 0, 4}, .rotation = faceRight},
              {3, 0, 4},
              {5, 0, 4},
              {1, 0, 0}},
             {"placed in the world under a turned parent",
              {.parent = parent, .position = Vec3{3, 0, 4}},
              {3, 0, 4},
              {5, 0, 4},
              {1, 0, 0}},
             {"only a parent keeps the local placement",
              {.parent = parent},
              {11, 1, -1},
              {13, 1, -1},
              {1, 0, 0}},
             {"only a rotation keeps the position", {.rotation = faceRight}, {1, 1, 1}, {3, 1, 1}, {1, 0, 0}},
         }) {
        WorldObject* copy = engine.Spawn(*stored, c.placement);
        ASSERT_NE(copy, nullptr) << c.name;
        auto* probe = copy->GetComponent<PlacementProbe>();
        EXPECT_EQ(probe->parentAtCreation, c.placement.parent) << c.name;
        EXPECT_TRUE(NearlyEqual(probe->positionAtCreation, c.position)) << c.name;
        EXPECT_TRUE(NearlyEqual(probe->childAtCreation, c.child)) << c.name;
        EXPECT_TRUE(NearlyEqual(probe->forwardAtCreation, c.forward)) << c.name;
    }
    EXPECT_TRUE(NearlyEqual(stored->GetTransform().LocalPosition(), {1, 1, 1})) << "the source stays put";
}

TEST_F(TemplateCopyTest, UnregisteredComponentsAreLeftOutWithAnErrorLine) {
    std::unique_ptr<WorldObject> stored = engine.CreateDormantObject("Crate");
    stored->CreateDormantChild("Lid")->AddComponent<Unregistered>();
    AddRecorder(*stored, "Crate");

    // Without a parent argument the copy becomes a root of the live world.
    WorldObject* copy = engine.Spawn(*stored);
    ASSERT_NE(copy, nullptr);
    // Only the component is dropped. Its object is still copied, and so is the rest of the tree.
    EXPECT_EQ(copy->FindChild("Lid")->ComponentCount(), 0);
    EXPECT_NE(copy->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(sink.Contains("Copy of 'Crate/Lid'")) << sink.ErrorsJoined();
}

TEST_F(TemplateCopyTest, TemplateThatIsNotLoadedGivesAnErrorLine) {
    // Only the path is set and no tree has been loaded for it, so there is nothing to copy.
    TemplateRef missing{.path = "templates/Hider.json"};
    EXPECT_EQ(engine.Spawn(missing, parent), nullptr);
    EXPECT_TRUE(sink.Contains("templates/Hider.json")) << sink.ErrorsJoined();
    EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(TemplateCopyTest, StoredTreesStayApartFromTheLiveWorld) {
    std::unique_ptr<WorldObject> stored = engine.CreateDormantObject("Stored");
    WorldObject* storedChild = stored->CreateDormantChild("Part");
    std::unique_ptr<WorldObject> otherStored = engine.CreateDormantObject("Other");
    WorldObject* live = engine.CreateObject("Live");
    // Dormant children can be created only under a dormant object.
    EXPECT_EQ(live->CreateDormantChild("Nope"), nullptr);

    live->SetParent(stored.get());
    storedChild->SetParent(nullptr);
    storedChild->SetParent(live);
    // The root of a stored tree is owned by its unique_ptr, so it is refused a parent even in
    // another stored tree. Only the parts below it can move.
    otherStored->SetParent(stored.get());
    EXPECT_EQ(live->Parent(), nullptr);
    EXPECT_FALSE(live->IsDormant());
    EXPECT_EQ(storedChild->Parent(), stored.get());
    EXPECT_TRUE(storedChild->IsDormant());
    EXPECT_EQ(otherStored->Parent(), nullptr);
    EXPECT_EQ(stored->ChildCount(), 1);
    EXPECT_EQ(sink.CountErrors(), 4) << sink.ErrorsJoined();
    EXPECT_TRUE(sink.Contains("'Stored/Part' cannot move out of its stored tree")) << sink.ErrorsJoined();

    // Within stored trees, parts may be moved and copied freely; nothing of them runs.
    storedChild->SetParent(otherStored.get());
    EXPECT_EQ(storedChild->Parent(), otherStored.get());
    AddRecorder(*storedChild, "Part");
    // The copy takes its state from where it is put: under a dormant parent it is dormant and
    // stays silent. `stored` had lost its only child to `otherStored`, so it now holds just this
    // copy, as Other/Part.
    WorldObject* nested = engine.Spawn(*otherStored, stored.get());
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->Parent(), stored.get());
    EXPECT_TRUE(nested->IsDormant());
    EXPECT_TRUE(nested->FindChild("Part")->IsDormant());
    EXPECT_THAT(journal.Take(), IsEmpty());

    WorldObject* copy = engine.Spawn(*stored, parent);
    // Only "Part" carries a recorder, so it alone shows that the whole tree came alive.
    EXPECT_THAT(journal.Take(), ElementsAre("Part.create", "Part.enable"));
    EXPECT_TRUE(copy->FindChild("Other/Part")->ActiveInWorld());
    // Stored trees are not counted as roots, and the last copy hangs under `parent`.
    EXPECT_EQ(engine.RootCount(), 3) << "Outside, Parent, Live";
}

} // namespace
} // namespace lantern
