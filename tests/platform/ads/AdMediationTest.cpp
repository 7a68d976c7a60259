#include "AdScene.h"

#include <optional>
#include <thread>
#include <vector>

namespace lantern::testing {
namespace {

using AdMediationTest = AdScene;

// Granting the reward does not close the video; Close is a separate act, so a case can check what
// each one reports.
enum class Act { GrantReward, Close, FailToDisplay };

struct Step {
    Act act;
    // Every outcome so far, after the frame that follows the act.
    std::string outcomesAfter;
};

struct OutcomeCase {
    const char* name;
    bool rewardedLoaded;
    bool interstitialLoaded;
    bool substitute;
    // What was reported before the request returned.
    std::string outcomesInCall;
    // Empty when no advert may appear; otherwise also the kind whose reload is checked at the end.
    std::optional<AdKind> shown;
    std::vector<Step> steps;
};

TEST_F(AdMediationTest, EachRequestEndsInTheOutcomeOfWhatWasShown) {
    const OutcomeCase cases[] = {
        {"video watched to its reward, then closed",
         true,
         false,
         true,
         "",
         AdKind::Rewarded,
         {{Act::GrantReward, ""}, {Act::Close, "C"}}},
        {"video closed before its reward", true, false, true, "", AdKind::Rewarded, {{Act::Close, "F"}}},
        {"video preferred when both are loaded", true, true, true, "", AdKind::Rewarded, {{Act::Close, "F"}}},
        {"interstitial in place of the missing video",
         false,
         true,
         true,
         "",
         AdKind::Interstitial,
         {{Act::GrantReward, ""}, {Act::Close, "C"}}},
        {"no substitute without the setting", false, true, false, "F", std::nullopt, {}},
        {"nothing loaded", false, false, true, "F", std::nullopt, {}},
        {"video fails to display", true, false, true, "", AdKind::Rewarded, {{Act::FailToDisplay, "F"}}},
        {"substitute fails to display",
         false,
         true,
         true,
         "",
         AdKind::Interstitial,
         {{Act::FailToDisplay, "F"}}},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine{EngineDef{.logSink = &log}};
        auto scriptedNetwork = std::make_unique<ScriptedAdNetwork>();
        auto scriptedPresenter = std::make_unique<ScriptedAdPresenter>();
        ScriptedAdNetwork& net = *scriptedNetwork;
        ScriptedAdPresenter& screen = *scriptedPresenter;
        AdMediation* ads = InstallAds(
            engine, AdsDef{.network = std::move(scriptedNetwork), .presenter = std::move(scriptedPresenter)});
        ads->Setup(c.substitute, Color{});
        if (c.rewardedLoaded) {
            net.Succeed(AdKind::Rewarded);
        }
        if (c.interstitialLoaded) {
            net.Succeed(AdKind::Interstitial);
        }
        engine.Tick(FRAME);

        std::string got;
        ads->ShowRewardedVideo([&got] { got += 'C'; }, [&got] { got += 'F'; }, "winx2");
        EXPECT_EQ(got, c.outcomesInCall);
        EXPECT_EQ(screen.Showing(), c.shown);
        for (const Step& step : c.steps) {
            if (step.act == Act::GrantReward) {
                screen.GrantReward();
            } else if (step.act == Act::Close) {
                screen.Close();
            } else {
                screen.FailToDisplay();
            }
            engine.Tick(FRAME);
            EXPECT_EQ(got, step.outcomesAfter);
        }
        for (int i = 0; i < 3; ++i) {
            engine.Tick(FRAME);
        }
        EXPECT_EQ(got, c.steps.empty() ? c.outcomesInCall : c.steps.back().outcomesAfter) << "late report";
        if (c.shown.has_value()) {
            EXPECT_TRUE(net.IsLoading(*c.shown)) << "the next advert of the kind shown is loading";
            EXPECT_EQ(net.LoadCount(*c.shown), 2);
        }
    }
}

TEST_F(AdMediationTest, OutcomesArriveInAFrameOnTheMainThreadWhateverThreadReports) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> outcomeThreads;
    mediation->Setup(true, Color{});
    std::thread([&] { network->Succeed(AdKind::Rewarded); }).join();
    EXPECT_FALSE(mediation->IsLoaded(AdKind::Rewarded)) << "a load result waits for the next frame";
    Frame();
    ASSERT_TRUE(mediation->IsLoaded(AdKind::Rewarded));

