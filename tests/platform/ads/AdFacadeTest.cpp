/*
 * Checks the static ad facade, whose calls go to whichever mediation is current. With none,
 * nothing shows and a video request fails inside the call; with one, set-up, banners and videos
 * reach it. Installing a second mediation replaces the first, and destroying its engine leaves
 * none.
 */
#include "AdScene.h"

#include "ads/TrelMediation_AdaptSwitcher.h"

namespace lantern::testing {
namespace {

using Facade = TrelMediation_AdaptSwitcher;

TEST(AdFacadeTest, WithoutAMediationNothingShowsAndVideosFailAtOnce) {
    std::string outcomes;
    Facade::Setup(true);
    EXPECT_FALSE(Facade::IsBannerReady());
    Facade::ShowBanner();
    Facade::ShowInterstitial("win_game", 0);
    Facade::ShowRewardedVideo([&] { outcomes += 'C'; }, [&] { outcomes += 'F'; }, "winx2", 0);
    Facade::ShowRewardedVideo(nullptr, nullptr, "winx2", 0);
    // Only the first request could add a letter; the one with null actions must simply pass
    // without a crash.
    EXPECT_EQ(outcomes, "F");
}

class AdFacadeSceneTest : public AdScene {};

TEST_F(AdFacadeSceneTest, ReachesTheMediationOfTheRunningEngine) {
    Facade::bannerBackgroundColor = Color{0, 0, 0, 0};
    Facade::Setup(true);
    EXPECT_TRUE(mediation->IsSetUp());
    network->Succeed(AdKind::Banner);
    network->Succeed(AdKind::Interstitial);
    // Load results take effect in a frame, so the banner is not ready before this.
    Frame();
    ASSERT_TRUE(Facade::IsBannerReady());
    Facade::ShowBanner();
    EXPECT_EQ(presenter->BannerBackground(), (Color{0, 0, 0, 0}));

    // No video loaded: the interstitial stands in, and closing it completes.
    Facade::ShowRewardedVideo([&] { outcomes += 'C'; }, [&] { outcomes += 'F'; }, "boost_double_speed", 0);
    ASSERT_EQ(presenter->Showing(), AdKind::Interstitial);
    presenter->Close();
    Frame();
    EXPECT_EQ(outcomes, "C");
    EXPECT_TRUE(log.Contains("showing interstitial for 'boost_double_speed'"));
}

TEST_F(AdFacadeSceneTest, ANewEngineReplacesTheMediationAndShutdownClearsIt) {
    // Differs from the default, so the check for black below proves that installing resets it.
    Facade::bannerBackgroundColor = Color{1, 0, 0, 1};
    {
        Engine second{EngineDef{.logSink = &log}};
        auto scripted = std::make_unique<ScriptedAdNetwork>();
        // Taken before the pointer is moved away; the object itself stays where it is.
        ScriptedAdNetwork& secondNetwork = *scripted;
        AdMediation* replacement =
            InstallAds(second, AdsDef{.network = std::move(scripted),
                                      .presenter = std::make_unique<ScriptedAdPresenter>()});
        EXPECT_EQ(AdMediation::Current(), replacement);
        EXPECT_EQ(Facade::bannerBackgroundColor, Color::Black())
            << "installing starts from the default colour";
        Facade::Setup(true);
        EXPECT_TRUE(replacement->IsSetUp());
        EXPECT_FALSE(mediation->IsSetUp());
        secondNetwork.Succeed(AdKind::Banner);
        second.Tick(FRAME);
        EXPECT_TRUE(Facade::IsBannerReady());
    }
    // The second engine is gone with its block. The first mediation still exists but does not
    // become current again.
    EXPECT_EQ(AdMediation::Current(), nullptr);
    EXPECT_FALSE(Facade::IsBannerReady());
    Facade::ShowRewardedVideo(
        nullptr, [&] { outcomes += 'F'; }, "winx2", 0);
    EXPECT_EQ(outcomes, "F");
}

} // namespace
} // namespace lantern::testing
