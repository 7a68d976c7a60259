#include "ads/TestAdNetwork.h"
#include "ads/AdMediation.h"
#include "ads/ScriptedAdPresenter.h"
#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "support/CapturingLogSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace lantern::testing {
namespace {

// One row of settings with the result they must lead to; `reason` is compared whole, and is empty
// for a successful load.
struct LoadCase {
    const char* name;
    std::string sdkKey;
    TestAdUnitSettings unit;
    bool loaded;
    std::string reason;
};

TEST(TestAdNetworkTest, LoadsEndAfterTheirTimeWithTheResultTheSettingsGive) {
    const TestAdUnitSettings unit{.adUnitId = "unit", .fillRate = 1, .failureRate = 0, .loadSeconds = 1};
    const LoadCase cases[] = {
        {"always fills", "key", unit, true, ""},
        {"never fills", "key", {.adUnitId = "unit", .fillRate = 0, .loadSeconds = 1}, false, "no fill"},
        {"always fails",
         "key",
         {.adUnitId = "unit", .failureRate = 1, .loadSeconds = 1},
         false,
         "network error"},
        {"no SDK key", "", unit, false, "no SDK key set"},
        {"no ad unit id", "key", {.adUnitId = "", .loadSeconds = 1}, false, "no ad unit id set"},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh generator and network, so no draw or pending load carries over
        // from the row before.
        Random random(3);
        TestAdNetworkSettings settings{.sdkKey = c.sdkKey};
        settings.Unit(AdKind::Rewarded) = c.unit;
        TestAdNetwork network(random, settings);
        // Stays empty until the callback runs, which tells "still loading" apart from "ended in
        // failure".
        std::optional<AdLoadResult> result;
        network.Load(AdKind::Rewarded, [&](AdLoadResult ended) { result = ended; });
        // Two steps of 0.5 add up to exactly 1 in binary floating point, so the second one lands
        // on loadSeconds without rounding. Rows without a key or unit id must wait that long too,
        // not fail at once.
        network.Update(0.5f);
        EXPECT_FALSE(result.has_value()) << "still loading after half its time";
        network.Update(0.5f);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->loaded, c.loaded);
        EXPECT_EQ(result->reason, c.reason);
    }
}

TEST(TestAdNetworkTest, PartialRatesFollowTheSeededGenerator) {
    TestAdNetworkSettings settings{.sdkKey = "key"};
    settings.Unit(AdKind::Interstitial) = {
        .adUnitId = "unit", .fillRate = 0.5f, .failureRate = 0.2f, .loadSeconds = 0};
    // Builds its own generator and network for each call, so the seed is the only thing that can
    // differ between two runs. The result holds one letter per load, 'L' for loaded and 'x' for
    // failed.
    auto run = [&](uint32_t seed) {
        Random random(seed);
        TestAdNetwork network(random, settings);
        std::string results;
        for (int i = 0; i < 400; ++i) {
            network.Load(AdKind::Interstitial,
                         [&](AdLoadResult ended) { results += ended.loaded ? 'L' : 'x'; });
            // With loadSeconds at 0, an Update of no time is enough to end the load.
            network.Update(0);
        }
        return results;
    };
    std::string results = run(11);
    EXPECT_EQ(results, run(11)) << "a seed replays";
    // The bounds are 120 and 200 loads around the expected 160. The seed is fixed, so the count is
    // the same on every run.
    auto loaded = std::count(results.begin(), results.end(), 'L');
    EXPECT_GT(loaded, 400 * 0.3); // expected 0.8 * 0.5 = 0.4 of the loads
    EXPECT_LT(loaded, 400 * 0.5);
}

class TestAdNetworkContentTest : public ::testing::Test {
protected:
    // Content goes in first because the ads read `configPath` through it. AdsDef::network is left
    // unset, so the network comes from that file.
    void Install(const std::string& root, const std::string& configPath) {
        InstallContent(engine, ContentDef{.root = root});
        InstallAds(engine,
                   AdsDef{.configPath = configPath, .presenter = std::make_unique<ScriptedAdPresenter>()});
    }

