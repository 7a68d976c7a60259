#include "PopupWorld.h"
#include "support/CapturingLogSink.h"
#include "ui/screens/LoseController.h"
#include "ui/screens/RateController.h"
#include "ui/screens/WinController.h"

#include "interface/TextLabel.h"
#include "prefs/PreferenceStore.h"
#include "services/StaticClass.h"
#include "system/SystemServices.h"
#include "ui/framework/UiConfig.h"

#include <gtest/gtest.h>

#include <limits>

namespace lantern {
namespace {

class ResultScreensTest : public ::testing::Test {
protected:
    int Stored(const std::string& key) { return game.world.Store().GetInt(key, 0); }
    WinController* Win(int coins) {
        WinController* win = game.Open<WinController>(UiConfig::Win, UIParams{coins});
        game.world.Frame();
        return win;
    }
    LoseController* Lose(int coins) {
        LoseController* lose = game.Open<LoseController>(UiConfig::Lose, UIParams{coins});
        game.world.Frame();
        return lose;
    }

    CapturingLogSink log;
    PopupWorld game{log};
};

TEST_F(ResultScreensTest, CoinsCreditedByEachWayOutOfAResultScreen) {
    struct CoinCase {
        const char* name;
        bool win;
        int coins;
        // 0: the plain button; 1: a video watched to its reward; 2: a video closed early.
        int video;
        int credited;
        std::string shown;
    };
    const CoinCase cases[] = {
        {"win, next", true, 250, 0, 250, "250"},
        {"win, doubled", true, 250, 1, 500, "500"},
        {"win, video closed early", true, 250, 2, 250, "250"},
        {"win with no coins, doubled", true, 0, 1, 0, "0"},
        {"loss, replay", false, 40, 0, 0, "40"},
        {"loss, collected", false, 40, 1, 40, "40"},
        {"loss, video closed early", false, 40, 2, 0, "40"},
    };
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        game.Progress().SetNumCoin(1000);
        if (game.IsOpen(UiConfig::Loading)) {
            game.Screens().CloseUI(UiConfig::Loading);
        }
        Ref<Button> offer;
        Ref<Button> next;
        Ref<TextLabel> text;
        if (c.win) {
            WinController* win = Win(c.coins);
            offer = win->X2Button;
            next = win->NextButton;
            text = win->CoinNumText;
        } else {
            LoseController* lose = Lose(c.coins);
            offer = lose->GetCoinButton;
            next = lose->ReplayButton;
            text = lose->CoinNumText;
        }
        const std::string screen = c.win ? UiConfig::Win : UiConfig::Lose;
        EXPECT_TRUE(offer->Object().ActiveInWorld()) << "the offer is made on every opening";
        EXPECT_EQ(text->text, std::to_string(c.coins));
        if (c.video == 0) {
            game.Click(next);
        } else {
            game.VideoReady();
            game.Click(offer);
            game.EndVideo(c.video == 1);
        }
        EXPECT_EQ(game.Progress().NumCoin(), 1000 + c.credited);
        EXPECT_EQ(Stored(DynamicDataController::CoinPrefString), 1000 + c.credited);
        EXPECT_EQ(text->text, c.shown);
        bool goesOn = c.video != 2;
        EXPECT_EQ(game.IsOpen(screen), !goesOn) << "a video closed early leaves the screen as it was";
        EXPECT_EQ(game.IsOpen(UiConfig::Loading), goesOn);
        if (!goesOn) {
            EXPECT_TRUE(offer->Object().ActiveInWorld()) << "and the offer can be taken again";
            game.Click(next);
            EXPECT_EQ(game.Progress().NumCoin(), 1000 + c.credited);
        }
    }
}

TEST_F(ResultScreensTest, CreditsStopAtTheLargestBalanceAndANegativeOneReadsAsItIs) {
    constexpr int32_t MOST = std::numeric_limits<int32_t>::max();
    constexpr int32_t LEAST = std::numeric_limits<int32_t>::min();
    struct BalanceCase {
        const char* name;
        int32_t balance;
        bool win;
        int32_t coins;
        // Whether the win is doubled or the loss's coins collected by a video.
        bool video;
        int32_t after;
    };
    const BalanceCase cases[] = {
        {"a win past the largest balance", MOST - 100, true, 250, false, MOST},
        {"a doubled win whose second credit passes it", MOST - 300, true, 250, true, MOST},
        {"a win at the largest balance", MOST, true, 250, false, MOST},
        {"a negative balance grows as it is", -2147483285, true, 200, false, -2147483085},
        {"the least balance collects its coins", LEAST, false, 40, true, LEAST + 40},
    };
    // No rating popup over the screens after the third win.
    game.world.Store().SetInt(StaticClass::RATE, 1);
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        game.Progress().SetNumCoin(c.balance);
        if (game.IsOpen(UiConfig::Loading)) {
            game.Screens().CloseUI(UiConfig::Loading);
        }
        if (c.win) {
            WinController* win = Win(c.coins);
            if (c.video) {
                game.VideoReady();
                game.Click(win->X2Button);
                game.EndVideo(true);
            }
            game.Screens().CloseUI(UiConfig::Win);
        } else {
            LoseController* lose = Lose(c.coins);
            game.VideoReady();
            game.Click(lose->GetCoinButton);
            game.EndVideo(true);
        }
        EXPECT_EQ(game.Progress().NumCoin(), c.after);
        EXPECT_EQ(Stored(DynamicDataController::CoinPrefString), c.after);
    }
}

