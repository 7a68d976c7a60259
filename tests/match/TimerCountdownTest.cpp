#include "support/MatchScene.h"

#include <gmock/gmock.h>

namespace lantern {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using CountDownType = TimerCountdown::CountDownType;

class TimerCountdownTest : public ::testing::Test {
protected:
    // Runs frames for `seconds`, noting each new text with the frame's time in whole frames.
    std::vector<std::string> Watch(float seconds) {
        std::vector<std::string> seen;
        std::string last = scene.ClockText();
        for (int frame = 0; frame < scene.runner.FramesIn(seconds); ++frame) {
            scene.Frames(1);
            if (scene.ClockText() != last) {
                last = scene.ClockText();
                seen.push_back(last);
            }
        }
        return seen;
    }

    MatchScene scene;
};

struct FormatCase {
    CountDownType type;
    int time;
    std::vector<std::string> texts;
};

TEST_F(TimerCountdownTest, ShowsEachSecondAndCompletesWithTheLastText) {
    const FormatCase cases[] = {
        {CountDownType::Minutes, 5, {"00:05", "00:04", "00:03", "00:02", "00:01", "00:00"}},
        {CountDownType::Minutes,
         11,
         {"00:11", "00:10", "00:09", "00:08", "00:07", "00:06", "00:05", "00:04", "00:03", "00:02", "00:01",
          "00:00"}},
        {CountDownType::Second, 3, {"3", "2", "1", "0"}},
        {CountDownType::Minutes, 0, {"00:00"}},
        {CountDownType::Second, -2, {"-2"}},
    };
    for (const FormatCase& each : cases) {
        SCOPED_TRACE(each.time);
        TimerCountdown* clock = scene.AddClock(each.type);
        double started = scene.engine.GetTime().ScaledTime();
        double completedAt = -1;
        std::string textAtCompletion;
        clock->StartCountDown(each.time, [&] {
            completedAt = scene.engine.GetTime().ScaledTime() - started;
            textAtCompletion = scene.ClockText();
        });
        std::vector<std::string> seen{scene.ClockText()};
        for (const std::string& text : Watch(static_cast<float>(std::max(each.time, 0)) + 1)) {
            seen.push_back(text);
        }
        EXPECT_THAT(seen, ElementsAreArray(each.texts));
        EXPECT_EQ(textAtCompletion, each.texts.back());
        EXPECT_NEAR(completedAt, std::max(each.time, 0), 1e-3) << "completes together with the last text";
        scene.engine.Destroy(&clock->Object());
        scene.Frames(1);
    }
}

TEST_F(TimerCountdownTest, StopEndsOnlyTheLastCountdownAndKeepsTheText) {
    TimerCountdown* clock = scene.AddClock(CountDownType::Second);
    clock->StopCountDown();
    clock->StopCountDown();

    int firstDone = 0;
    int secondDone = 0;
    clock->StartCountDown(3, [&] { firstDone += 1; });
    scene.Seconds(1);
    clock->StartCountDown(10, [&] { secondDone += 1; });
    scene.Seconds(1);
    clock->StopCountDown();
    clock->StopCountDown();
    std::string stoppedAt = scene.ClockText();
    scene.Seconds(12);
    EXPECT_EQ(firstDone, 1) << "the first countdown was never stopped";
    EXPECT_EQ(secondDone, 0);
    EXPECT_EQ(stoppedAt, "9") << "both write to one label, in the order they were started";
    EXPECT_EQ(scene.ClockText(), "0");
}

TEST_F(TimerCountdownTest, PauseHoldsTheCountAndDeactivationEndsItWithoutCompletion) {
    TimerCountdown* clock = scene.AddClock(CountDownType::Second);
    int done = 0;
    clock->StartCountDown(2, [&] { done += 1; });
    scene.engine.GetTime().SetTimeScale(0);
    scene.Seconds(5);
    EXPECT_EQ(scene.ClockText(), "2");
    scene.engine.GetTime().SetTimeScale(1);
    scene.Seconds(1);
    EXPECT_EQ(scene.ClockText(), "1");

    clock->Object().SetActive(false);
    scene.Seconds(3);
    clock->Object().SetActive(true);
    scene.Seconds(3);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(scene.ClockText(), "1");
}

// What a completion action may do to the countdown that is calling it.
struct CompletionCase {
    const char* name;
    std::function<void(TimerCountdown& clock, int& next)> action;
    int nextCompletions;
};

TEST_F(TimerCountdownTest, ACompletionActionMayStopOrCloseItsOwnCountdown) {
    const CompletionCase cases[] = {
        {"stops its own countdown", [](TimerCountdown& clock, int&) { clock.StopCountDown(); }, 0},
        {"deactivates its object", [](TimerCountdown& clock, int&) { clock.Object().SetActive(false); }, 0},
        {"removes its object",
         [](TimerCountdown& clock, int&) { clock.GetEngine().Destroy(&clock.Object()); }, 0},
        {"starts the next countdown",
         [](TimerCountdown& clock, int& next) { clock.StartCountDown(1, [&next] { next += 1; }); }, 1},
        {"starts the next and stops it",
         [](TimerCountdown& clock, int& next) {
             clock.StartCountDown(1, [&next] { next += 1; });
             clock.StopCountDown();
         },
         0},
    };
    for (const CompletionCase& each : cases) {
        SCOPED_TRACE(each.name);
        TimerCountdown* clock = scene.AddClock(CountDownType::Second);
        Ref<WorldObject> object = &clock->Object();
        int next = 0;
        clock->StartCountDown(1, [&, clock] { each.action(*clock, next); });
        scene.Seconds(3);
        EXPECT_EQ(next, each.nextCompletions);
        if (object.IsValid()) {
            scene.engine.Destroy(object.Get());
        }
        scene.Frames(1);
    }
    // Also when the completion runs inside StartCountDown itself.
    TimerCountdown* clock = scene.AddClock();
    clock->StartCountDown(0, [clock] { clock->StopCountDown(); });
    clock->StartCountDown(0, [clock] { clock->Object().SetActive(false); });
    EXPECT_FALSE(clock->Object().ActiveInWorld());
}

TEST_F(TimerCountdownTest, WithoutALabelItStillCountsAndCompletesAndSaysSoOnce) {
    WorldObject* bare = scene.engine.CreateObject("Bare");
    auto* clock = bare->AddComponent<TimerCountdown>();
    int done = 0;
    clock->StartCountDown(2, [&] { done += 1; });
    clock->StartCountDown(1, [&] { done += 1; });
    scene.Seconds(3);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(scene.sink.CountErrors(), 1) << scene.sink.ErrorsJoined();
    EXPECT_TRUE(scene.sink.Contains("has no text label"));
}

} // namespace
} // namespace lantern
