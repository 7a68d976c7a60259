#include "lantern/GameApp.h"
#include "lantern/StartupClock.h"
#include "support/CapturingLogSink.h"

#include "ads/AdKind.h"
#include "ads/AdMediation.h"
#include "ads/ScriptedAdNetwork.h"
#include "characters/PlayerControls.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/WorldObject.h"
#include "data/DynamicDataController.h"
#include "interface/Button.h"
#include "interface/TextLabel.h"
#include "interface/UiRect.h"
#include "prefs/PreferenceStore.h"
#include "support/ScratchFolder.h"
#include "ui/framework/CanvasManager.h"
#include "ui/framework/UiConfig.h"
#include "ui/screens/BoostController.h"
#include "ui/screens/CoinBarController.h"
#include "ui/screens/GameplayController.h"
#include "ui/screens/HomeController.h"
#include "ui/screens/LoseController.h"
#include "ui/screens/RateController.h"
#include "ui/screens/SettingController.h"
#include "ui/screens/SkinShopButtonController.h"
#include "ui/screens/SkinShopController.h"
#include "ui/screens/WinController.h"
#include "window/Window.h"
#include "window/WindowEventWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lantern {
namespace {

// [Units: frames of 1/60 s] upper bounds for waits that the game's own timings decide.
constexpr int SECONDS = 60;
constexpr int MATCH_FRAMES = 60 * SECONDS;

// The coin total the home screen's coin box shows.
std::string HomeCoins(HomeController& home) {
    auto* coins = home.Object().FindComponentInTree<CoinBarController>();
    return coins != nullptr && coins->CoinText ? coins->CoinText->text : "no coin box";
}

// The game in its window, played the way a person plays it: every tap and key goes into the
// window's system event queue and reaches the game through its own input path; the test only
// reads the screens to know where to aim and what to expect. Frames are the fixed 1/60 s and
// run as fast as they draw. Adverts come from a scripted network whose loads the test answers
// as soon as they are asked for. Every screen passed is saved as a PNG in the test's build
// folder, and its path printed.
//
// With a display (DISPLAY set, as under Xvfb) the window is a real one on it; without, SDL's
// off-screen driver draws it; where no GL context can be made at all, the tests skip.
class GameLoopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!DisplayAvailable()) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        shotFolder = std::filesystem::path(LANTERN_SHOT_DIR) /
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(shotFolder);
        std::filesystem::create_directories(shotFolder);
    }

    // Launches the game on a store that holds `coins`. The seed decides the computer
    // characters' play, and with it whether the keys below win or lose.
    void Launch(uint32_t seed, int coins = 0) {
        const std::string storePath = scratch.File("prefs.db");
        if (coins > 0) {
            Log storeLog;
            storeLog.SetSink(&startLog);
            PreferenceStore store = PreferenceStore::Open(storePath, storeLog);
            store.SetInt(DynamicDataController::CoinPrefString, coins);
        }
        LaunchOptions options;
        options.contentDir = LANTERN_CONTENT_DIR;
        options.storePath = storePath;
        options.fixedFrames = true;
        options.playUnfocused = true;
        options.seed = seed;
        app = std::make_unique<GameApp>(options, &log);
        auto network = std::make_unique<ScriptedAdNetwork>();
        ads = network.get();
        app->UseAdNetwork(std::move(network));
        const bool opened = app->OpenWindowed();
        if (app->GetWindow() == nullptr) {
            GTEST_SKIP() << "no window with a GL context can be opened here";
        }
        ASSERT_TRUE(opened);
        events.emplace(*app->GetWindow());
    }

    void Frame(PixelImage* picture = nullptr) {
        for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
            if (ads->IsLoading(kind)) {
                ads->Succeed(kind);
            }
        }
        ASSERT_TRUE(app->RunFrame(picture));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            Frame();
        }
        return done();
    }

    // Draws the next frame and saves it as NN_name.png.
    void Shot(const std::string& name) {
        PixelImage picture;
        Frame(&picture);
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d_", ++shots);
        const std::string path = (shotFolder / (prefix + name + ".png")).string();
        std::string error;
        EXPECT_TRUE(SavePng(picture, path, error)) << error;
        std::printf("screenshot %s\n", path.c_str());
    }

    // A press and, a frame later, its release, at the button's centre on screen.
    void Tap(const Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Object().ActiveInWorld()) << button->Object().Name() << " is not shown";
        const Vec2 point = button->Object().GetComponent<UiRect>()->ScreenRect().Center();
        events->MoveMouse(point);
        events->PressMouse(point);
        Frame();
        events->ReleaseMouse(point);
        Frame();
    }
    void Tap(const Ref<Button>& button) { Tap(button.Get()); }

    template <class T = BaseUIMenu> T* Shown(const std::string& name) const {
        CanvasManager* screens = CanvasManager::Ins.Get();
        return screens != nullptr ? dynamic_cast<T*>(screens->ShownUI(name)) : nullptr;
    }
    Engine& World() { return *app->GetEngine(); }
    WorldObject* AdvertPanel(const std::string& kind) {
        WorldObject* overlay = World().FindByName("AdOverlay");
        WorldObject* panel = overlay != nullptr ? overlay->FindChild(kind) : nullptr;
        return panel != nullptr && panel->ActiveInWorld() ? panel : nullptr;
    }
    const Button* AdvertClose(const std::string& kind) {
        WorldObject* panel = AdvertPanel(kind);
        WorldObject* close = panel != nullptr ? panel->FindChild("Close") : nullptr;
        return close != nullptr ? close->GetComponent<Button>() : nullptr;
    }

    // Start-up to the home screen taking taps, photographing the loading bar on the way.
    void StartToHome(uint32_t seed) {
        Launch(seed);
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        Frames(20);
        ASSERT_NE(Shown(UiConfig::Loading), nullptr);
        Shot("loading");
        ReachHome("home");
    }
    void ReachHome(const std::string& shot) {
        ASSERT_TRUE(RunUntil(&StartupClock::HomeAcceptsTaps, 10 * SECONDS))
            << "the home screen never took taps";
        Shot(shot);
    }

    // Plays a rewarded video to its reward and closes it, as a person who wants the reward does.
    void WatchVideo(const std::string& shot) {
        ASSERT_TRUE(RunUntil([this] { return AdvertPanel("Rewarded") != nullptr; }, SECONDS));
        Frames(30);
        Shot(shot);
        WorldObject* countdown = AdvertPanel("Rewarded")->FindChild("Countdown");
        ASSERT_TRUE(RunUntil([&] { return countdown->GetComponent<TextLabel>()->text == "Reward granted"; },
                             10 * SECONDS));
        Tap(AdvertClose("Rewarded"));
        ASSERT_EQ(AdvertPanel("Rewarded"), nullptr);
    }

    // The home screen's role button, then the boost offer answered by `answer`.
    void ChooseRole(bool seek, const std::function<void(BoostController&)>& answer) {
        HomeController* home = Shown<HomeController>(UiConfig::Home);
        ASSERT_NE(home, nullptr);
        Tap(seek ? home->SeekButton : home->HideButton);
        ASSERT_TRUE(RunUntil([this] { return Shown(UiConfig::Boost) != nullptr; }, 2 * SECONDS));
        Frames(20);
        Shot(seek ? "boost_offer_seek" : "boost_offer_hide");
        answer(*Shown<BoostController>(UiConfig::Boost));
        ASSERT_TRUE(RunUntil([this] { return Shown(UiConfig::Gameplay) != nullptr; }, SECONDS));
    }

    // Plays the match with the keys until its result screen shows, closing the interstitial
    // that comes with it; returns the verdict.
    std::string PlayToResult(bool steer) {
        Frames(2 * SECONDS);
        Shot("match_start");
        bool shotMidMatch = false;
        PlayerControls* player = World().FindFirst<PlayerControls>();
        const Vec3 start = player != nullptr ? player->Object().GetTransform().Position() : Vec3{};
        const Key keys[] = {Key::W, Key::D, Key::S, Key::A};
        int held = -1;
        for (int frame = 0; frame < MATCH_FRAMES; ++frame) {
            if (AdvertPanel("Interstitial") != nullptr || Shown(UiConfig::Win) != nullptr ||
                Shown(UiConfig::Lose) != nullptr) {
                break;
            }
            // Each key is held for two seconds, then the next: the character wanders the map.
            if (steer && frame % (2 * SECONDS) == 0) {
                if (held >= 0) {
                    events->ReleaseKey(keys[held]);
                }
                held = (held + 1) % 4;
                events->PressKey(keys[held]);
            }
            if (!shotMidMatch && frame == 10 * SECONDS) {
                shotMidMatch = true;
                if (player != nullptr) {
                    movedByKeys = (player->Object().GetTransform().Position() - start).Length();
                }
                Shot("match_playing");
                continue;
            }
            Frame();
        }
        if (held >= 0) {
            events->ReleaseKey(keys[held]);
        }
        if (AdvertPanel("Interstitial") != nullptr) {
            Frames(10);
            Shot("interstitial");
            Tap(AdvertClose("Interstitial"));
        }
        EXPECT_TRUE(
            RunUntil([this] { return Shown(UiConfig::Win) != nullptr || Shown(UiConfig::Lose) != nullptr; },
                     5 * SECONDS))
            << "no result screen after the match";
        Frames(30);
        const bool win = Shown(UiConfig::Win) != nullptr;
        const TextLabel* coins = win ? Shown<WinController>(UiConfig::Win)->CoinNumText.Get()
                                     : Shown<LoseController>(UiConfig::Lose)->CoinNumText.Get();
        resultCoins = coins != nullptr ? std::stoi(coins->text) : -1;
        Shot(win ? "win" : "lose");
        return win ? "win" : "lose";
    }

    // From the result screen, through a rate popup if one comes, to the next level's home.
    void LeaveResult(const std::string& verdict, bool watchVideo) {
        if (Shown<RateController>(UiConfig::Rate) != nullptr) {
            Shot("rate");
            Tap(Shown<RateController>(UiConfig::Rate)->laterButton);
        }
        if (verdict == "win") {
            WinController* screen = Shown<WinController>(UiConfig::Win);
            ASSERT_NE(screen, nullptr);
            Tap(watchVideo ? screen->X2Button : screen->NextButton);
        } else {
            LoseController* screen = Shown<LoseController>(UiConfig::Lose);
            ASSERT_NE(screen, nullptr);
            Tap(watchVideo ? screen->GetCoinButton : screen->ReplayButton);
        }
        if (watchVideo) {
            WatchVideo(verdict == "win" ? "video_double_coins" : "video_collect_coins");
        }
        ASSERT_TRUE(RunUntil([this] { return Shown(UiConfig::Loading) != nullptr; }, 2 * SECONDS))
            << "the result screen's button did not lead to the loading screen";
        Frames(20);
        Shot("loading_next");
        EXPECT_EQ(Shown(UiConfig::Gameplay), nullptr) << "the in-match screen closes with the result";
        ReachHome("home_next");
    }

    // The coins a result screen credits: a win's at once and once more for its video, a loss's
    // only for its video.
    int CreditedFor(const std::string& verdict, bool watchVideo) const {
        return verdict == "win" ? resultCoins * (watchVideo ? 2 : 1) : (watchVideo ? resultCoins : 0);
    }
    int SavedCoins() { return DynamicDataController::Ins->NumCoin(); }
    int SavedLevel() { return DynamicDataController::Ins->CurLevel(); }

    ScratchFolder scratch;
    CapturingLogSink startLog;
    CapturingLogSink log;
    std::filesystem::path shotFolder;
    int shots = 0;
    // The coins the last result screen showed.
    int resultCoins = -1;
    // [Units: m] how far the player's character had gone 10 s into the steered match.
    float movedByKeys = 0;
    std::unique_ptr<GameApp> app;
    ScriptedAdNetwork* ads = nullptr;
    std::optional<WindowEventWriter> events;
};

