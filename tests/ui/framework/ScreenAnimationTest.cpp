#include "support/CapturingLogSink.h"
#include "support/TestWorld.h"
#include "ui/framework/GameplayUIAnimation.h"
#include "ui/framework/HomeUIAnimation.h"
#include "ui/framework/PopupAnimation.h"

#include "core/Engine.h"
#include "core/FrameRunner.h"
#include "core/Log.h"
#include "core/Time.h"
#include "core/WorldObject.h"
#include "interface/PointerDispatcher.h"
#include "tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lantern {
namespace {

// The game's world, stepped at a fixed 60 frames per second, with a screen to animate.
class ScreenAnimationTest : public ::testing::Test {
protected:
    ScreenAnimationTest() {
        screen = engine.CreateObject("Screen");
        screen->AddComponent<UiRect>()->SetStretchAll();
    }

    UiRect* Element(const std::string& name, Vec2 position = {}) {
        WorldObject* object = engine.CreateObject(name, screen);
        auto* rect = object->AddComponent<UiRect>();
        rect->anchoredPosition = position;
        return rect;
    }

    CapturingLogSink log;
    TestWorld world{{}, log};
    Engine& engine = world.World();
    FrameRunner& runner = world.Runner();
    WorldObject* screen = nullptr;
    int completions = 0;
};

struct SlideCase {
    const char* element;
    Vec2 start;
    Vec2 end;
};

TEST_F(ScreenAnimationTest, HomeSlidesEveryElementToItsPlaceAndCallsBackOnceAtTheEnd) {
    // The end positions keep the start value of the coordinate that does not move.
    const std::vector<SlideCase> cases = {
        {"HideButton", {-160, -100}, {-160, 340}},   {"SeekButton", {160, -100}, {160, 340}},
        {"SettingButton", {76, 100}, {76, -118.9f}}, {"CoinBox", {-97, 100}, {-97, -124.8f}},
        {"LevelText", {0, 100}, {0, -219}},          {"SkinButton", {100, -336.5f}, {-93, -336.5f}},
    };
    auto* anim = screen->AddComponent<HomeUIAnimation>();
    std::vector<UiRect*> rects;
    for (const SlideCase& slide : cases) {
        // Left wherever the previous animation put them: the in-animation places them first.
        rects.push_back(Element(slide.element, {999, 999}));
    }
    anim->HideButton = rects[0];
    anim->SeekButton = rects[1];
    anim->SettingButton = rects[2];
    anim->CoinBox = rects[3];
    anim->LevelText = rects[4];
    anim->SkinButton = rects[5];

    anim->PlayAnimIn([this] { ++completions; });
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(rects[i]->anchoredPosition, cases[i].start) << cases[i].element;
    }
    runner.Seconds(0.45f);
    EXPECT_EQ(completions, 0);
    runner.Seconds(0.1f);
    EXPECT_EQ(completions, 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(rects[i]->anchoredPosition, cases[i].end) << cases[i].element;
    }

    anim->PlayAnimOut([this] { ++completions; });
    runner.Seconds(0.6f);
    EXPECT_EQ(completions, 2);
    const std::vector<Vec2> outEnds = {{-160, -100}, {160, -100}, {76, 100},
                                       {-97, 100},   {0, 100},    {100, -336.5f}};
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(rects[i]->anchoredPosition, outEnds[i]) << cases[i].element;
    }
}

TEST_F(ScreenAnimationTest, GameplayBarSlidesDownOverAPausedMatchWithTheQuadraticEaseOut) {
    auto* anim = screen->AddComponent<GameplayUIAnimation>();
    anim->SettingButton = Element("SettingButton");
    anim->CountDownText = Element("CountDownText");
    anim->CoinBox = Element("CoinBox");
    anim->Dots = Element("Dots");
    engine.GetTime().SetTimeScale(0);

    anim->PlayAnimIn([this] { ++completions; });
    runner.Seconds(0.25f);
    // Half the time, three quarters of the way: 100 + (-116 - 100) * 0.75.
    EXPECT_NEAR(anim->CountDownText->anchoredPosition.y, -62, 0.5f);
    runner.Seconds(0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(anim->SettingButton->anchoredPosition, (Vec2{76, -118.9f}));
    EXPECT_EQ(anim->CountDownText->anchoredPosition, (Vec2{0, -116}));
    EXPECT_EQ(anim->CoinBox->anchoredPosition, (Vec2{-97, -124.8f}));
    EXPECT_EQ(anim->Dots->anchoredPosition, (Vec2{0, -148.2f}));
}

TEST_F(ScreenAnimationTest, PopupOvershootsOnTheWayInAndShrinksToNothingBeforeCallingBack) {
    auto* popup = screen->AddComponent<PopupAnimation>();
    UiRect* panel = Element("Panel");
    popup->target = panel;
    auto scale = [&] { return panel->Object().GetTransform().LocalScale(); };

    popup->PlayAnimIn([this] { ++completions; });
    EXPECT_EQ(scale(), (Vec3{0, 0, 0}));
    float largest = 0;
    runner.UntilFrames(
        [&] {
            largest = std::max(largest, scale().x);
            EXPECT_EQ(scale().x, scale().y);
            EXPECT_EQ(scale().x, scale().z);
            return completions > 0;
        },
        60);
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(scale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(runner.FramesRun(), 18); // 0.3 s

    // Closed at once: it first swells past 1, then shrinks, and calls back only at 0.
    popup->PlayAnimOut([this] { ++completions; });
    runner.Seconds(0.1f);
    EXPECT_GT(scale().x, 0.8f);
    EXPECT_EQ(completions, 1);
    runner.Seconds(0.25f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(scale(), (Vec3{0, 0, 0}));
}

TEST_F(ScreenAnimationTest, AnimationsWithoutTheirElementsStillCallBackOnce) {
    // A screen keeps its buttons locked until the callback: it must come whatever the content holds.
    auto* popup = screen->AddComponent<PopupAnimation>();
    auto* home = screen->AddComponent<HomeUIAnimation>();
    auto* gameplay = screen->AddComponent<GameplayUIAnimation>();
    popup->PlayAnimIn([this] { ++completions; });
    home->PlayAnimIn([this] { ++completions; });
    gameplay->PlayAnimOut([this] { ++completions; });
    runner.Seconds(0.1f);
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(log.Contains("has no target panel"));

    // A panel removed mid-way ends its animation with the callback too.
    UiRect* panel = Element("Panel");
    popup->target = panel;
    popup->PlayAnimIn([this] { ++completions; });
    runner.Seconds(0.1f);
    engine.Destroy(&panel->Object());
    runner.Seconds(0.1f);
    EXPECT_EQ(completions, 4);
}

} // namespace
} // namespace lantern
