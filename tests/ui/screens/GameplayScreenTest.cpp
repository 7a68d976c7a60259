#include "PopupWorld.h"
#include "support/CapturingLogSink.h"
#include "ui/screens/CoinBarController.h"
#include "ui/screens/GamePlayUIController.h"
#include "ui/screens/GameplayController.h"

#include "harness/HeadlessMatch.h"
#include "interface/FloatingJoystick.h"
#include "interface/Image.h"
#include "interface/TextLabel.h"
#include "match/GameManager.h"
#include "match/TimerCountdown.h"
#include "ui/screens/SettingController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lantern {
namespace {

// The start-up services and screens over the first map, the match started at once as the
// seeker: the in-match screen is open and counts the preparation.
class GameplayScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // As a window's match does: the controller answers for the skipped menus from its
        // first frame on, so the home screen never covers the level.
        ASSERT_TRUE(game.world.Load("Level 1"));
        match = StartMatchAtOnce(game.world.World(), GameManager::GameType::Seek);
        ASSERT_NE(match, nullptr);
        game.world.Frame();
        screen = dynamic_cast<GameplayController*>(game.Screens().LoadedUI[UiConfig::Gameplay].Get());
        ASSERT_NE(screen, nullptr);
        placement = game.world.World().FindFirst<GamePlayUIController>();
        ASSERT_NE(placement, nullptr);
        ASSERT_FALSE(game.IsOpen(UiConfig::Home));
    }

    std::string Clock() { return screen->CountDownText->text; }
    // Which picture each marker shows, by its index in DotSprites; -1 for another picture.
    std::vector<int> Markers() {
        std::vector<int> shown;
        for (const Ref<Image>& dot : screen->GameplayDot) {
            int index = -1;
            for (size_t i = 0; i < screen->DotSprites.size(); ++i) {
                index = dot->picture == screen->DotSprites[i] ? static_cast<int>(i) : index;
            }
            shown.push_back(index);
        }
        return shown;
    }
    FloatingJoystick& Stick() { return *match->player->Joystick(); }
    bool StickShown() { return placement->JoyStickRect->Object().ActiveInWorld(); }
    Vec2 Centre(const Ref<Button>& button) {
        return button->Object().GetComponent<UiRect>()->ScreenRect().Center();
    }
    // Past the preparation, when the seeker may move and the stick is offered.
    void ToSeeking() { game.world.Frame(6 * 60); }

    CapturingLogSink log;
    PopupWorld game{log};
    GameManager* match = nullptr;
    GameplayController* screen = nullptr;
    GamePlayUIController* placement = nullptr;
};

TEST_F(GameplayScreenTest, TheMatchClockIsTheScreensAndCountsPreparationThenTheMatch) {
    EXPECT_EQ(game.world.World().FindFirst<TimerCountdown>()->Object().Name(), "CountDownText");
    EXPECT_EQ(Clock(), "00:05");
    game.world.Frame(60 * 5 + 2);
    EXPECT_EQ(Clock(), "00:30") << "the match countdown follows the preparation on the same label";
    game.world.Frame(60 * 10);
    EXPECT_EQ(Clock(), "00:20");
}

TEST_F(GameplayScreenTest, MarkersShowTheCaughtCountAsItRisesAndFalls) {
    const int EMPTY = 0, CAUGHT = 1, EXTRA = 2;
    ASSERT_EQ(screen->GameplayDot.size(), 5u) << "one marker per hider";
    EXPECT_EQ(Markers(), (std::vector<int>{EMPTY, EMPTY, EMPTY, EMPTY, EXTRA})) << "the match starts at 0";
    struct CountCase {
        int count;
        std::vector<int> shown;
    };
    const CountCase cases[] = {
        {3, {CAUGHT, CAUGHT, CAUGHT, EMPTY, EXTRA}},
        {4, {CAUGHT, CAUGHT, CAUGHT, CAUGHT, EXTRA}},
        {3, {CAUGHT, CAUGHT, CAUGHT, EMPTY, EXTRA}}, // a rescue frees the last caught marker
        {5, {CAUGHT, CAUGHT, CAUGHT, CAUGHT, CAUGHT}},
        {7, {CAUGHT, CAUGHT, CAUGHT, CAUGHT, CAUGHT}}, // more than the markers: all caught
        {0, {EMPTY, EMPTY, EMPTY, EMPTY, EXTRA}},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.count);
        match->OnChangeCatchNumber.Raise(c.count);
        EXPECT_EQ(Markers(), c.shown);
    }
    ToSeeking();
    match->enemies[0]->GetCaught();
    EXPECT_EQ(Markers()[0], CAUGHT) << "a catch in the match fills the first marker";
}

