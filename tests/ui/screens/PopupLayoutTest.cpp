#include "PopupWorld.h"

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

// Every button of these screens lies wholly on the screen and clear of every other button, on
// the reference phone, the smallest one we scale to, a tall narrow phone and a tablet.
TEST(ScreenLayoutTest, ButtonsStayOnScreenAndApartAtEveryAspect) {
    const Vec2 screens[] = {{1080, 1920}, {540, 960}, {1080, 2400}, {1536, 2048}};
    for (Vec2 size : screens) {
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
                EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.Max().x <= size.x && a.Max().y <= size.y)
                    << nameA << " leaves the screen";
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
        EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.Max().x <= size.x && a.Max().y <= size.y)
            << "the loading bar leaves the screen";
        game.Screens().CloseUI(UiConfig::Loading);
    }
}

} // namespace
} // namespace lantern
