#include "ui/screens/BoostController.h"
#include "PopupWorld.h"
#include "support/CapturingLogSink.h"

#include "characters/PlayerControls.h"
#include "characters/RedZone.h"
#include "match/GameManager.h"
#include "render/SpotLight.h"
#include "rules/GameConfig.h"
#include "ui/framework/UiConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace lantern {
namespace {

using GameType = GameManager::GameType;

class BoostControllerTest : public ::testing::Test {
protected:
    // The first level with its match controller's role choice made: the offer is up.
    BoostController* ChooseOnLevel(GameType role) {
        EXPECT_TRUE(game.world.Load("Level 1"));
        game.world.Frame();
        game.Screens().CloseUI(UiConfig::Home);
        match = game.world.World().FindFirst<GameManager>();
        role == GameType::Seek ? match->ChooseSeek() : match->ChooseHide();
        player = match->player;
        starts = 0;
        // Raised once as the role starts, with the caught count of 0.
        startWatch = match->OnChangeCatchNumber.Subscribe([this](int) { ++starts; });
        return Offer();
    }
    BoostController* Offer() {
        return dynamic_cast<BoostController*>(game.Screens().LoadedUI[UiConfig::Boost].Get());
    }
    bool Shown(const Ref<Button>& button) { return button && button->Object().ActiveInWorld(); }
    bool MatchStarted() { return starts > 0; }
    // Whether the boost offer asked for the in-match screen as it closed (it is another
    // screen's template, which may not be there).
    bool AskedForGameplay() {
        return game.IsOpen(UiConfig::Gameplay) || log.Contains("Cannot open UI Gameplay");
    }
    // The player's cone once it is on, 5 s after the start of seeking.
    float ConeAngle() {
        game.world.Frame(static_cast<int>(GameConfig::GetSeekingTime() * 60) + 10);
        RedZone* cone = player->Object().FindComponentInTree<RedZone>();
        return cone != nullptr && cone->GetRedZoneLight() != nullptr ? cone->GetRedZoneLight()->spotAngle
                                                                     : -1;
    }

