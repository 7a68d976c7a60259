#include "support/CapturingLogSink.h"
#include "ui/screens/PopupWorld.h"

#include "content/ContentLibrary.h"
#include "gl/GlRenderBackend.h"
#include "harness/HeadlessMatch.h"
#include "match/GameManager.h"
#include "ui/screens/GameplayController.h"
#include "ui/screens/LoseController.h"
#include "ui/screens/RateController.h"
#include "ui/screens/SettingController.h"
#include "ui/screens/SkinShopButtonController.h"
#include "ui/screens/SkinShopController.h"
#include "ui/screens/WinController.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

namespace lantern {
namespace {

// (x, y) in screen pixels from the bottom-left, as the interface counts them.
std::array<int, 3> PixelAt(const PixelImage& image, Vec2 point) {
    const int x = static_cast<int>(point.x);
    const int y = image.height - 1 - static_cast<int>(point.y);
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

// The result screens, the popups and the shop drawn by the game's GL backend in a hidden
// 540 x 960 window over the demo level. With LANTERN_SCREENSHOT_DIR set, every step is also
// written there as a PNG.
class PopupShotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window = Window::Open(WindowDef{.width = 540,
                                        .height = 960,
                                        .resizable = false,
                                        .highDpi = false,
                                        .vsync = false,
                                        .hidden = true},
                              error);
        if (window == nullptr) {
            GTEST_SKIP() << "no window here: " << error;
        }
        Window* drawn = window.get();
        game = std::make_unique<PopupWorld>(log, [drawn](Engine& engine) -> std::unique_ptr<RenderBackend> {
            return std::make_unique<GlRenderBackend>(GlBackendDef{.drawableSize =
                                                                      [drawn](int& width, int& height) {
                                                                          width = drawn->DrawableWidth();
                                                                          height = drawn->DrawableHeight();
                                                                      },
                                                                  .content = ContentOf(engine)});
        });
        game->Pointer().SetScreenSize({540, 960});
        ASSERT_TRUE(game->world.Load("Demo"));
        game->world.Frame();
    }

    PixelImage Shot(const std::string& name) {
        game->world.Frame();
        PixelImage image = window->ReadPixels();
        if (const char* folder = std::getenv("LANTERN_SCREENSHOT_DIR"); folder != nullptr) {
            std::string error;
            EXPECT_TRUE(SavePng(image, std::string(folder) + "/" + name + ".png", error)) << error;
        }
        return image;
    }
    Vec2 Centre(const Ref<Button>& button) { return button->GetComponent<UiRect>()->ScreenRect().Center(); }

    CapturingLogSink log;
    std::unique_ptr<Window> window;
    std::unique_ptr<PopupWorld> game;
};

TEST_F(PopupShotsTest, ResultsPopupsAndTheShopDrawOverTheLevel) {
    const PixelImage level = Shot("level_under_popups");
    auto* win = game->Open<WinController>(UiConfig::Win, UIParams{250});
    const PixelImage winShot = Shot("win");
    const Vec2 x2 = Centre(win->X2Button);
    EXPECT_NE(PixelAt(winShot, x2), PixelAt(level, x2)) << "the x2 button is drawn";
    game->Open<RateController>(UiConfig::Rate, std::nullopt);
    Shot("rate_over_win");
    game->Screens().CloseUI(UiConfig::Rate);
    game->Screens().CloseUI(UiConfig::Win);
    game->Open<LoseController>(UiConfig::Lose, UIParams{40});
    Shot("lose");
    game->Screens().CloseUI(UiConfig::Lose);

    game->Open<SettingController>(UiConfig::Setting);
    game->world.Frame(9);
    Shot("setting_scaling_in");
    game->Settle();
    Shot("setting");
    game->Screens().CloseUI(UiConfig::Setting);

    auto* shop = game->Open<SkinShopController>(UiConfig::Skin);
    game->Settle();
    const PixelImage shopShot = Shot("skin_hider");
    const Vec2 slot = Centre(shop->HiderSkinButton[0]->Button);
    EXPECT_NE(PixelAt(shopShot, slot), PixelAt(level, slot)) << "the first slot is drawn";
    game->Click(shop->SeekerButton);
    Shot("skin_seeker");
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

// A match as the seeker on the first map: the in-match bar over the level, the vision cone on the
// ground, the stick where the mouse holds it, and the settings popup over the paused match.
TEST_F(PopupShotsTest, InMatchScreenAndTheStickDrawOverAMatch) {
    ASSERT_TRUE(game->world.Load("Level 1"));
    GameManager* match = StartMatchAtOnce(game->world.World(), GameManager::GameType::Seek);
    ASSERT_NE(match, nullptr);
    game->world.Frame(6 * 60);
    const PixelImage seeking = Shot("gameplay_seeking");
    const Vec2 press{270, 300};
    game->Pointer().MoveMouse(press);
    game->Pointer().PressMouse();
    game->world.Frame();
    game->Pointer().MoveMouse(press + Vec2{40, 30});
    const PixelImage held = Shot("gameplay_stick_held");
    EXPECT_NE(PixelAt(held, press), PixelAt(seeking, press))
        << "the stick is drawn where the mouse went down";
    game->Pointer().ReleaseMouse();
    game->world.Frame(20);
    auto* screen = dynamic_cast<GameplayController*>(game->Screens().LoadedUI[UiConfig::Gameplay].Get());
    ASSERT_NE(screen, nullptr);
    game->Click(screen->SettingButton);
    game->Settle();
    Shot("gameplay_paused_settings");
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

} // namespace
} // namespace lantern
