#include "core/Engine.h"
#include "core/FrameRunner.h"
#include "support/CapturingLogSink.h"
#include "support/RecordingComponent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lantern {
namespace {

using ::testing::ElementsAre;

constexpr float FRAME = 0.02f;

// Writes its hooks into the journal under its name.
class PhaseProbe : public EngineSystem {
public:
    PhaseProbe(std::string name, FramePhase phase, CallJournal& journal)
        : name(std::move(name)), phase(phase), journal(journal) {}

    FramePhase Phase() const override { return phase; }
    void OnFrameBegin(Engine&) override { journal.entries.push_back(name + ".begin"); }
    void OnFrameEnd(Engine&) override { journal.entries.push_back(name + ".end"); }
    void OnSuspendedFrame(Engine&, float realSeconds) override {
        journal.entries.push_back(name + ".suspended " +
                                  std::to_string(static_cast<int>(realSeconds * 1000)));
    }
    void OnSuspendedChanged(Engine&, bool suspended) override {
        journal.entries.push_back(name + (suspended ? ".stop" : ".go"));
    }

protected:
    std::string name;
    FramePhase phase;
    CallJournal& journal;
};

class FrameOrderTest : public ::testing::Test {
protected:
    void AddProbe(std::string name, FramePhase phase) {
        engine.AddSystem(std::make_unique<PhaseProbe>(std::move(name), phase, journal));
    }

    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    CallJournal& journal = InstallJournal(engine);
};

TEST_F(FrameOrderTest, SystemsRunByPhaseWhateverTheirInstallOrder) {
    AddProbe("draw", FramePhase::Drawing);
    AddProbe("ui", FramePhase::Interface);
    AddProbe("camera", FramePhase::Cameras);
    AddProbe("pose", FramePhase::Animation);
    AddProbe("physics", FramePhase::Simulation);
    AddProbe("keys", FramePhase::Input);
    AddProbe("loads", FramePhase::Services);
    AddProbe("tweens", FramePhase::Simulation);

    engine.Tick(FRAME);

    EXPECT_THAT(journal.Take(),
                ElementsAre("loads.begin", "keys.begin", "physics.begin", "tweens.begin", "pose.begin",
                            "camera.begin", "ui.begin", "draw.begin", "loads.end", "keys.end", "physics.end",
                            "tweens.end", "pose.end", "camera.end", "ui.end", "draw.end"));
}

// A facility installed lazily from inside a frame (debug lines drawn by a system) must not
// make the engine call a system twice or skip one.
class InstallingProbe : public PhaseProbe {
public:
    using PhaseProbe::PhaseProbe;
    void OnFrameBegin(Engine& engine) override {
        PhaseProbe::OnFrameBegin(engine);
        if (!installed) {
            installed = true;
            engine.AddSystem(std::make_unique<PhaseProbe>("late", FramePhase::Services, journal));
        }
    }

private:
    bool installed = false;
};

TEST_F(FrameOrderTest, ASystemAddedInsideAFrameTakesItsPhaseFromTheNextFrame) {
    AddProbe("input", FramePhase::Input);
    engine.AddSystem(std::make_unique<InstallingProbe>("draw", FramePhase::Drawing, journal));
    engine.Tick(FRAME);
    EXPECT_THAT(journal.Take(),
                ElementsAre("input.begin", "draw.begin", "late.begin", "input.end", "draw.end", "late.end"));
    engine.Tick(FRAME);
    EXPECT_THAT(journal.Take(),
                ElementsAre("late.begin", "input.begin", "draw.begin", "late.end", "input.end", "draw.end"));
}

TEST_F(FrameOrderTest, SuspendedFramesPassNoGameTimeAndStepNoComponent) {
    AddProbe("ads", FramePhase::Services);
    WorldObject* object = engine.CreateObject("A");
    AddRecorder(*object, "A");
    engine.Tick(FRAME);
    journal.Take();
    const double scaledBefore = engine.GetTime().ScaledTime();
    const double unscaledBefore = engine.GetTime().UnscaledTime();
    const uint64_t framesBefore = engine.GetTime().FrameCount();

    engine.SetSuspended(SuspendReason::FullScreenAdvert, true);
    engine.SetSuspended(SuspendReason::Minimised, true);
    FrameRunner(engine, 0.25f).Frames(3);
    // One reason gone, another still holds the game.
    engine.SetSuspended(SuspendReason::FullScreenAdvert, false);
    engine.Tick(0.25f);

    EXPECT_THAT(journal.Take(), ElementsAre("ads.stop", "ads.suspended 250", "ads.suspended 250",
                                            "ads.suspended 250", "ads.suspended 250"));
    EXPECT_EQ(engine.GetTime().ScaledTime(), scaledBefore);
    EXPECT_EQ(engine.GetTime().UnscaledTime(), unscaledBefore);
    EXPECT_EQ(engine.GetTime().FrameCount(), framesBefore);
    EXPECT_TRUE(engine.IsSuspendedFor(SuspendReason::Minimised));

    engine.SetSuspended(SuspendReason::Minimised, false);
    engine.SetSuspended(SuspendReason::Minimised, false);
    engine.Tick(FRAME);
    EXPECT_THAT(journal.Take(), ElementsAre("ads.go", "ads.begin", "A.physics", "A.frame", "ads.end"));
    EXPECT_FALSE(engine.IsSuspended());
}

TEST_F(FrameOrderTest, DelayedRemovalsWaitOutASuspension) {
    WorldObject* doomed = engine.CreateObject("Doomed");
    engine.Destroy(doomed, 0.5f);
    engine.SetSuspended(SuspendReason::FocusLost, true);
    FrameRunner(engine, 0.1f).Frames(10);
    EXPECT_NE(engine.FindByName("Doomed"), nullptr);

    engine.SetSuspended(SuspendReason::FocusLost, false);
    FrameRunner(engine, FRAME).Frames(30);
    EXPECT_EQ(engine.FindByName("Doomed"), nullptr);
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
}

} // namespace
} // namespace lantern
