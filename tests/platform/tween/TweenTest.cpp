#include "support/CapturingLogSink.h"
#include "tween/InterfaceTweens.h"
#include "tween/TransformTweens.h"
#include "tween/TweenRunner.h"

#include "core/Engine.h"
#include "core/FrameRunner.h"
#include "interface/Image.h"
#include "interface/UiRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lantern {
namespace {

struct TweenWorld {
    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    TweenRunner* tweens = InstallTweens(engine);

    // [Units: s] runs `frames` frames of `seconds` each.
    void Run(int frames, float seconds) { FrameRunner(engine, seconds).Frames(frames); }
};

// The tween lasts six frames of 0.05 s. After five of them it is 5/6 through, with the scale above
// 1 but no callback yet; the sixth puts it on exactly 1 and calls back once.
TEST(TweenTest, PopupGrowsPastItsScaleAndSettlesExactlyOnIt) {
    TweenWorld world;
    WorldObject* panel = world.engine.CreateObject("Panel");
    panel->GetTransform().SetLocalScale(Vec3::Zero());
    int calls = 0;
    TweenScale(*panel, 1.0f, 0.3f,
               {.ease = Ease::OutBack, .unscaledTime = true, .onComplete = [&] { ++calls; }});

    float highest = 0;
    for (int frame = 0; frame < 5; ++frame) {
        world.engine.Tick(0.05f);
        highest = std::max(highest, panel->GetTransform().LocalScale().x);
    }
    // OutBack is about 1.09 at 4/6 of the way, so the overshoot falls on a sampled frame.
    EXPECT_GT(highest, 1.0f);
    EXPECT_EQ(calls, 0);
    world.engine.Tick(0.05f);
    EXPECT_EQ(panel->GetTransform().LocalScale(), Vec3::One());
    EXPECT_EQ(calls, 1);
    world.Run(5, 0.05f);
    EXPECT_EQ(calls, 1);
}

// Where nothing draws, a tween of looks only keeps its clock and calls back on the same frame
// but writes nothing; any other tween, and every tween where something draws, writes.
TEST(TweenTest, ATweenOfLooksOnlyWritesNothingWhereNothingIsDrawn) {
    struct Case {
        bool drawn;
        bool looksOnly;
        bool writes;
    };
    for (const Case& each : {Case{false, true, false}, Case{false, false, true}, Case{true, true, true}}) {
        SCOPED_TRACE(std::string(each.drawn ? "drawn" : "not drawn") +
                     (each.looksOnly ? ", looks only" : ""));
        TweenWorld world;
        world.engine.SetDrawn(each.drawn);
        float value = 0;
        int completed = 0;
        world.tweens->TweenFloatFromTo([&](float v) { value = v; }, 0, 1, 0.35f,
                                       {.looksOnly = each.looksOnly, .onComplete = [&] { ++completed; }});
        world.Run(3, 0.1f);
        EXPECT_EQ(completed, 0);
        world.Run(1, 0.1f);
        EXPECT_EQ(completed, 1) << "ends when it would anyway";
        EXPECT_EQ(value, each.writes ? 1.0f : 0.0f);
    }
}

// The comparison is exact on purpose. Seven float steps of 1/7 need not add up to 1, and 0.7 +
// (0.1 - 0.7) need not round to 0.1f, so the last frame has to deliver the given end value itself.
TEST(TweenTest, EveryEaseLandsExactlyOnTheEndValueWhateverTheFrameTimes) {
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutBack, Ease::OutBounce,
                      Ease::InOutSine, Ease::OutElastic}) {
        SCOPED_TRACE(static_cast<int>(ease));
        TweenWorld world;
        float value = 0;
        world.tweens->TweenFloatFromTo([&](float v) { value = v; }, 0.7f, 0.1f, 1.0f, {.ease = ease});
        world.Run(7, 1.0f / 7);
        EXPECT_EQ(value, 0.1f);
    }
}

