#include "PopupWorld.h"
#include "support/CapturingLogSink.h"

#include "interface/Button.h"
#include "interface/UiRect.h"
#include "ui/framework/UiConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lantern {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

bool OnScreen(const Rect& a, Vec2 size) {
    return a.min.x >= 0 && a.min.y >= 0 && a.Max().x <= size.x && a.Max().y <= size.y;
}

const Vec2 SCREENS[] = {{1080, 1920}, {540, 960}, {1080, 2400}, {1536, 2048}};

// Every button of these screens lies wholly on the screen and clear of every other button, on
// the reference phone, the smallest one we scale to, a tall narrow phone and a tablet.
TEST(ScreenLayoutTest, ButtonsStayOnScreenAndApartAtEveryAspect) {
    for (Vec2 size : SCREENS) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        CapturingLogSink log;
        PopupWorld game{log};
        game.Pointer().SetScreenSize(size);
        for (const std::string& name : {UiConfig::Win, UiConfig::Lose, UiConfig::Rate, UiConfig::Setting,
                                        UiConfig::Skin, UiConfig::Home, UiConfig::Boost}) {
            SCOPED_TRACE(name);
            BaseUIMenu* screen = game.Open<BaseUIMenu>(name, UIParams{0});
            game.Settle();
            game.Settle();
            // Every button, and the home screen's coin box and level badge, which a tap must
            // not be mistaken for.
            std::vector<WorldObject*> elements;
            for (Button* button : screen->Object().FindComponentsInTree<Button>()) {
                elements.push_back(&button->Object());
            }
            ASSERT_GE(elements.size(), 2u);
            for (const char* part : {"CoinBox", "LevelText"}) {
                if (WorldObject* found = screen->Object().FindChild(part); found != nullptr) {
                    elements.push_back(found);
                }
            }
            for (size_t i = 0; i < elements.size(); ++i) {
                Rect a = elements[i]->GetComponent<UiRect>()->ScreenRect();
                const std::string& nameA = elements[i]->Name();
                EXPECT_TRUE(OnScreen(a, size)) << nameA << " leaves the screen";
                for (size_t j = i + 1; j < elements.size(); ++j) {
                    Rect b = elements[j]->GetComponent<UiRect>()->ScreenRect();
                    EXPECT_FALSE(Overlap(a, b)) << nameA << " overlaps " << elements[j]->Name();
                }
            }
            game.Screens().CloseUI(name);
        }
        BaseUIMenu* loading = game.Open<BaseUIMenu>(UiConfig::Loading, std::nullopt);
        WorldObject* bar = loading->Object().FindChild("Bar");
        ASSERT_NE(bar, nullptr);
        Rect a = bar->GetComponent<UiRect>()->ScreenRect();
        EXPECT_TRUE(OnScreen(a, size)) << "the loading bar leaves the screen";
        game.Screens().CloseUI(UiConfig::Loading);
    }
}

// The in-match bar, once slid in: the settings button, the clock, the coin box and the row of
// caught markers each lie wholly on the screen and clear of one another, and the bar keeps to
// the top fifth, leaving the rest of the screen to the floating stick.
TEST(ScreenLayoutTest, InMatchBarStaysOnScreenApartAndAtTheTop) {
    const char* parts[] = {"SettingButton", "CountDownText", "CoinBox", "Dots/Back"};
    for (Vec2 size : SCREENS) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        CapturingLogSink log;
        PopupWorld game{log};
        game.Pointer().SetScreenSize(size);
        BaseUIMenu* screen = game.Open<BaseUIMenu>(UiConfig::Gameplay);
        ASSERT_NE(screen, nullptr);
        game.world.Frame(40);
        std::vector<Rect> rects;
        for (const char* part : parts) {
            WorldObject* element = screen->Object().FindChild(part);
            ASSERT_NE(element, nullptr) << part;
            rects.push_back(element->GetComponent<UiRect>()->ScreenRect());
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_TRUE(OnScreen(rects[i], size)) << parts[i] << " leaves the screen";
            EXPECT_GE(rects[i].min.y, size.y * 0.8f) << parts[i] << " reaches below the top fifth";
            for (size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(Overlap(rects[i], rects[j])) << parts[i] << " overlaps " << parts[j];
            }
        }
        WorldObject* row = screen->Object().FindChild("Dots/Back");
        Rect back = row->GetComponent<UiRect>()->ScreenRect();
        for (int i = 0; i < row->ChildCount(); ++i) {
            Rect marker = row->Child(i)->GetComponent<UiRect>()->ScreenRect();
            EXPECT_TRUE(marker.min.x >= back.min.x && marker.Max().x <= back.Max().x) << "marker " << i;
            if (i > 0) {
                EXPECT_FALSE(Overlap(row->Child(i - 1)->GetComponent<UiRect>()->ScreenRect(), marker))
                    << "markers " << i - 1 << " and " << i;
            }
        }
    }
}

} // namespace
} // namespace lantern
