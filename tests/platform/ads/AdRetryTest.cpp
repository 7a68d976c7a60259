#include "AdScene.h"

namespace lantern::testing {
namespace {

using AdRetryTest = AdScene;

// [Units: s of unscaled time] from the frame that sees a failure to the load that retries it.
double SecondsUntilNextLoad(Engine& engine, ScriptedAdNetwork& network, AdKind kind, float frame) {
    double failedAt = engine.GetTime().UnscaledTime();
    for (int i = 0; i < 10000 && !network.IsLoading(kind); ++i) {
        engine.Tick(frame);
    }
    return engine.GetTime().UnscaledTime() - failedAt;
}

TEST_F(AdRetryTest, FailedLoadsAreRetriedAfterDoublingPausesOfUnscaledTime) {
    engine.GetTime().SetTimeScale(0); // a paused game still retries
    mediation->Setup(true, Color{});
    for (double expected : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0}) {
        ASSERT_TRUE(network->Fail(AdKind::Rewarded));
        Frame();
        EXPECT_DOUBLE_EQ(SecondsUntilNextLoad(engine, *network, AdKind::Rewarded, FRAME), expected);
    }
    EXPECT_EQ(network->LoadCount(AdKind::Rewarded), 8);
    EXPECT_TRUE(log.Contains("failed to load (no fill); next try in 64 s"));

    // A success ends the run of failures: the next failure waits 2 s again.
    network->Succeed(AdKind::Rewarded);
    Frame();
    RequestVideo(outcomes);
    presenter->Close();
    Frame();
    ASSERT_TRUE(network->Fail(AdKind::Rewarded));
    Frame();
    EXPECT_DOUBLE_EQ(SecondsUntilNextLoad(engine, *network, AdKind::Rewarded, FRAME), 2.0);
}

TEST_F(AdRetryTest, EachKindKeepsItsOwnRunOfFailures) {
    mediation->Setup(true, Color{});
    network->Fail(AdKind::Banner);
    Frame();
    SecondsUntilNextLoad(engine, *network, AdKind::Banner, FRAME);
    network->Fail(AdKind::Banner);
    network->Fail(AdKind::Interstitial);
    Frame();
    EXPECT_DOUBLE_EQ(SecondsUntilNextLoad(engine, *network, AdKind::Interstitial, FRAME), 2.0);
    EXPECT_FALSE(network->IsLoading(AdKind::Banner)) << "the banner's second failure waits 4 s";
    EXPECT_DOUBLE_EQ(SecondsUntilNextLoad(engine, *network, AdKind::Banner, FRAME), 2.0);
}

} // namespace
} // namespace lantern::testing