TEST_F(GameplayScreenTest, EachOpeningFollowsTheMatchOfTheLevelNowPlaying) {
    ASSERT_TRUE(game.world.Load("Level 2"));
    GameManager* next = StartMatchAtOnce(game.world.World(), GameManager::GameType::Hide);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->OnChangeCatchNumber.HandlerCount(), 2)
        << "its own empty handler and the screen's markers";
    next->OnChangeCatchNumber.Raise(2);
    EXPECT_EQ(Markers()[1], 1);
}

TEST_F(GameplayScreenTest, CountDownTextPadsEachNumberToTwoDigits) {
    struct ClockCase {
        int minutes;
        int seconds;
        const char* text;
    };
    for (const ClockCase& c : {ClockCase{0, 5, "00:05"}, ClockCase{1, 30, "01:30"}, ClockCase{12, 0, "12:00"},
                               ClockCase{9, 10, "09:10"}}) {
        screen->UpdateCointDown(c.minutes, c.seconds);
        EXPECT_EQ(Clock(), c.text);
    }
}

TEST_F(GameplayScreenTest, SettingsButtonPausesAndOpensTheSettingsOnceTheBarHasArrived) {
    game.Click(screen->SettingButton);
    EXPECT_FALSE(game.IsOpen(UiConfig::Setting)) << "ignored while the bar slides in";
    EXPECT_EQ(game.world.World().GetTime().TimeScale(), 1.0f);
    game.Settle();
    game.Click(screen->SettingButton);
    EXPECT_TRUE(game.IsOpen(UiConfig::Setting));
    EXPECT_EQ(game.world.World().GetTime().TimeScale(), 0.0f);
    std::string paused = Clock();
    game.world.Frame(120);
    EXPECT_EQ(Clock(), paused) << "the match clock stands still behind the popup";
    auto* setting = dynamic_cast<SettingController*>(game.Screens().LoadedUI[UiConfig::Setting].Get());
    game.Settle();
    game.Click(setting->CloseButton);
    game.Settle();
    EXPECT_FALSE(game.IsOpen(UiConfig::Setting));
    EXPECT_EQ(game.world.World().GetTime().TimeScale(), 1.0f);
}

TEST_F(GameplayScreenTest, CoinBoxShowsTheSavedTotalAndFollowsItsChanges) {
    auto* coins = game.world.World().FindFirst<CoinBarController>();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->CoinText->text, std::to_string(game.Progress().NumCoin()));
    game.Progress().SetNumCoin(1234);
    EXPECT_EQ(coins->CoinText->text, "1234");
}

// The stick with the mouse (the desktop) and with a finger.
struct PointerSource {
    const char* name;
    std::function<void(ScriptedInput&, Vec2)> down;
    std::function<void(ScriptedInput&, Vec2)> move;
    std::function<void(ScriptedInput&)> up;
};

std::vector<PointerSource> Sources() {
    return {
        {"mouse", [](ScriptedInput& in, Vec2 at) { in.MoveMouse(at), in.PressMouse(); },
         [](ScriptedInput& in, Vec2 at) { in.MoveMouse(at); }, [](ScriptedInput& in) { in.ReleaseMouse(); }},
        {"finger", [](ScriptedInput& in, Vec2 at) { in.BeginTouch(3, at); },
         [](ScriptedInput& in, Vec2 at) { in.MoveTouch(3, at); }, [](ScriptedInput& in) { in.EndTouch(3); }},
    };
}

