#include "core/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lantern {
namespace {

// Counts what it is told about its object.
class Watcher : public Component {
public:
    void Watch(bool watch) { WatchObject(watch); }
    int moves = 0;
    int layers = 0;

protected:
    void OnObjectMoved() override { ++moves; }
    void OnObjectLayerChanged() override { ++layers; }
};

class WatchTest : public ::testing::Test {
protected:
    Watcher* WatcherOn(WorldObject* object) {
        auto* watcher = object->AddComponent<Watcher>();
        watcher->Watch(true);
        return watcher;
    }

    Engine engine;
};

TEST_F(WatchTest, AWatcherHearsEveryChangeThatCanMoveItsObjectAndNothingElse) {
    WorldObject* grandparent = engine.CreateObject("Grandparent");
    WorldObject* parent = engine.CreateObject("Parent", grandparent);
    WorldObject* object = engine.CreateObject("Object", parent);
    WorldObject* child = engine.CreateObject("Child", object);
    WorldObject* other = engine.CreateObject("Other");
    Watcher* watcher = WatcherOn(object);

    struct Case {
        const char* change;
        std::function<void()> make;
        bool heard;
    };
    const std::vector<Case> cases = {
        {"own position",
         [&] {
             object->GetTransform().SetLocalPosition({1, 0, 0});
         },
         true},
        {"own turn", [&] { object->GetTransform().RotateLocal(Vec3::Up(), 30); }, true},
        {"own scale",
         [&] {
             object->GetTransform().SetLocalScale({2, 2, 2});
         },
         true},
        {"a grandparent's move",
         [&] {
             grandparent->GetTransform().SetPosition({0, 4, 0});
         },
         true},
        {"a parent's turn", [&] { parent->GetTransform().SetRotation(Quat::AngleAxis(90, Vec3::Up())); },
         true},
        {"a new parent", [&] { object->SetParent(other, false); }, true},
        {"the new parent's move",
         [&] {
             other->GetTransform().SetPosition({0, 0, 3});
         },
         true},
        {"the old parent's move",
         [&] {
             parent->GetTransform().SetPosition({5, 0, 0});
         },
         false},
        {"a child's move",
         [&] {
             child->GetTransform().SetLocalPosition({0, 1, 0});
         },
         false},
        {"an unrelated move",
         [&] {
             grandparent->GetTransform().SetPosition({0, 0, 9});
         },
         false},
    };
    for (const Case& each : cases) {
        int before = watcher->moves;
        each.make();
        EXPECT_EQ(watcher->moves > before, each.heard) << each.change;
    }
    EXPECT_EQ(watcher->layers, 0);
    object->SetLayer(6);
    parent->SetLayer(7);
    EXPECT_EQ(watcher->layers, 1) << "only its own object's layer";

    watcher->Watch(false);
    int before = watcher->moves;
    other->GetTransform().SetPosition({1, 1, 1});
    object->SetLayer(5);
    EXPECT_EQ(watcher->moves, before) << "a watch that ended";
    EXPECT_EQ(watcher->layers, 1);
}

// Moves up the chain reach only subtrees that hold a watcher; the count of watchers below each
// object must follow moves between parents and removals, or a watcher would go unheard.
TEST_F(WatchTest, WatchersStayHeardAsTheirSubtreesMoveAndOthersAreRemoved) {
    WorldObject* level = engine.CreateObject("Level");
    WorldObject* left = engine.CreateObject("Left", level);
    WorldObject* right = engine.CreateObject("Right", level);
    WorldObject* elsewhere = engine.CreateObject("Elsewhere");
    Watcher* kept = WatcherOn(engine.CreateObject("Kept", left));
    WatcherOn(engine.CreateObject("Removed", right));
    WorldObject* carried = engine.CreateObject("Carried", left);
    Watcher* moved = WatcherOn(engine.CreateObject("Moved", carried));

    carried->SetParent(elsewhere);
    engine.Destroy(right);
    engine.Tick(0);
    ASSERT_EQ(level->ChildCount(), 1);

    int keptBefore = kept->moves;
    int movedBefore = moved->moves;
    level->GetTransform().SetPosition({0, 2, 0});
    EXPECT_EQ(kept->moves, keptBefore + 1);
    EXPECT_EQ(moved->moves, movedBefore) << "carried away to another parent";
    elsewhere->GetTransform().SetPosition({0, 2, 0});
    EXPECT_EQ(moved->moves, movedBefore + 1);

    // A removed watcher hears nothing more; a new one beside it is heard as the first was.
    engine.Destroy(kept);
    engine.Tick(0);
    Watcher* late = WatcherOn(engine.CreateObject("Late", left));
    level->GetTransform().SetPosition({0, 3, 0});
    EXPECT_EQ(late->moves, 1);
}

} // namespace
} // namespace lantern
