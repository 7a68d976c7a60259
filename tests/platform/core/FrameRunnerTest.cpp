#include "core/FrameRunner.h"

#include "core/Engine.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

TEST(FrameRunnerTest, SecondsRoundToWholeFramesAndNothingRunsForNoTime) {
    struct Case {
        float frame;
        float seconds;
        int frames;
    };
    for (Case c : {Case{1.0f / 60, 1.0f, 60}, Case{0.1f, 0.44f, 4}, Case{0.1f, 0.46f, 5}, Case{0.02f, 0, 0},
                   Case{0.02f, -1, 0}, Case{0.02f, 0.004f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s of " << c.frame << " s frames");
        Engine engine;
        FrameRunner runner(engine, c.frame);
        runner.Seconds(c.seconds);
        EXPECT_EQ(runner.FramesRun(), c.frames);
        EXPECT_EQ(engine.GetTime().FrameCount(), static_cast<uint64_t>(c.frames));
    }
}

TEST(FrameRunnerTest, UntilAsksAfterEachFrameAndStopsOnTheFirstThatHolds) {
    Engine engine;
    FrameRunner runner(engine, 0.5f);
    std::vector<uint64_t> asked;
    auto frameFour = [&] {
        asked.push_back(engine.GetTime().FrameCount());
        return engine.GetTime().FrameCount() == 4;
    };
    EXPECT_TRUE(runner.Until(frameFour, 10));
    EXPECT_EQ(asked, (std::vector<uint64_t>{1, 2, 3, 4}));
    EXPECT_FALSE(runner.UntilFrames([] { return false; }, 3));
    EXPECT_EQ(runner.FramesRun(), 7);
    EXPECT_FALSE(runner.Until([] { return true; }, 0)) << "no frames, no answer";
    EXPECT_EQ(runner.FramesRun(), 7);
}

} // namespace
} // namespace lantern