    // Declared before the engine so that it is destroyed after it; the engine keeps a pointer to
    // this sink.
    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
};

TEST_F(TestAdNetworkContentTest, TheGameSettingsReadCleanlyAndTheBannerLoadsInOneSecond) {
    Install(LANTERN_CONTENT_DIR, "ads/TestNetwork.json");
    AdMediation* mediation = AdMediation::Current();
    mediation->Setup(true, Color{});
    // Setup starts the banner's load, so it must still be pending after 0.5 s and be done at 1 s.
    engine.Tick(0.5f);
    EXPECT_FALSE(mediation->IsBannerReady());
    engine.Tick(0.5f);
    EXPECT_TRUE(mediation->IsBannerReady());
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

TEST_F(TestAdNetworkContentTest, TheSdkKeyNeverReachesTheLog) {
    for (const char* file : {"ads/AlwaysFails.json", "ads/BadValues.json", "ads/Malformed.json"}) {
        SCOPED_TRACE(file);
        // Each file gets its own engine, but all write to the one log, so the checks after the
        // loop cover every file.
        Engine each{EngineDef{.logSink = &log}};
        InstallContent(each, ContentDef{.root = LANTERN_TEST_DIR "/fixtures"});
        InstallAds(each, AdsDef{.configPath = file, .presenter = std::make_unique<ScriptedAdPresenter>()});
        AdMediation::Current()->Setup(true, Color{});
        // 200 frames of 0.5 s make 100 s. The pauses before the sixth failure add up to 2 + 4 + 8
        // + 16 + 32 = 62 s, so the line announcing 64 s has time to appear.
        for (int i = 0; i < 200; ++i) {
            each.Tick(0.5f);
        }
    }
    // These two lines show that the failures really were logged; without them the check for the
    // key could pass on an empty log.
    EXPECT_TRUE(log.Contains("failed to load (network error); next try in 64 s"));
    EXPECT_TRUE(log.Contains("is not valid JSON"));
    EXPECT_FALSE(log.Contains("fixture-secret-key"));
}

TEST_F(TestAdNetworkContentTest, BadValuesAreReportedByFieldAndTheRestStillCounts) {
    Install(LANTERN_TEST_DIR "/fixtures", "ads/BadValues.json");
    for (const char* line : {"ads/BadValues.json: banner.adUnitId must be a text",
                             "ads/BadValues.json: banner.fillRate must be a number from 0 to 1; keeping 1",
                             "ads/BadValues.json: interstitial.failureRate must be a number from 0 to 1",
                             "ads/BadValues.json: interstitial.refreshSeconds is not a setting of an ad unit",
                             "ads/BadValues.json: rewarded must be an object",
                             "ads/BadValues.json: mediationDebugger is not a setting of the test network"}) {
        EXPECT_TRUE(log.Contains(line)) << line << "\n" << log.ErrorsJoined();
    }
    // The banner's good value (its load time) still counts; its id does not, so it fails.
    AdMediation* mediation = AdMediation::Current();
    mediation->Setup(true, Color{});
    // The failure has to show after this single frame, so the load time read from the file can be
    // no longer than 0.25 s.
    engine.Tick(0.25f);
    EXPECT_TRUE(log.Contains("banner failed to load (no ad unit id set)"));
}

TEST_F(TestAdNetworkContentTest, ANumberBeyondADoublesRangeIsAnErrorNamingTheFile) {
    Install(LANTERN_TEST_DIR "/fixtures", "ads/HugeNumber.json");
    EXPECT_TRUE(log.Contains("ads/HugeNumber.json holds a value that cannot be read")) << log.ErrorsJoined();
    EXPECT_FALSE(log.Contains("fixture-secret-key"));
}

TEST_F(TestAdNetworkContentTest, WithoutAContentLibraryTheErrorNamesTheFix) {
    // Calls InstallAds directly, since the fixture's Install would add the content library first.
    InstallAds(engine, AdsDef{.presenter = std::make_unique<ScriptedAdPresenter>()});
    EXPECT_TRUE(log.Contains("install the content library before the ads"));
}

} // namespace
} // namespace lantern::testing