TEST_F(GameplayScreenTest, StickAppearsWhereAPressLandsFollowsTheDragAndGoesOnRelease) {
    const Vec2 press{400, 600};
    for (const PointerSource& source : Sources()) {
        SCOPED_TRACE(source.name);
        source.down(game.Pointer(), press);
        game.world.Frame();
        source.up(game.Pointer());
        game.world.Frame();
        EXPECT_FALSE(StickShown()) << "no stick before the seeker may move";
    }
    ToSeeking();
    for (const PointerSource& source : Sources()) {
        SCOPED_TRACE(source.name);
        source.down(game.Pointer(), press);
        game.world.Frame();
        EXPECT_TRUE(placement->IsTouching());
        EXPECT_TRUE(StickShown());
        Vec2 centre = placement->JoyStickRect->ScreenRect().Center();
        EXPECT_NEAR(centre.x, press.x, 0.5f);
        EXPECT_NEAR(centre.y, press.y, 0.5f);
        source.move(game.Pointer(), press + Vec2{300, 0});
        game.world.Frame();
        EXPECT_NEAR(Stick().Direction().x, 1.0f, 1e-4f);
        source.up(game.Pointer());
        game.world.Frame();
        EXPECT_FALSE(StickShown());
        EXPECT_FALSE(placement->IsTouching());
        EXPECT_EQ(Stick().Direction().x, 0.0f);
    }
}

TEST_F(GameplayScreenTest, PressOnTheSettingsButtonMakesNoStickButADragOverItKeepsSteering) {
    ToSeeking();
    Vec2 button = Centre(screen->SettingButton);
    for (const PointerSource& source : Sources()) {
        SCOPED_TRACE(source.name);
        source.down(game.Pointer(), button);
        game.world.Frame();
        EXPECT_FALSE(placement->IsTouching());
        EXPECT_FALSE(StickShown());
        source.up(game.Pointer());
        game.world.Frame();
        EXPECT_TRUE(game.IsOpen(UiConfig::Setting)) << "the press was the button's";
        game.Settle();
        auto* setting = dynamic_cast<SettingController*>(game.Screens().LoadedUI[UiConfig::Setting].Get());
        game.Click(setting->CloseButton);
        game.Settle();

        Vec2 start = button + Vec2{0, -500};
        source.down(game.Pointer(), start);
        game.world.Frame();
        source.move(game.Pointer(), button);
        game.world.Frame();
        EXPECT_GT(Stick().Direction().y, 0.9f) << "the drag over the button still steers";
        source.up(game.Pointer());
        game.world.Frame();
        EXPECT_FALSE(game.IsOpen(UiConfig::Setting)) << "a release over the button is no click";
    }
}

TEST_F(GameplayScreenTest, StickGoesWhenThePlayersCharacterTakesItAwayMidDrag) {
    ToSeeking();
    game.Pointer().MoveMouse({400, 600});
    game.Pointer().PressMouse();
    game.world.Frame();
    game.Pointer().MoveMouse({600, 600});
    game.world.Frame();
    ASSERT_GT(Stick().Direction().x, 0.5f);
    match->player->EndGame(true);
    game.world.Frame();
    EXPECT_FALSE(placement->IsTouching());
    EXPECT_FALSE(StickShown());
    EXPECT_EQ(Stick().Direction().x, 0.0f);
}

TEST_F(GameplayScreenTest, ATapWithinOneFrameLeavesTheStickFreeForTheKeys) {
    ToSeeking();
    game.Pointer().MoveMouse({400, 600});
    game.Pointer().PressMouse();
    game.Pointer().ReleaseMouse();
    game.world.Frame();
    EXPECT_FALSE(placement->IsTouching());
    EXPECT_FALSE(StickShown());
    game.Pointer().PressKey(Key::D);
    game.world.Frame();
    EXPECT_EQ(Stick().Direction().x, 1.0f);
}

} // namespace
} // namespace lantern
