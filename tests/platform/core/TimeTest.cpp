#include "core/Engine.h"
#include "support/CapturingLogSink.h"
#include "support/RecordingComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace lantern {
namespace {

TEST(TimeTest, FrameStepsRunEveryFramePhysicsStepsOnFixedScaledTime) {
    struct Case {
        const char* name;
        float timeScale;
        float frameSeconds;
        int frames;
        int expectedPhysicsSteps;
    };
    // The step count is scaled time divided by 0.02 s: 60 frames of 1/60 s make 1 s and so 50
    // steps, and 4 frames of 0.02 s at half speed make 0.04 s and so 2.
    const Case cases[] = {
        {"one step per 0.02 s frame", 1, 0.02f, 5, 5},
        {"several steps in one long frame", 1, 0.1f, 1, 5},
        {"a step every other short frame", 1, 0.01f, 4, 2},
        {"60 frames per second", 1, 1.0f / 60, 60, 50},
        {"half speed", 0.5f, 0.02f, 4, 2},
        {"paused", 0, 0.02f, 5, 0},
        {"zero-length frames", 1, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturingLogSink sink;
        Engine engine(EngineDef{.logSink = &sink});
        CallJournal& journal = InstallJournal(engine);
        Recorder* recorder = AddRecorder(*engine.CreateObject("A"), "A");
        std::vector<float> frameTimes;
        std::vector<float> physicsTimes;
        // DeltaTime depends on the callback that reads it: the scaled frame length in a frame
        // callback, the fixed step in a physics callback.
        recorder->onCallback = [&](Recorder& self, std::string_view callback) {
            if (callback == "frame") {
                frameTimes.push_back(self.GetTime().DeltaTime());
            } else if (callback == "physics") {
                physicsTimes.push_back(self.GetTime().DeltaTime());
            }
        };
        engine.GetTime().SetTimeScale(c.timeScale);

        for (int i = 0; i < c.frames; ++i) {
            engine.Tick(c.frameSeconds);
        }

        ASSERT_EQ(static_cast<int>(frameTimes.size()), c.frames) << "also at time scale 0";
        EXPECT_FLOAT_EQ(frameTimes.back(), c.frameSeconds * c.timeScale);
        EXPECT_EQ(static_cast<int>(physicsTimes.size()), c.expectedPhysicsSteps);
        // all_of is true for an empty list, so the cases without steps pass here; the check above
        // settles the count.
        EXPECT_TRUE(std::all_of(physicsTimes.begin(), physicsTimes.end(),
                                [](float dt) { return dt == Time::FIXED_STEP; }));
        EXPECT_EQ(engine.GetTime().FrameCount(), static_cast<uint64_t>(c.frames));
        EXPECT_NEAR(engine.GetTime().UnscaledTime(), c.frames * c.frameSeconds, 1e-5);
        EXPECT_NEAR(engine.GetTime().ScaledTime(), c.frames * c.frameSeconds * c.timeScale, 1e-5);
        journal.Take();
    }
}

TEST(TimeTest, BadFrameLengthsAndScalesCountAsZero) {
    Time time;
    time.SetTimeScale(-2);
    EXPECT_EQ(time.TimeScale(), 0);
    time.SetTimeScale(1);
    EXPECT_EQ(time.Advance(-1), 0);
    // NaN compares false with everything, so a test for negative lengths alone would let it
    // through.
    EXPECT_EQ(time.Advance(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(time.Advance(std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(time.UnscaledTime(), 0);
    // 0.04 s is two steps. A NaN or infinity kept in the running time would spoil every later
    // result.
    EXPECT_EQ(time.Advance(0.04f), 2) << "the clock still runs after a bad frame";
}

TEST(TimeTest, AHugeFrameRunsAtMostTheStepCapAndTheClockGoesOnAfterIt) {
    Time time;
    EXPECT_EQ(time.Advance(1e9f), Time::MAX_STEPS_PER_FRAME);
    // Exactly one step: time beyond the cap is discarded, not carried into later frames.
    EXPECT_EQ(time.Advance(Time::FIXED_STEP), 1) << "the dropped rest does not pile up";
    // 1 s needs 50 steps, so the cap must not be lower than that.
    EXPECT_EQ(time.Advance(1.0f), 50) << "a long frame under the cap still runs every step";
}

} // namespace
} // namespace lantern
