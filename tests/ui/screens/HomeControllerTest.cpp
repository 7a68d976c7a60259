#include "ui/screens/HomeController.h"
#include "PopupWorld.h"
#include "support/CapturingLogSink.h"

#include "interface/TextLabel.h"
#include "ui/framework/UiConfig.h"
#include "ui/screens/CoinBarController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lantern {
namespace {

class HomeControllerTest : public ::testing::Test {
protected:
    HomeController* OpenHome() {
        HomeController* home = game.Open<HomeController>(UiConfig::Home);
        EXPECT_NE(home, nullptr);
        return home;
    }
    // The first level, whose match controller opens the home screen as it starts.
    HomeController* LoadLevel() {
        EXPECT_TRUE(game.world.Load("Level 1"));
        game.world.Frame();
        return dynamic_cast<HomeController*>(game.Screens().LoadedUI[UiConfig::Home].Get());
    }
    int Sounds() { return game.world.audio->PlayingCount(); }
    // Role choices that reached the match controller: each opens the boost offer.
    int BoostRequests() { return game.Records(UiConfig::Boost); }

    CapturingLogSink log;
    PopupWorld game{log};
};

TEST_F(HomeControllerTest, ShowsTheLevelCountedFromOneAndTheCoinTotal) {
    const struct {
        int curLevel;
        const char* shown;
    } cases[] = {{0, "LEVEL1"}, {4, "LEVEL5"}, {11, "LEVEL12"}};
    for (const auto& c : cases) {
        game.Progress().SetCurLevel(c.curLevel);
        HomeController* home = OpenHome();
        EXPECT_EQ(home->LevelText->text, c.shown);
        game.Screens().CloseUI(UiConfig::Home);
    }
    game.Progress().SetNumCoin(350);
    HomeController* home = OpenHome();
    game.world.Frame();
    auto* coins = home->Object().FindComponentInTree<CoinBarController>();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->CoinText->text, "350");
    game.Progress().SetNumCoin(120);
    EXPECT_EQ(coins->CoinText->text, "120") << "a purchase in the shop shows at once";
}

TEST_F(HomeControllerTest, ButtonsDoNothingWhileTheScreenSlidesIn) {
    HomeController* home = LoadLevel();
    ASSERT_NE(home, nullptr);
    game.world.Frame(5);
    ASSERT_TRUE(home->IsAnimRuning());
    int sounds = Sounds();
    const std::function<void()> taps[] = {
        [&] { home->OnSettingButtonClick(); }, [&] { home->OnSkinButtonClick(); },
        [&] { home->OnHideButtonClick(); }, [&] { home->OnSeekButtonClick(); }};
    for (const auto& tap : taps) {
        tap();
    }
    game.Settle();
    EXPECT_EQ(Sounds(), sounds) << "no click sound";
    EXPECT_FALSE(game.IsOpen(UiConfig::Setting));
    EXPECT_FALSE(game.IsOpen(UiConfig::Skin));
    EXPECT_TRUE(game.IsOpen(UiConfig::Home));
    EXPECT_EQ(BoostRequests(), 0);
    EXPECT_FALSE(home->IsAnimRuning()) << "in place after half a second";
}

// The developers' key opens the advert network's debugging screen over a shown home screen of
// a desktop build, and nowhere else; the screen changes nothing of the game.
TEST(HomeDevelopersKeyTest, ShowsTheAdDebuggerOnlyOverADesktopHomeScreen) {
    struct KeyCase {
        const char* name;
        PlatformKind platform;
        bool homeShown;
        bool debuggerShown;
    };
    const KeyCase cases[] = {
        {"desktop home screen", PlatformKind::DesktopLinux, true, true},
        {"desktop, home screen hidden", PlatformKind::DesktopLinux, false, false},
        {"a phone's build", PlatformKind::Android, true, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        CapturingLogSink log;
        PopupWorld game(log, {}, c.platform);
        game.Open<HomeController>(UiConfig::Home);
        game.Settle();
        if (!c.homeShown) {
            game.Screens().CloseUI(UiConfig::Home);
        }
        game.Pointer().PressKey(HomeController::TEST_ADS_KEY);
        game.world.Frame();
        game.Pointer().ReleaseKey(HomeController::TEST_ADS_KEY);
        game.world.Frame();
        EXPECT_EQ(game.world.presenter->IsDebugScreenShown(), c.debuggerShown);
        EXPECT_EQ(game.IsOpen(UiConfig::Home), c.homeShown) << "the screens stay as they were";
    }
}

TEST_F(HomeControllerTest, TestAdsShowsTheAdDebugger) {
    OpenHome()->TestAds();
    ASSERT_TRUE(game.world.presenter->DebugStatuses().has_value());
    EXPECT_EQ((*game.world.presenter->DebugStatuses())[static_cast<int>(AdKind::Banner)].loadAttempts, 1);
}

TEST_F(HomeControllerTest, HideOrSeekSlidesAwayAndChoosesTheRoleOnce) {
    for (bool seek : {false, true}) {
        SCOPED_TRACE(seek ? "seek" : "hide");
        log.lines.clear();
        HomeController* home = LoadLevel();
        game.Settle();
        int sounds = Sounds();
        game.Click(seek ? home->SeekButton : home->HideButton);
        EXPECT_EQ(Sounds(), sounds + 1);
        EXPECT_TRUE(home->IsAnimRuning());
        game.Click(seek ? home->SeekButton : home->HideButton);
        game.Click(seek ? home->HideButton : home->SeekButton);
        EXPECT_TRUE(game.IsOpen(UiConfig::Home)) << "still sliding out";
        EXPECT_EQ(BoostRequests(), 0) << "the role is chosen once the slide ends";
        game.Settle();
        EXPECT_FALSE(game.IsOpen(UiConfig::Home));
        EXPECT_FALSE(home->IsAnimRuning());
        EXPECT_EQ(BoostRequests(), 1) << "the taps while sliding out chose nothing";
        game.Screens().CloseUI(UiConfig::Boost);
    }
}

TEST_F(HomeControllerTest, SettingsAndShopOpenOverTheShownHomeScreen) {
    HomeController* home = LoadLevel();
    game.Settle();
    game.Click(home->SettingButton);
    EXPECT_TRUE(game.IsOpen(UiConfig::Setting));
    EXPECT_TRUE(game.IsOpen(UiConfig::Home));
    EXPECT_FALSE(home->IsAnimRuning());
    game.Settle();
    game.Screens().CloseUI(UiConfig::Setting);
    game.Click(home->SkinButton);
    EXPECT_TRUE(game.IsOpen(UiConfig::Skin));
    EXPECT_TRUE(game.IsOpen(UiConfig::Home));
}

} // namespace
} // namespace lantern