    CapturingLogSink log;
    PopupWorld game{log};
    Ref<GameManager> match;
    Ref<PlayerControls> player;
    int starts = 0;
    Subscription startWatch;
};

TEST_F(BoostControllerTest, AHiderIsOfferedSpeedAndASeekerOneOfTheTwoBoosts) {
    int speed = 0;
    int vision = 0;
    for (int i = 0; i < 200; ++i) {
        GameType role = i % 2 == 0 ? GameType::Hide : GameType::Seek;
        BoostController* offer =
            game.Open<BoostController>(UiConfig::Boost, UIParams{role, std::function<void()>{}});
        ASSERT_NE(offer, nullptr);
        bool speedShown = Shown(offer->superSpeedButton);
        bool visionShown = Shown(offer->superVisionButton);
        EXPECT_TRUE(Shown(offer->nothanksButton));
        EXPECT_NE(speedShown, visionShown) << "exactly one boost is offered";
        if (role == GameType::Hide) {
            EXPECT_TRUE(speedShown);
        } else {
            speed += speedShown ? 1 : 0;
            vision += visionShown ? 1 : 0;
        }
        game.Screens().CloseUI(UiConfig::Boost);
    }
    EXPECT_GT(speed, 30);
    EXPECT_GT(vision, 30);

    BoostController* offer = game.Open<BoostController>(UiConfig::Boost, UIParams{7});
    EXPECT_FALSE(Shown(offer->superSpeedButton)) << "no role, no boost";
    EXPECT_FALSE(Shown(offer->superVisionButton));
}

TEST_F(BoostControllerTest, DecliningAndTheCountdownsEndStartTheMatchWithoutABoost) {
    for (bool decline : {true, false}) {
        SCOPED_TRACE(decline ? "declined" : "countdown");
        log.lines.clear();
        BoostController* offer = ChooseOnLevel(GameType::Seek);
        ASSERT_NE(offer, nullptr);
        int sounds = 0;
        if (decline) {
            sounds = game.world.audio->PlayingCount();
            game.Click(offer->nothanksButton);
        } else {
            game.world.Frame(GameConfig::GetBoostTime() * 60 - 10);
            EXPECT_TRUE(game.IsOpen(UiConfig::Boost)) << "ten seconds to choose";
            EXPECT_FALSE(MatchStarted());
            sounds = game.world.audio->PlayingCount();
            game.world.Frame(12);
        }
        EXPECT_EQ(game.world.audio->PlayingCount(), sounds + 1) << "the click, also when time runs out";
        EXPECT_FALSE(game.IsOpen(UiConfig::Boost));
        EXPECT_TRUE(AskedForGameplay());
        EXPECT_EQ(player->Object().Layer(), GameConfig::GetSeekerLayer());
        EXPECT_EQ(player->SpeedBonus(), 1);
        EXPECT_FALSE(log.Contains("Boost: "));
    }
}

TEST_F(BoostControllerTest, ARewardedVideoStartsTheMatchBoosted) {
    // As a hider the speed button is the one shown; the seeker's vision boost is asked for
    // directly, since the seeker is offered it only every other time or so.
    BoostController* offer = ChooseOnLevel(GameType::Hide);
    game.VideoReady();
    game.Click(offer->superSpeedButton);
    EXPECT_TRUE(game.IsOpen(UiConfig::Boost)) << "the offer waits for the video";
    game.EndVideo(true);
    EXPECT_FALSE(game.IsOpen(UiConfig::Boost));
    EXPECT_EQ(player->Object().Layer(), GameConfig::GetHiderLayer());
    EXPECT_EQ(player->SpeedBonus(), 2);

    offer = ChooseOnLevel(GameType::Seek);
    float baseAngle = [&] {
        offer->OnChooseNoThanksButton();
        return ConeAngle();
    }();
    offer = ChooseOnLevel(GameType::Seek);
    game.VideoReady();
    offer->OnWatchSuperVision();
    game.EndVideo(true);
    EXPECT_EQ(player->Object().Layer(), GameConfig::GetSeekerLayer());
    EXPECT_EQ(player->SpeedBonus(), 1);
    EXPECT_FLOAT_EQ(ConeAngle(), baseAngle + 20) << "the boosted cone opens wider";
}

TEST_F(BoostControllerTest, AVideoWithoutItsRewardLeavesTheOfferAndItsCountdownRunning) {
    BoostController* offer = ChooseOnLevel(GameType::Hide);
    game.world.Frame(60);
    game.VideoReady();
    game.Click(offer->superSpeedButton);
    game.EndVideo(false);
    EXPECT_TRUE(game.IsOpen(UiConfig::Boost));
    EXPECT_TRUE(Shown(offer->superSpeedButton)) << "it can be tried again";
    EXPECT_FALSE(MatchStarted());
    game.world.Frame((GameConfig::GetBoostTime() - 1) * 60);
    EXPECT_FALSE(game.IsOpen(UiConfig::Boost)) << "the countdown went on from where it was";
    EXPECT_TRUE(MatchStarted());
    EXPECT_EQ(player->SpeedBonus(), 1);
}

TEST_F(BoostControllerTest, ARewardAfterTheCountdownClosedTheOfferOnlyBoosts) {
    // A device that keeps the game running under a video: the countdown closes the offer
    // while the video is still up, and the reward arrives afterwards.
    BoostController* offer = ChooseOnLevel(GameType::Hide);
    game.VideoReady();
    game.Click(offer->superSpeedButton);
    game.world.World().SetSuspended(SuspendReason::FullScreenAdvert, false);
    game.world.Frame(GameConfig::GetBoostTime() * 60 + 10);
    EXPECT_FALSE(game.IsOpen(UiConfig::Boost));
    EXPECT_EQ(starts, 1) << "the countdown started the match";
    EXPECT_EQ(player->SpeedBonus(), 1);
    game.EndVideo(true);
    EXPECT_EQ(starts, 1) << "the late reward does not start it again";
    EXPECT_EQ(player->SpeedBonus(), 2) << "but the player gets the boost";
    EXPECT_FALSE(game.IsOpen(UiConfig::Boost));

    // A reward that belongs to an earlier opening does nothing to the next offer.
    int nextStarts = 0;
    offer = game.Open<BoostController>(
        UiConfig::Boost, UIParams{GameType::Hide, std::function<void()>([&] { ++nextStarts; })});
    game.VideoReady();
    offer->OnWatchBoostSpeed();
    game.world.World().SetSuspended(SuspendReason::FullScreenAdvert, false);
    game.Screens().CloseUI(UiConfig::Boost);
    offer = game.Open<BoostController>(
        UiConfig::Boost, UIParams{GameType::Hide, std::function<void()>([&] { ++nextStarts; })});
    game.EndVideo(true);
    EXPECT_EQ(nextStarts, 0);
    EXPECT_TRUE(game.IsOpen(UiConfig::Boost));
}

} // namespace
} // namespace lantern
