#include "services/AdManager.h"
#include "support/CapturingLogSink.h"
#include "support/TestWorld.h"

#include "ads/AdMediation.h"
#include "ads/TrelMediation_AdaptSwitcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lantern {
namespace {

enum class Act { None, GrantReward, Close, FailToDisplay, AskAgain };

struct FaultCase {
    const char* name;
    // What the network managed to load before the request.
    bool videoLoaded;
    bool interstitialLoaded;
    std::vector<Act> acts;
    // Every outcome of the request, 'T' or 'F', and of a second request made while the first
    // was on screen.
    std::string outcomes;
    std::string secondOutcomes;
};

class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest() { Restart(); }

    // A new run with the advert service of the fixture scene; one run at a time, since the
    // service is a single instance.
    void Restart() {
        run.reset();
        run = std::make_unique<TestWorld>(TestWorldDef{.contentRoot = LANTERN_TEST_DIR "/fixtures"}, log);
        EXPECT_TRUE(run->Load("Ads"));
        run->Frame();
    }

    CapturingLogSink log;
    std::unique_ptr<TestWorld> run;
};

TEST_F(AdManagerTest, SetsUpTheMediationAndShowsTheBannerOnceOneHasLoaded) {
    ASSERT_TRUE(AdManager::Ins);
    EXPECT_TRUE(AdManager::Ins->Object().IsKeptAlive());
    AdMediation* mediation = AdMediation::Current();
    ASSERT_TRUE(mediation->IsSetUp());
    run->Frame(30);
    EXPECT_FALSE(run->presenter->IsBannerShown()) << "no banner has loaded";
    run->network->Succeed(AdKind::Banner);
    run->Frame(2);
    EXPECT_TRUE(run->presenter->IsBannerShown());
    EXPECT_EQ(run->presenter->BannerBackground(), (Color{0, 0, 0, 0}));
    AdManager::HideBanner();
    EXPECT_FALSE(run->presenter->IsBannerShown());
    run->network->Succeed(AdKind::Banner);
    run->Frame(5);
    EXPECT_FALSE(run->presenter->IsBannerShown()) << "the banner is shown once per run";
}

TEST_F(AdManagerTest, EveryRewardedRequestEndsInExactlyOneOutcomeWhateverTheNetworkDoes) {
    const FaultCase cases[] = {
        {"watched to the reward, then closed", true, false, {Act::GrantReward, Act::Close}, "T", ""},
        {"closed before the reward", true, false, {Act::Close}, "F", ""},
        {"no fill of either kind", false, false, {}, "F", ""},
        {"the video fails to display", true, false, {Act::FailToDisplay}, "F", ""},
        {"an interstitial in place of the missing video", false, true, {Act::Close}, "T", ""},
        {"the substitute fails to display", false, true, {Act::FailToDisplay}, "F", ""},
        {"asked again while the video is up",
         true,
         true,
         {Act::AskAgain, Act::GrantReward, Act::Close},
         "T",
         "F"},
        {"asked again, then closed early", true, false, {Act::AskAgain, Act::Close}, "F", "F"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        if (c.videoLoaded) {
            run->network->Succeed(AdKind::Rewarded);
        } else {
            run->network->Fail(AdKind::Rewarded);
        }
        if (c.interstitialLoaded) {
            run->network->Succeed(AdKind::Interstitial);
        } else {
            run->network->Fail(AdKind::Interstitial);
        }
        run->Frame();

        std::string outcomes;
        std::string secondOutcomes;
        AdManager::ShowRewardVideo("winx2", [&](bool isComplete) { outcomes += isComplete ? 'T' : 'F'; });
        for (Act act : c.acts) {
            if (act == Act::GrantReward) {
                run->presenter->GrantReward();
            } else if (act == Act::Close) {
                run->presenter->Close();
            } else if (act == Act::FailToDisplay) {
                run->presenter->FailToDisplay();
            } else if (act == Act::AskAgain) {
                AdManager::ShowRewardVideo(
                    "unlock_skin", [&](bool isComplete) { secondOutcomes += isComplete ? 'T' : 'F'; });
            }
            run->Frame();
        }
        // Later loads and showings never report to an ended request.
        run->network->Succeed(AdKind::Rewarded);
        run->network->Succeed(AdKind::Interstitial);
        run->Frame(3);
        AdManager::ShowInterstitial("win_game");
        run->presenter->Close();
        run->Frame(3);
        EXPECT_EQ(outcomes, c.outcomes);
        EXPECT_EQ(secondOutcomes, c.secondOutcomes);
    }
}

TEST_F(AdManagerTest, NothingLoadedFailsBeforeTheCallReturnsAndAnEmptyCallbackHearsNothing) {
    std::vector<bool> heard;
    AdManager::ShowRewardVideo("boost_double_speed", [&](bool isComplete) { heard.push_back(isComplete); });
    EXPECT_EQ(heard, std::vector<bool>{false});
    AdManager::ShowInterstitial("lose_game");
    EXPECT_FALSE(run->presenter->Showing().has_value()) << "no interstitial loaded, none shown";

    run->network->Succeed(AdKind::Rewarded);
    run->Frame();
    AdManager::ShowRewardVideo("unlock_skin", nullptr);
    EXPECT_EQ(run->presenter->Showing(), AdKind::Rewarded);
    run->presenter->GrantReward();
    run->presenter->Close();
    run->Frame();
    EXPECT_FALSE(run->presenter->Showing().has_value());
}

TEST_F(AdManagerTest, ASecondCopyDoesNoSetUpAndLeavesTheFirstInPlace) {
    AdManager* first = AdManager::Ins.Get();
    TrelMediation_AdaptSwitcher::bannerBackgroundColor = Color{1, 0, 0, 1};
    run->World().CreateObject("Copy")->AddComponent<AdManager>();
    run->Frame(2);
    EXPECT_EQ(AdManager::Ins.Get(), first);
    EXPECT_EQ(run->World().FindByName("Copy"), nullptr);
    EXPECT_EQ(TrelMediation_AdaptSwitcher::bannerBackgroundColor, (Color{1, 0, 0, 1}));
}

} // namespace
} // namespace lantern