TEST_F(ResultScreensTest, GoingOnOpensTheLoadingScreenAndClosesTheInMatchScreenByName) {
    game.Screens().CloseUI(UiConfig::Loading);
    log.lines.clear();
    WinController* win = Win(10);
    game.Click(win->NextButton);
    EXPECT_FALSE(game.IsOpen(UiConfig::Win));
    EXPECT_TRUE(game.IsOpen(UiConfig::Loading));
    EXPECT_TRUE(log.Contains("No Opened UI Name Gameplay")) << "no in-match screen was open; only logged";
}

TEST_F(ResultScreensTest, EveryThirdWinAsksForARatingUntilThePlayerHasRated) {
    // Wins and losses in order ('W', 'L'), and whether each win opened the popup.
    std::string asked;
    for (char result : std::string("WWLWWWWL")) {
        if (result == 'W') {
            Win(100);
            asked += game.IsOpen(UiConfig::Rate) ? 'R' : '-';
            if (game.IsOpen(UiConfig::Rate)) {
                EXPECT_EQ(Stored("MatchPlayed"), 0);
                EXPECT_TRUE(game.IsOpen(UiConfig::Win)) << "the popup opens over the win screen";
                auto* rate = dynamic_cast<RateController*>(game.Screens().LoadedUI[UiConfig::Rate].Get());
                game.Click(rate->laterButton);
                EXPECT_FALSE(game.IsOpen(UiConfig::Rate));
                EXPECT_EQ(Stored(StaticClass::RATE), 0) << "later stores nothing";
            }
            game.Screens().CloseUI(UiConfig::Win);
        } else {
            int before = Stored("MatchPlayed");
            Lose(0);
            EXPECT_EQ(Stored("MatchPlayed"), before) << "losses do not count";
            EXPECT_FALSE(game.IsOpen(UiConfig::Rate));
            game.Screens().CloseUI(UiConfig::Lose);
        }
    }
    EXPECT_EQ(asked, "--R--R");

    // The third win from here asks again; rating then ends the asking for good.
    Win(1);
    Win(1);
    Win(1);
    ASSERT_TRUE(game.IsOpen(UiConfig::Rate));
    auto* rate = dynamic_cast<RateController*>(game.Screens().LoadedUI[UiConfig::Rate].Get());
    game.Click(rate->rateButton);
    EXPECT_FALSE(game.IsOpen(UiConfig::Rate));
    EXPECT_EQ(Stored(StaticClass::RATE), 1);
    for (int win = 0; win < 4; ++win) {
        Win(1);
        EXPECT_FALSE(game.IsOpen(UiConfig::Rate));
    }
    EXPECT_EQ(Stored("MatchPlayed"), 4) << "wins still count after rating";

    // A count at the largest value stays there instead of wrapping to a negative one.
    game.world.Store().SetInt("MatchPlayed", std::numeric_limits<int32_t>::max());
    Win(1);
    EXPECT_EQ(Stored("MatchPlayed"), std::numeric_limits<int32_t>::max());
}

TEST_F(ResultScreensTest, TheRateButtonOpensTheStorePageAndTheCloseButtonOnlyCloses) {
    RateController* rate = game.Open<RateController>(UiConfig::Rate, std::nullopt);
    game.world.Frame();
    game.Click(rate->closeButton);
    EXPECT_FALSE(game.IsOpen(UiConfig::Rate));
    EXPECT_EQ(Stored(StaticClass::RATE), 0);
    EXPECT_FALSE(log.Contains("RateApp"));

    game.Open<RateController>(UiConfig::Rate, std::nullopt);
    game.world.Frame();
    game.Click(rate->rateButton);
    EXPECT_EQ(Stored(StaticClass::RATE), 1);
}

TEST_F(ResultScreensTest, AScreenOpenedWithoutItsCoinsShowsNoneAndSaysSo) {
    game.Progress().SetNumCoin(7);
    WinController* win = game.Open<WinController>(UiConfig::Win, UIParams{std::string("lots")});
    EXPECT_EQ(win->CoinNumText->text, "0");
    EXPECT_EQ(game.Progress().NumCoin(), 7);
    EXPECT_TRUE(log.Contains("Win: opened without a whole number as parameter 0"));
    LoseController* lose = game.Open<LoseController>(UiConfig::Lose, std::nullopt);
    EXPECT_EQ(lose->CoinNumText->text, "0");
}

TEST(ScreenTemplatesTest, EveryScreenLoadsFromTheContentWithoutAnError) {
    CapturingLogSink log;
    PopupWorld game{log};
    for (const std::string& name :
         {UiConfig::Win, UiConfig::Lose, UiConfig::Rate, UiConfig::Setting, UiConfig::Skin}) {
        SCOPED_TRACE(name);
        BaseUIMenu* screen = game.Open<BaseUIMenu>(name, UIParams{0});
        ASSERT_NE(screen, nullptr);
        game.Settle();
        EXPECT_TRUE(game.IsOpen(name));
    }
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

} // namespace
} // namespace lantern
