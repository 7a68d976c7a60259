#include "ads/AdMediation.h"
#include "ads/ScriptedAdNetwork.h"
#include "core/Engine.h"
#include "input/Input.h"
#include "input/ScriptedInput.h"
#include "interface/Button.h"
#include "interface/Canvas.h"
#include "interface/Image.h"
#include "interface/TextLabel.h"
#include "interface/UiRect.h"
#include "support/CapturingLogSink.h"

#include <gtest/gtest.h>

namespace lantern::testing {
namespace {

// The mediation with its own interface overlays, over a game screen that is one big button.
class AdOverlayTest : public ::testing::Test {
protected:
    // A quarter second is exact in binary, so 20 frames add up to exactly the 5 seconds of the
    // video.
    static constexpr float FRAME = 0.25f;

    AdOverlayTest() {
        auto scripted = std::make_unique<ScriptedAdNetwork>();
        network = scripted.get();
        mediation = InstallAds(engine, AdsDef{.network = std::move(scripted), .rewardedVideoSeconds = 5});
        script = engine.GetSystem<Input>()->Scripted();

        WorldObject* gameScreen = engine.CreateObject("GameScreen");
        gameScreen->AddComponent<Canvas>()->sortOrder = 100;
        gameScreen->AddComponent<UiRect>()->SetStretchAll();
        gameScreen->AddComponent<Image>();
        gameScreen->AddComponent<Button>()->onClick.Subscribe([this] { gameClicks += 1; }).Detach();

        mediation->Setup(true, Color{0, 0, 0, 0});
        network->Succeed(AdKind::Rewarded);
        network->Succeed(AdKind::Banner);
        Frame();
    }

    void Frame() { engine.Tick(FRAME); }

    WorldObject* Overlay(const std::string& path) {
        WorldObject* root = engine.FindByName("AdOverlay");
        return root != nullptr ? root->FindChild(path) : nullptr;
    }

    void TapOn(const std::string& path) {
        WorldObject* target = Overlay(path);
        ASSERT_NE(target, nullptr) << path;
        Vec2 at = target->GetComponent<UiRect>()->ScreenRect().Center();
        script->BeginTouch(0, at);
        Frame();
        script->EndTouch(0);
        Frame();
        // The advert's report of its close is taken in the frame after.
        Frame();
    }

    std::string CountdownText() { return Overlay("Rewarded/Countdown")->GetComponent<TextLabel>()->text; }

    void RequestVideo() {
        mediation->ShowRewardedVideo([this] { outcomes += 'C'; }, [this] { outcomes += 'F'; }, "winx2");
    }

    // Declared before the engine, which holds its address, so that it is destroyed after it.
    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    ScriptedAdNetwork* network = nullptr;
    AdMediation* mediation = nullptr;
    ScriptedInput* script = nullptr;
    int gameClicks = 0;
    std::string outcomes;
};

TEST_F(AdOverlayTest, ClosingTheVideoEarlyThroughItsButtonFailsAndTheGameBehindGetsNoTap) {
    RequestVideo();
    Frame();
    ASSERT_TRUE(Overlay("Rewarded")->ActiveInWorld());
    // The text rounds up: after one frame 4.75 seconds remain, shown as 5.
    EXPECT_EQ(CountdownText(), "Reward in 5");
    TapOn("Rewarded/Close");
    EXPECT_EQ(outcomes, "F");
    EXPECT_FALSE(Overlay("Rewarded")->ActiveInWorld());
    EXPECT_EQ(gameClicks, 0);
    EXPECT_EQ(network->LoadCount(AdKind::Rewarded), 2) << "the next video is loading";
}

TEST_F(AdOverlayTest, TheVideoGrantsItsRewardAtTheEndOfItsCountdownOverAPausedGame) {
    engine.GetTime().SetTimeScale(0);
    RequestVideo();
    for (int i = 0; i < 19; ++i) {
        Frame();
    }
    EXPECT_EQ(CountdownText(), "Reward in 1");
    EXPECT_EQ(outcomes, "");
    Frame();
    EXPECT_EQ(CountdownText(), "Reward granted");
    EXPECT_EQ(outcomes, "") << "the reward reaches the game once the video is closed";
    TapOn("Rewarded/Close");
    EXPECT_EQ(outcomes, "C");
    EXPECT_FALSE(Overlay("Rewarded")->ActiveInWorld());
}

TEST_F(AdOverlayTest, ASubstituteInterstitialCompletesWhenItsButtonClosesIt) {
    network->Succeed(AdKind::Interstitial);
    Frame();
    RequestVideo(); // takes the video
    TapOn("Rewarded/Close");
    RequestVideo(); // the next video is still loading: the interstitial stands in
    ASSERT_TRUE(Overlay("Interstitial")->ActiveInWorld());
    TapOn("Interstitial/Close");
    // F comes from closing the video early, C from closing the interstitial.
    EXPECT_EQ(outcomes, "FC");
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(AdOverlayTest, TheDebuggingScreenListsEveryKindOverTheGameUntilItsCloseButton) {
    EXPECT_EQ(Overlay("Debugger"), nullptr) << "made only when a developer asks for it";
    mediation->ShowDebugScreen();
    Frame();
    ASSERT_NE(Overlay("Debugger"), nullptr);
    EXPECT_TRUE(Overlay("Debugger")->ActiveInWorld());
    auto details = [this](const char* kind) {
        return Overlay(std::string("Debugger/") + kind + "/Details")->GetComponent<TextLabel>()->text;
    };
    EXPECT_EQ(details("rewarded"), "State: ready\nLoad attempts: 1\nLast error: none");
    EXPECT_EQ(details("interstitial"), "State: loading\nLoad attempts: 1\nLast error: none");
    network->Fail(AdKind::Interstitial, "no fill");
    Frame();
    EXPECT_EQ(details("interstitial"), "State: waiting 2 s to retry\nLoad attempts: 1\nLast error: no fill");

    TapOn("Debugger/Title");
    EXPECT_EQ(gameClicks, 0) << "the game behind takes no tap";
    TapOn("Debugger/Close");
    EXPECT_FALSE(Overlay("Debugger")->ActiveInWorld());
    TapOn("Debugger/Title");
    EXPECT_EQ(gameClicks, 1) << "once closed, the game has its screen back";
}

TEST_F(AdOverlayTest, TheBannerSitsAtTheBottomCentreAndSurvivesSceneLoads) {
    mediation->ShowBanner();
    Frame();
    Rect advert = Overlay("Banner/Advert")->GetComponent<UiRect>()->ScreenRect();
    // Half of a screen 1080 pixels wide.
    EXPECT_NEAR(advert.Center().x, 540, 1e-3f);
    EXPECT_LT(advert.min.y, 20);
    EXPECT_GE(advert.min.y, 0);
    EXPECT_EQ(Overlay("Banner")->GetComponent<Image>()->color, (Color{0, 0, 0, 0}));

    // Clears the scene as a load would; the overlay must not count as a scene object. It is then
    // looked up again by name.
    engine.RemoveSceneObjects();
    ASSERT_NE(Overlay("Banner"), nullptr);
    EXPECT_TRUE(Overlay("Banner")->ActiveInWorld());
    mediation->HideBanner();
    EXPECT_FALSE(Overlay("Banner")->ActiveInWorld());
}

} // namespace
} // namespace lantern::testing
