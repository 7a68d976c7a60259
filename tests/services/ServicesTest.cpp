#include "services/Services.h"
#include "support/CapturingLogSink.h"

#include "core/Engine.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

// What a service offers, apart from being a component.
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual const char* Greeting() const = 0;
};

// A long-lived service of the start-up scene, like the one that keeps the coins.
class KeptService : public Component, public Greeter {
public:
    static constexpr ServiceRef<KeptService> Ins{};
    const char* Greeting() const override { return "kept"; }
    bool holdsPlace = false;

protected:
    void OnCreate() override { holdsPlace = Services::ClaimSingleInstance(*this, Object()); }
};

// One per level, like the match controller: the latest one is found.
class LevelService : public Component {};

class StandInGreeter : public Greeter {
public:
    const char* Greeting() const override { return "stand-in"; }
};

class ServicesTest : public ::testing::Test {
protected:
    KeptService* AddKept(const std::string& name) {
        return engine.CreateObject(name)->AddComponent<KeptService>();
    }

    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
};

TEST_F(ServicesTest, TheFirstSingleInstanceHoldsItsPlaceAcrossScenesAndACopyRemovesItself) {
    KeptService* first = AddKept("First");
    ASSERT_TRUE(first->holdsPlace);
    EXPECT_EQ(KeptService::Ins.Get(), first);
    EXPECT_TRUE(first->Object().IsKeptAlive());

    engine.RemoveSceneObjects();
    Ref<KeptService> copy = AddKept("Copy");
    EXPECT_FALSE(copy->holdsPlace);
    engine.Tick(0.02f);
    EXPECT_FALSE(copy.IsValid()) << "the copy removes its own object at the end of the frame";
    EXPECT_EQ(KeptService::Ins.Get(), first);

    engine.Destroy(&first->Object());
    engine.Tick(0.02f);
    EXPECT_FALSE(KeptService::Ins) << "a removed service is no longer found";
    KeptService* next = AddKept("Next");
    EXPECT_TRUE(next->holdsPlace) << "once the first is gone, the next one takes its place";
    EXPECT_EQ(KeptService::Ins.Get(), next);
}

TEST_F(ServicesTest, ARegisteredServiceReplacesTheEarlierOneAndReleasingTheEarlierLeavesItAlone) {
    LevelService* earlier = engine.CreateObject("Earlier")->AddComponent<LevelService>();
    Services::Register(*earlier);
    LevelService* later = engine.CreateObject("Later")->AddComponent<LevelService>();
    Services::Register(*later);
    EXPECT_EQ(Services::Find<LevelService>(), later);
    Services::Release(*earlier);
    EXPECT_EQ(Services::Find<LevelService>(), later);
    Services::Release(*later);
    EXPECT_EQ(Services::Find<LevelService>(), nullptr);
    EXPECT_FALSE(earlier->Object().IsKeptAlive()) << "a level's service is not kept across scenes";
}

TEST_F(ServicesTest, AStandInAnswersForItsKindWhileItsGuardLivesAndTheLatestWins) {
    KeptService* kept = AddKept("Kept");
    ASSERT_EQ(Services::Find<Greeter>(), kept) << "a service is found by what it offers, too";
    StandInGreeter outer;
    StandInGreeter inner;
    {
        ServiceStandIn<Greeter> first(outer);
        EXPECT_EQ(Services::Find<Greeter>(), &outer);
        {
            ServiceStandIn<Greeter> second(inner);
            EXPECT_EQ(Services::Find<Greeter>(), &inner);
        }
        EXPECT_EQ(Services::Find<Greeter>(), &outer);
        EXPECT_EQ(KeptService::Ins.Get(), kept) << "a stand-in for one kind leaves the others alone";
    }
    EXPECT_STREQ(Services::Find<Greeter>()->Greeting(), "kept");
}

} // namespace
} // namespace lantern