// Seeking: the boost offer declined, the match steered with the WASD keys (on this seed the
// seeker wins), the result screen's own button, then the next level's loading and home screens.
TEST_F(GameLoopWindowTest, SeekerDeclinesTheBoostAndPlaysOnToTheNextHome) {
    StartToHome(4);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    ASSERT_EQ(SavedLevel(), 0);
    ChooseRole(true, [this](BoostController& offer) { Tap(offer.nothanksButton); });
    const std::string verdict = PlayToResult(true);
    EXPECT_GT(movedByKeys, 2) << "the keys steer the seeker";
    LeaveResult(verdict, false);
    EXPECT_EQ(SavedCoins(), CreditedFor(verdict, false));
    EXPECT_EQ(SavedLevel(), verdict == "win" ? 1 : 0) << "a win, and only a win, advances the level";
    HomeController* home = Shown<HomeController>(UiConfig::Home);
    EXPECT_EQ(home->LevelText->text, "LEVEL" + std::to_string(SavedLevel() + 1));
    EXPECT_EQ(HomeCoins(*home), std::to_string(SavedCoins()));
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

// Hiding: the speed boost bought with a video (the player runs at double speed), the match
// steered with the keys until the result (on this seed the hider is caught), then the result
// screen's video and on to the next home.
TEST_F(GameLoopWindowTest, HiderTakesTheSpeedVideoAndPlaysOnToTheNextHome) {
    StartToHome(3);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    ChooseRole(false, [this](BoostController& offer) {
        Tap(offer.superSpeedButton);
        WatchVideo("video_boost_speed");
    });
    PlayerControls* player = World().FindFirst<PlayerControls>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->SpeedBonus(), 2) << "the video's boost doubles the player's speed";
    const int coinsBefore = SavedCoins();
    const std::string verdict = PlayToResult(true);
    LeaveResult(verdict, true);
    EXPECT_EQ(SavedCoins(), coinsBefore + CreditedFor(verdict, true));
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

// The skin shop from home, on a store given 600 coins: a 300-coin skin bought and selected, a
// two-video skin unlocked by two videos and selected, then an owned skin selected again.
TEST_F(GameLoopWindowTest, SkinShopBuysUnlocksAndSelects) {
    Launch(3, 600);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    ReachHome("home_with_coins");
    ASSERT_EQ(SavedCoins(), 600);
    Tap(Shown<HomeController>(UiConfig::Home)->SkinButton);
    SkinShopController* shop = Shown<SkinShopController>(UiConfig::Skin);
    ASSERT_NE(shop, nullptr);
    Frames(30);
    Shot("shop_hider");
    auto slot = [&](int id) -> SkinShopButtonController& {
        for (const Ref<SkinShopButtonController>& each : shop->HiderSkinButton) {
            if (each && each->data.Id == id) {
                return *each;
            }
        }
        ADD_FAILURE() << "no slot for hider skin " << id;
        return *shop->HiderSkinButton.front();
    };
    SkinShopButtonController& coinSkin = slot(2);
    ASSERT_EQ(coinSkin.data.SkinUnlockType, SkinUnlockType::Coin);
    ASSERT_EQ(coinSkin.data.Price, 300);
    Tap(coinSkin.Button);
    Frames(10);
    Shot("shop_bought_coin_skin");
    EXPECT_EQ(SavedCoins(), 300);
    EXPECT_EQ(DynamicDataController::Ins->CurHiderSkin(), 2);
    EXPECT_TRUE(coinSkin.SelectedGroup->ActiveInWorld());

    SkinShopButtonController& videoSkin = slot(3);
    ASSERT_EQ(videoSkin.data.SkinUnlockType, SkinUnlockType::Video);
    ASSERT_EQ(videoSkin.data.Price, 2);
    Tap(videoSkin.Button);
    WatchVideo("video_unlock_skin");
    Frames(10);
    Shot("shop_one_of_two_videos");
    EXPECT_EQ(videoSkin.VideoPriceText->text, "1/2");
    EXPECT_EQ(DynamicDataController::Ins->CurHiderSkin(), 2);
    Tap(videoSkin.Button);
    WatchVideo("video_unlock_skin_again");
    Frames(10);
    Shot("shop_video_skin_unlocked");
    EXPECT_EQ(DynamicDataController::Ins->CurHiderSkin(), 3);
    EXPECT_TRUE(videoSkin.SelectedGroup->ActiveInWorld());
    EXPECT_TRUE(coinSkin.UnlockedGroup->ActiveInWorld()) << "the skin it replaced shows as owned";

    Tap(coinSkin.Button);
    EXPECT_EQ(DynamicDataController::Ins->CurHiderSkin(), 2);
    EXPECT_EQ(SavedCoins(), 300) << "an owned skin is selected for free";
    Tap(shop->SeekerButton);
    Frames(10);
    Shot("shop_seeker");
    Tap(shop->CloseButton);
    ASSERT_TRUE(RunUntil([&] { return Shown(UiConfig::Skin) == nullptr; }, SECONDS));
    Shot("home_after_shop");
    EXPECT_EQ(HomeCoins(*Shown<HomeController>(UiConfig::Home)), "300");
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

// The settings popup from the in-match screen pauses the match under it; its close button
// resumes it, and the match clock goes on.
TEST_F(GameLoopWindowTest, SettingsOverAPausedMatchResumeItWhenClosed) {
    StartToHome(3);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    ChooseRole(true, [this](BoostController& offer) { Tap(offer.nothanksButton); });
    Frames(7 * SECONDS);
    GameplayController* bar = Shown<GameplayController>(UiConfig::Gameplay);
    ASSERT_NE(bar, nullptr);
    Shot("match_before_settings");
    Tap(bar->SettingButton);
    ASSERT_NE(Shown(UiConfig::Setting), nullptr);
    EXPECT_EQ(World().GetTime().TimeScale(), 0) << "the match pauses under the popup";
    const std::string clock = bar->CountDownText->text;
    Frames(2 * SECONDS);
    Shot("settings_over_paused_match");
    EXPECT_EQ(bar->CountDownText->text, clock) << "the clock stands while paused";
    Tap(Shown<SettingController>(UiConfig::Setting)->CloseButton);
    ASSERT_TRUE(RunUntil([&] { return Shown(UiConfig::Setting) == nullptr; }, SECONDS));
    EXPECT_EQ(World().GetTime().TimeScale(), 1);
    Frames(2 * SECONDS);
    Shot("match_resumed");
    EXPECT_NE(bar->CountDownText->text, clock) << "the clock runs again";
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

// The developers' key on the home screen brings up the advert network's debugging screen over
// it, through the window's own key path; its close button gives the home screen back.
TEST_F(GameLoopWindowTest, TheDevelopersKeyShowsTheAdDebuggerOverTheHomeScreen) {
    StartToHome(4);
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    events->PressKey(HomeController::TEST_ADS_KEY);
    Frame();
    events->ReleaseKey(HomeController::TEST_ADS_KEY);
    ASSERT_TRUE(RunUntil([this] { return AdvertPanel("Debugger") != nullptr; }, SECONDS));
    Shot("ad_debugger");
    const TextLabel* banner = AdvertPanel("Debugger")->FindChild("banner/Details")->GetComponent<TextLabel>();
    EXPECT_EQ(banner->text, "State: on screen\nLoad attempts: 1\nLast error: none");
    Tap(AdvertClose("Debugger"));
    EXPECT_EQ(AdvertPanel("Debugger"), nullptr);
    HomeController* home = Shown<HomeController>(UiConfig::Home);
    ASSERT_NE(home, nullptr);
    Shot("home_after_debugger");
    Tap(home->SeekButton);
    EXPECT_TRUE(RunUntil([this] { return Shown(UiConfig::Boost) != nullptr; }, 2 * SECONDS))
        << "the home screen takes taps again";
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

// The built-in player in the window ends the game after its matches, as it does headless.
TEST_F(GameLoopWindowTest, AutoplayEndsTheGameAfterItsMatches) {
    // [Units: frames] far more than one match takes, so that a game that plays on is caught.
    constexpr int CAP = 4 * MATCH_FRAMES;
    LaunchOptions options;
    options.contentDir = LANTERN_CONTENT_DIR;
    options.storePath = scratch.File("prefs.db");
    options.fixedFrames = true;
    options.playUnfocused = true;
    options.autoplay = true;
    options.matches = 1;
    options.frames = CAP;
    GameApp game(options, &log);
    ::testing::internal::CaptureStdout();
    const int status = game.Run();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    if (!game.IsWindowed()) {
        GTEST_SKIP() << "no window with a GL context can be opened here";
    }
    EXPECT_EQ(status, 0) << log.ErrorsJoined();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_TRUE(printed.starts_with(R"({"match":1,)")) << printed;
    EXPECT_LT(game.FramesRun(), CAP) << "ended with its match";
}

// --startup-time runs the launch on real time and stops at the first frame at which the home
// screen takes a tap, with its three marks in order.
TEST_F(GameLoopWindowTest, StartupTimeIsReportedOnceTheHomeScreenTakesTaps) {
    LaunchOptions options;
    options.contentDir = LANTERN_CONTENT_DIR;
    options.storePath = scratch.File("prefs.db");
    options.startupTime = true;
    ::testing::internal::CaptureStdout();
    const int status = GameApp(options, &log).Run();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    if (status == 2 && printed.empty() && log.CountErrors() == 0) {
        GTEST_SKIP() << "no window with a GL context can be opened here";
    }
    ASSERT_EQ(status, 0) << printed;
    double taps = 0;
    double first = 0;
    double opened = 0;
    int frame = 0;
    ASSERT_EQ(std::sscanf(printed.c_str(),
                          "startup: home takes taps %lf ms (frame %d); first frame shown %lf ms (frame 0), "
                          "home opened %lf ms",
                          &taps, &frame, &first, &opened),
              4)
        << printed;
    EXPECT_LT(first, opened);
    EXPECT_LT(opened, taps);
    EXPECT_GT(frame, 0);
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

} // namespace
} // namespace lantern