// The members last 0.5 s and 0.2 s. After one frame of 0.25 s the label is already at its end
// while the button is half-way in time, and the group calls back only at 0.5 s, with the longer
// one.
TEST(TweenTest, GroupEndsOnceWithItsLongestMemberWhileEachKeepsItsOwnEase) {
    TweenWorld world;
    auto* button = world.engine.CreateObject("SettingButton")->AddComponent<UiRect>();
    button->anchoredPosition = {76, 100};
    // An element bound through a getter and a setter moves the same way.
    Vec2 label{0, 100};
    auto getLabel = [&label] { return label; };
    auto setLabel = [&label](Vec2 value) { label = value; };
    std::vector<double> groupEnds;
    world.tweens->Group(
        {TweenAnchoredY(*button, -118.9f, 0.5f), TweenAnchoredX(*world.tweens, getLabel, setLabel, 50, 0.2f)},
        [&] { groupEnds.push_back(world.engine.GetTime().UnscaledTime()); });

    world.Run(1, 0.25f);
    // Half-way through a quadratic ease-out is three quarters of the way.
    EXPECT_FLOAT_EQ(button->anchoredPosition.y, 100 - 218.9f * 0.75f);
    EXPECT_EQ(label, (Vec2{50, 100}));
    EXPECT_TRUE(groupEnds.empty());
    world.Run(1, 0.25f);
    // The tween of y must leave x at 76.
    EXPECT_EQ(button->anchoredPosition, (Vec2{76, -118.9f}));
    ASSERT_EQ(groupEnds.size(), 1u);
    EXPECT_NEAR(groupEnds[0], 0.5, 1e-6);
    world.Run(3, 0.25f);
    EXPECT_EQ(groupEnds.size(), 1u);
}

// At time scale 0, five frames of 0.1 s bring the unscaled tween to 0.5 and the scaled one
// nowhere. At scale 0.5 the next five add 0.5 s of unscaled but only 0.25 s of scaled time, giving
// 1 and 0.25.
TEST(TweenTest, UnscaledTweensRunOverAPausedGameWhileScaledOnesFreeze) {
    TweenWorld world;
    float interfaceValue = 0;
    float gameValue = 0;
    world.tweens->TweenFloatFromTo([&](float v) { interfaceValue = v; }, 0, 1, 1.0f,
                                   {.ease = Ease::Linear, .unscaledTime = true});
    world.tweens->TweenFloatFromTo([&](float v) { gameValue = v; }, 0, 1, 1.0f, {.ease = Ease::Linear});
    world.engine.GetTime().SetTimeScale(0);
    world.Run(5, 0.1f);
    EXPECT_NEAR(interfaceValue, 0.5f, 1e-5f);
    EXPECT_EQ(gameValue, 0.0f);
    world.engine.GetTime().SetTimeScale(0.5f);
    world.Run(5, 0.1f);
    EXPECT_EQ(interfaceValue, 1.0f);
    EXPECT_NEAR(gameValue, 0.25f, 1e-5f);
}

TEST(TweenTest, DelayedTweenReadsItsStartValueWhenTheDelayEnds) {
    TweenWorld world;
    float value = 0;
    // The start comes from the getter, not from a fixed number, so the moment it is read matters.
    // After the first frame 0.1 s of the 0.15 s delay have passed and nothing may have been read
    // or written yet.
    world.tweens->TweenFloat([&] { return value; }, [&](float v) { value = v; }, 10, 0.2f,
                             {.delay = 0.15f, .ease = Ease::Linear});
    world.Run(1, 0.1f);
    // Something else moves the value during the delay: the tween starts from there.
    value = 2;
    world.Run(1, 0.1f);
    // 0.05 s of the 0.2 s have run after the delay.
    EXPECT_NEAR(value, 2 + 8 * 0.25f, 1e-4f);
    // Delay and duration end at 0.35 s, inside the fourth frame, so the surplus time must not
    // carry the value past 10.
    world.Run(2, 0.1f);
    EXPECT_EQ(value, 10.0f);
}

