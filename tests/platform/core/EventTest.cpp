#include "core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lantern {
namespace {

using ::testing::ElementsAre;

// Stands for an object that owns its event as a member, so destroying it destroys the event too.
struct Hider {
    Event<const std::string&, int> OnCaught;
};

TEST(EventTest, HandlersRunInSubscriptionOrderUntilRemoved) {
    Event<int> onScore;
    std::vector<std::string> calls;
    Subscription first =
        onScore.Subscribe([&](int points) { calls.push_back("first " + std::to_string(points)); });
    Subscription second =
        onScore.Subscribe([&](int points) { calls.push_back("second " + std::to_string(points)); });
    Subscription third =
        onScore.Subscribe([&](int points) { calls.push_back("third " + std::to_string(points)); });

    onScore.Raise(5);
    EXPECT_THAT(calls, ElementsAre("first 5", "second 5", "third 5"));

    calls.clear();
    second.Unsubscribe();
    // Unsubscribing again, or through a subscription that was never attached, does nothing.
    second.Unsubscribe();
    Subscription().Unsubscribe();
    onScore.Raise(7);
    EXPECT_THAT(calls, ElementsAre("first 7", "third 7"));
    EXPECT_EQ(onScore.HandlerCount(), 2);
    EXPECT_TRUE(second.IsEmpty());
}

TEST(EventTest, HandlersMayChangeSubscriptionsWhileTheEventIsRaised) {
    Event<> onTick;
    std::vector<std::string> calls;
    Subscription selfRemoving;
    Subscription removedByOther;
    Subscription late;

    Subscription adder = onTick.Subscribe([&] {
        calls.push_back("adder");
        if (late.IsEmpty()) {
            late = onTick.Subscribe([&] { calls.push_back("late"); });
        }
    });
    selfRemoving = onTick.Subscribe([&] {
        calls.push_back("self-removing");
        selfRemoving.Unsubscribe();
        removedByOther.Unsubscribe();
    });
    removedByOther = onTick.Subscribe([&] { calls.push_back("removed by other"); });
    int raisedFromInside = 0;
    Subscription nested = onTick.Subscribe([&] {
        calls.push_back("nested raise");
        if (raisedFromInside++ == 0) {
            onTick.Raise();
        }
    });

    onTick.Raise();
    // The nested raise sees the handler added during the outer one, which does not.
    EXPECT_THAT(calls,
                ElementsAre("adder", "self-removing", "nested raise", "adder", "nested raise", "late"));

    calls.clear();
    onTick.Raise();
    EXPECT_THAT(calls, ElementsAre("adder", "nested raise", "late"));
}

TEST(EventTest, AHandlerMayDestroyTheEventsOwner) {
    auto hider = std::make_unique<Hider>();
    std::vector<std::string> calls;
    Subscription kept;
    Subscription first = hider->OnCaught.Subscribe([&](const std::string& by, int points) {
        calls.push_back("caught by " + by);
        hider.reset();
    });
    kept = hider->OnCaught.Subscribe([&](const std::string& by, int points) { calls.push_back("second"); });

    std::string seeker = "seeker";
    hider->OnCaught.Raise(seeker, 3);
    EXPECT_EQ(hider, nullptr);
    EXPECT_THAT(calls, ElementsAre("caught by seeker", "second"));
    kept.Unsubscribe();
    EXPECT_TRUE(kept.IsEmpty());
}

// A listener that keeps its subscription as a field, as game code does.
struct Tracker {
    explicit Tracker(Hider& hider, std::vector<std::string>& calls)
        : onCaught(hider.OnCaught.Subscribe(
              [this, &calls](const std::string& by, int) { calls.push_back(name + " saw " + by); })) {}
    std::string name = "tracker";
    Subscription onCaught;
};

TEST(EventTest, ASubscriptionEndsWithItsOwnerAndMovesWithoutEnding) {
    Hider hider;
    std::vector<std::string> calls;
    auto tracker = std::make_unique<Tracker>(hider, calls);
    hider.OnCaught.Raise("seeker", 1);
    tracker.reset();
    hider.OnCaught.Raise("seeker", 2);
    EXPECT_THAT(calls, ElementsAre("tracker saw seeker")) << "a dead listener is never called";

    calls.clear();
    Subscription moved;
    {
        Subscription original =
            hider.OnCaught.Subscribe([&](const std::string&, int) { calls.push_back("a"); });
        moved = std::move(original);
    }
    hider.OnCaught.Raise("seeker", 3);
    EXPECT_THAT(calls, ElementsAre("a")) << "the moved-to subscription owns the handler";
    moved = hider.OnCaught.Subscribe([&](const std::string&, int) { calls.push_back("b"); });
    hider.OnCaught.Raise("seeker", 4);
    EXPECT_THAT(calls, ElementsAre("a", "b")) << "a new value ends the old subscription";

    hider.OnCaught.Subscribe([&](const std::string&, int) { calls.push_back("detached"); }).Detach();
    moved.Unsubscribe();
    hider.OnCaught.Raise("seeker", 5);
    EXPECT_THAT(calls, ElementsAre("a", "b", "detached")) << "a detached handler lives with the event";
}

TEST(EventTest, SubscriptionsOutliveTheirEvent) {
    Subscription orphan;
    {
        // The inner scope ends the event's life before its subscription is used.
        Event<> onGone;
        orphan = onGone.Subscribe([] {});
    }
    orphan.Unsubscribe();
    EXPECT_TRUE(orphan.IsEmpty());

    Event<> onEmpty;
    onEmpty.Raise();
    EXPECT_EQ(onEmpty.HandlerCount(), 0);
}

} // namespace
} // namespace lantern