    mediation->ShowRewardedVideo([&] { outcomeThreads.push_back(std::this_thread::get_id()); }, [] {},
                                 "winx2");
    std::thread([&] {
        presenter->GrantReward();
        presenter->Close();
    }).join();
    EXPECT_TRUE(outcomeThreads.empty()) << "nothing is delivered on the reporting thread";
    Frame();
    ASSERT_EQ(outcomeThreads.size(), 1u);
    EXPECT_EQ(outcomeThreads[0], mainThread);
}

TEST_F(AdMediationTest, ARequestWhileAnAdvertIsUpFailsAtOnceAndTheFirstKeepsItsOutcome) {
    SetUpWith(true, true);
    std::string first;
    std::string second;
    RequestVideo(first);
    ASSERT_EQ(presenter->Showing(), AdKind::Rewarded);
    RequestVideo(second);
    EXPECT_EQ(second, "F");
    presenter->GrantReward();
    presenter->Close();
    Frame();
    EXPECT_EQ(first, "C");
    EXPECT_EQ(second, "F");
}

TEST_F(AdMediationTest, APlainInterstitialNeverReportsToARewardedRequest) {
    SetUpWith(false, true);
    RequestVideo(outcomes);
    ASSERT_EQ(presenter->Showing(), AdKind::Interstitial);
    presenter->FailToDisplay();
    Frame();
    network->Succeed(AdKind::Interstitial);
    Frame();

    ASSERT_TRUE(mediation->ShowInterstitial("win_game"));
    presenter->Close();
    Frame();
    EXPECT_EQ(outcomes, "F") << "the failed substitute ended its request; the later advert is not its";
}

TEST_F(AdMediationTest, AnOutcomeMayAskForTheNextVideoAtOnce) {
    SetUpWith(true, true);
    std::string retried;
    // The failure action makes a new request while the first outcome is still being delivered, so
    // the mediation must have finished with the old request before calling it.
    mediation->ShowRewardedVideo([] {}, [&] { RequestVideo(retried); }, "lose_collect_coin");
    presenter->Close();
    Frame();
    EXPECT_EQ(presenter->Showing(), AdKind::Interstitial) << "the closed video's kind is reloading";
    // This closes the interstitial that answers the retry, and a substitute completes on closing.
    presenter->Close();
    Frame();
    EXPECT_EQ(retried, "C");
}

// Covers null actions on both paths: a reward followed by a close, and a request that fails
// because nothing is loaded.
TEST_F(AdMediationTest, RequestsWithoutActionsShowAndReportToNobody) {
    SetUpWith(true, false);
    mediation->ShowRewardedVideo(nullptr, nullptr, "unlock_skin");
    EXPECT_EQ(presenter->Showing(), AdKind::Rewarded);
    presenter->GrantReward();
    presenter->Close();
    Frame();
    mediation->ShowRewardedVideo(nullptr, nullptr, "unlock_skin"); // nothing loaded now
    EXPECT_FALSE(mediation->IsShowingFullScreen());
}

TEST_F(AdMediationTest, InterstitialShowsOnlyWhenLoadedAndNotOverAnotherAdvert) {
    mediation->Setup(true, Color{});
    // Nothing has loaded yet, so the request is refused and returns false.
    EXPECT_FALSE(mediation->ShowInterstitial("win_game"));
    network->Succeed(AdKind::Interstitial);
    network->Succeed(AdKind::Rewarded);
    Frame();
    RequestVideo(outcomes);
    EXPECT_FALSE(mediation->ShowInterstitial("win_game")) << "a video is up";
    presenter->Close();
    Frame();
    EXPECT_TRUE(mediation->ShowInterstitial("lose_game"));
    // Showing an advert uses it up; another has to load before the next show.
    EXPECT_FALSE(mediation->IsLoaded(AdKind::Interstitial));
    // Counts only the accepted request, which proves that the two refused ones never reached the
    // presenter.
    EXPECT_EQ(presenter->ShowCount(AdKind::Interstitial), 1);
}

TEST_F(AdMediationTest, BannerIsReadyOnceLoadedAndShowsOnTheColourGivenAtSetUp) {
    mediation->Setup(true, Color{0, 0, 0, 0});
    mediation->ShowBanner();
    EXPECT_FALSE(presenter->IsBannerShown()) << "no banner loaded yet";
    EXPECT_FALSE(mediation->IsBannerReady());
    network->Succeed(AdKind::Banner);
    EXPECT_FALSE(mediation->IsBannerReady()) << "the load is seen in the next frame";
    Frame();
    ASSERT_TRUE(mediation->IsBannerReady());
    mediation->ShowBanner();
    // Loading alone makes the banner ready; this second ShowBanner call is made once that is so.
    EXPECT_TRUE(presenter->IsBannerShown());
    EXPECT_EQ(presenter->BannerBackground(), (Color{0, 0, 0, 0}));
    mediation->HideBanner();
    EXPECT_FALSE(presenter->IsBannerShown());
}

} // namespace
} // namespace lantern::testing