TEST(TweenTest, LoopsRestartOrYoyoAndCallBackAtTheEndOfTheLast) {
    struct Case {
        LoopMode mode;
        int loops;
        float atOneAndAHalf;
        float atTwo;
        bool activeAfterTwo;
    };
    // At 1.5 s each case is half-way through its second loop, at 5. At 2 s two restarting loops
    // stop at 10 and two yoyo loops stop back at 0. The other two are entering a third loop from 0
    // and stay active; a count of -1 loops without end.
    for (const Case& c : {Case{LoopMode::Restart, 2, 5, 10, false}, Case{LoopMode::Yoyo, 2, 5, 0, false},
                          Case{LoopMode::Yoyo, 3, 5, 0, true}, Case{LoopMode::Restart, -1, 5, 0, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.loops);
        TweenWorld world;
        float value = -1;
        int calls = 0;
        Tween tween = world.tweens->TweenFloatFromTo(
            [&](float v) { value = v; }, 0, 10, 1.0f,
            {.ease = Ease::Linear, .loops = c.loops, .loopMode = c.mode, .onComplete = [&] { ++calls; }});
        world.Run(3, 0.5f);
        EXPECT_NEAR(value, c.atOneAndAHalf, 1e-4f);
        EXPECT_EQ(calls, 0);
        world.Run(1, 0.5f);
        EXPECT_NEAR(value, c.atTwo, 1e-4f);
        EXPECT_EQ(tween.IsActive(), c.activeAfterTwo);
        EXPECT_EQ(calls, c.activeAfterTwo ? 0 : 1);
    }
}

// A full turn in 2 s makes 90 degrees in the first 0.5 s. Multiplying on the right of the start
// rotation turns about the coin's own axis, multiplying on the left about the world's.
TEST(TweenTest, SpinAddsItsTurnAboutTheObjectsOwnAxesAndLoopsFromTheStartRotation) {
    TweenWorld world;
    WorldObject* coin = world.engine.CreateObject("Coin");
    Quat start = Quat::Euler({0, 0, 90});
    coin->GetTransform().SetLocalRotation(start);
    TweenRotateBy(*coin, {0, 360, 0}, 2.0f, {.ease = Ease::Linear, .loops = -1});

    world.Run(1, 0.5f);
    EXPECT_LT(AngleBetween(coin->GetTransform().LocalRotation(), start * Quat::AngleAxis(90, Vec3::Up())),
              0.01f);
    // A turn about the world's up axis would be a different rotation for a rolled coin.
    EXPECT_GT(AngleBetween(coin->GetTransform().LocalRotation(), Quat::AngleAxis(90, Vec3::Up()) * start),
              45.0f);
    // At 2.5 s one loop is over and the next is a quarter through, so the rotation equals that of
    // 0.5 s.
    world.Run(4, 0.5f);
    EXPECT_LT(AngleBetween(coin->GetTransform().LocalRotation(), start * Quat::AngleAxis(90, Vec3::Up())),
              0.01f);
}

// Both tweens are killed half-way. The plain one leaves the scale at 1.5, between 1 and 2, and
// never calls back; the one killed with true jumps to its end value 4 and calls back at once,
// before another frame runs.
TEST(TweenTest, KillStopsWithoutCallingBackUnlessAskedToComplete) {
    TweenWorld world;
    WorldObject* object = world.engine.CreateObject("Box");
    int plainCalls = 0;
    int completedCalls = 0;
    Tween plain =
        TweenScale(*object, {2, 2, 2}, 1.0f, {.ease = Ease::Linear, .onComplete = [&] { ++plainCalls; }});
    float value = 0;
    Tween completed = world.tweens->TweenFloatFromTo([&](float v) { value = v; }, 0, 4, 1.0f,
                                                     {.onComplete = [&] { ++completedCalls; }});
    world.Run(1, 0.5f);
    plain.Kill();
    completed.Kill(true);

    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.5f, 1e-5f);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(completedCalls, 1);
    world.Run(4, 0.5f);
    EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.5f, 1e-5f);
    EXPECT_EQ(plainCalls, 0);
    EXPECT_EQ(completedCalls, 1);
    EXPECT_FALSE(plain.IsActive());
    // A killed tween counts as done for anyone waiting on it, although its own callback did not
    // run.
    EXPECT_TRUE(plain.Completion().IsDone());
    // Handles outlive their tweens harmlessly.
    completed.Kill(true);
    EXPECT_EQ(completedCalls, 1);
    EXPECT_EQ(world.tweens->ActiveCount(), 0);
}

// Members and group share one counter, so a single zero shows that neither called back. The six
// later frames reach 3.5 s, well past both durations, so a member still running would have arrived
// at 1.
TEST(TweenTest, KillingAGroupStopsItsMembersSilently) {
    TweenWorld world;
    float a = 0;
    float b = 0;
    int calls = 0;
    Tween first =
        world.tweens->TweenFloatFromTo([&](float v) { a = v; }, 0, 1, 1.0f, {.onComplete = [&] { ++calls; }});
    Tween second = world.tweens->TweenFloatFromTo([&](float v) { b = v; }, 0, 1, 2.0f);
    Tween group = world.tweens->Group({first, second}, [&] { ++calls; });
    world.Run(1, 0.5f);
    group.Kill();
    world.Run(6, 0.5f);
    EXPECT_LT(a, 1.0f);
    EXPECT_LT(b, 1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
}

// Empties the bar, fills it to half over one second and waits in a routine for the tween's
// completion, then notes the time and the fill it sees. The bar must be set before the routine
// starts, since Load writes to it first.
class FillThenRecord : public Component {
public:
    Image* bar = nullptr;
    double resumedAt = -1;
    float fillWhenResumed = -1;

    Routine Load() {
        bar->fillAmount = 0;
        co_await WaitFor{TweenFill(*bar, 0.5f, 1.0f).Completion()};
        resumedAt = GetTime().UnscaledTime();
        fillWhenResumed = bar->fillAmount;
    }
};

TEST(TweenTest, RoutineWaitingForATweenResumesTheFrameAfterItsEnd) {
    TweenWorld world;
    WorldObject* screen = world.engine.CreateObject("Loading");
    auto* loader = screen->AddComponent<FillThenRecord>();
    loader->bar = screen->AddComponent<Image>();
    loader->StartRoutine(loader->Load());
    world.Run(10, 0.1f);
    // The tenth frame ends the tween at 1.0 s, but the routine has not resumed yet; it does so in
    // the eleventh, at 1.1 s, and finds the final fill.
    EXPECT_EQ(loader->resumedAt, -1);
    EXPECT_EQ(loader->bar->fillAmount, 0.5f);
    world.Run(1, 0.1f);
    EXPECT_NEAR(loader->resumedAt, 1.1, 1e-5);
    EXPECT_EQ(loader->fillWhenResumed, 0.5f);
}

// Starts its tween from OnStart, so that the tween is created in the middle of a frame. The
// component is also the target, because the setter writes through this.
class StartsTweenOnFirstFrame : public Component {
public:
    float value = 0;

protected:
    void OnStart() override {
        GetEngine().GetSystem<TweenRunner>()->TweenFloatFromTo([this](float v) { value = v; }, 0, 1, 0.2f,
                                                               {.ease = Ease::Linear, .target = this});
    }
};

TEST(TweenTest, TweenMadeDuringAFrameStartsCountingWithTheNextFrame) {
    TweenWorld world;
    auto* starter = world.engine.CreateObject("Starter")->AddComponent<StartsTweenOnFirstFrame>();
    // The frame that creates the tween adds none of its 0.1 s; the next two bring the 0.2 s tween
    // to 0.5 and then 1.
    world.Run(1, 0.1f);
    EXPECT_EQ(starter->value, 0.0f);
    world.Run(1, 0.1f);
    EXPECT_NEAR(starter->value, 0.5f, 1e-5f);
    world.Run(1, 0.1f);
    EXPECT_EQ(starter->value, 1.0f);
}

class Gauge : public Component {
public:
    float level = 0;
};

TEST(TweenTest, TweenWhoseTargetIsRemovedStopsSilently) {
    TweenWorld world;
    WorldObject* box = world.engine.CreateObject("Box");
    int scaleCalls = 0;
    // No target is named here, yet the tween must still end with its box, so the helper has to tie
    // it to the object.
    Tween scale = TweenScale(*box, 3.0f, 1.0f, {.onComplete = [&] { ++scaleCalls; }});
    Gauge* gauge = world.engine.CreateObject("Gauge")->AddComponent<Gauge>();
    int gaugeCalls = 0;
    // The setter holds a raw pointer: only the target keeps it from writing into a removed component.
    Tween fill = world.tweens->TweenFloatFromTo([gauge](float v) { gauge->level = v; }, 0, 1, 1.0f,
                                                {.target = gauge, .onComplete = [&] { ++gaugeCalls; }});
    world.Run(1, 0.25f);
    world.engine.Destroy(box);
    world.engine.Destroy(gauge);
    world.Run(1, 0.25f);
    // Kill(true) would normally write the end value and call back. With the target gone it must do
    // neither, as the setter's pointer no longer leads to a live component.
    fill.Kill(true);
    world.Run(4, 0.25f);

    EXPECT_EQ(scaleCalls, 0);
    EXPECT_EQ(gaugeCalls, 0);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(scale.Completion().IsDone());
    EXPECT_EQ(world.tweens->ActiveCount(), 0);
}

TEST(TweenTest, WithoutARunnerTransformTweensReportItAndHandBackAFinishedHandle) {
    CapturingLogSink sink;
    Engine engine(EngineDef{.logSink = &sink});
    WorldObject* box = engine.CreateObject("Box");
    Tween tween = TweenScale(*box, 2.0f, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    // The handle counts as finished, so code that waits on it goes on instead of hanging.
    EXPECT_TRUE(tween.Completion().IsDone());
    EXPECT_TRUE(sink.Contains("InstallTweens"));
}

} // namespace
} // namespace lantern
