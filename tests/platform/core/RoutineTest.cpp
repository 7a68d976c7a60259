#include "core/Engine.h"
#include "support/CapturingLogSink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lantern {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// 50 frames make one second, and the frame numbers expected below are worked out from that.
constexpr float FRAME = 0.02f;

class Host : public Component {};

Routine Steps(std::vector<std::string>* out) {
    out->push_back("first");
    co_await NextFrame{};
    out->push_back("second");
    co_await NextFrame{};
    out->push_back("third");
}

// `wait` is taken by value so that it lives in the coroutine frame. `resumedFrame` is written only
// once the wait has ended and must stay valid until then.
template <class Wait> Routine ResumeAfter(Wait wait, const Time* time, uint64_t* resumedFrame) {
    co_await wait;
    *resumedFrame = time->FrameCount();
}

// Counts once in the first step and once per tick after it, so n ticks give n + 1. It has no end
// of its own; something else has to stop it.
Routine CountFrames(int* count) {
    for (;;) {
        ++*count;
        co_await NextFrame{};
    }
}

// Shows `from`, then each second one less; shows 0 and marks `done` after `from` seconds.
Routine Countdown(int from, const Time* time, std::vector<std::pair<int, uint64_t>>* shown, Completion done) {
    for (int left = from; left > 0; --left) {
        shown->push_back({left, time->FrameCount()});
        // Each wait begins on the frame where the last one ended, so waits that ran one frame late
        // would add up: after 60 of them the count would be 60 frames behind.
        co_await WaitSeconds{1};
    }
    shown->push_back({0, time->FrameCount()});
    // `done` is the routine's own copy, yet marking it also ends waits on the caller's Completion:
    // copies share one state.
    done.MarkDone();
}

// Which coroutine objects may be routines: a capturing lambda's captures would dangle, so
// writing one does not compile; captureless lambdas and components' members do.
class Counter : public Component {
public:
    Routine Tick(int* count) {
        ++*count;
        co_await NextFrame{};
    }
};
int captured = 0;
auto capturing = [&counted = captured]() { ++counted; };
auto captureless = []() {};
static_assert(CapturingLambda<decltype(capturing)>);
static_assert(!CapturingLambda<decltype(captureless)>);
static_assert(!CapturingLambda<Counter>);
static_assert(!CapturingLambda<WaitSeconds>);

class RoutineTest : public ::testing::Test {
protected:
    // Each call makes a separate object named "Host", a name that the check of the refusal message
    // relies on.
    Host* AddHost(WorldObject* parent = nullptr) {
        return engine.CreateObject("Host", parent)->AddComponent<Host>();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(FRAME);
        }
    }

    // Declared before the engine, which is given its address, so that it is destroyed after the
    // engine.
    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    const Time* time = &engine.GetTime();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndEachWaitEndsInALaterFrame) {
    std::vector<std::string> steps;
    RoutineHandle handle = AddHost()->StartRoutine(Steps(&steps));
    EXPECT_THAT(steps, ElementsAre("first"));
    EXPECT_TRUE(handle.IsRunning());

    engine.Tick(FRAME);
    EXPECT_THAT(steps, ElementsAre("first", "second"));
    engine.Tick(FRAME);
    EXPECT_THAT(steps, ElementsAre("first", "second", "third"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(handle.Completion().IsDone());
}

TEST_F(RoutineTest, EachWaitResumesOnItsFrame) {
    // Paused for the first 50 frames (1 s of unscaled time), then running.
    engine.GetTime().SetTimeScale(0);
    Host* host = AddHost();
    bool flag = false;
    int polls = 0;
    Completion later;
    Completion alreadyDone;
    alreadyDone.MarkDone();
    // The routines keep pointers to the values while later lines insert more keys. A std::map
    // leaves its existing elements in place on insertion, so those pointers stay valid.
    std::map<std::string, uint64_t> resumed;

    host->StartRoutine(ResumeAfter(WaitSeconds{1}, time, &resumed["scaled 1 s"]));
    host->StartRoutine(ResumeAfter(WaitUnscaledSeconds{1}, time, &resumed["unscaled 1 s"]));
    host->StartRoutine(ResumeAfter(NextFrame{}, time, &resumed["next frame"]));
    // The comma expression counts the poll and then yields `flag`.
    host->StartRoutine(ResumeAfter(WaitUntil{[&] { return ++polls, flag; }}, time, &resumed["condition"]));
    // A condition that already holds does not skip the wait: the routine still suspends and
    // resumes on frame 1, not on frame 0. The same goes for the completion that is already done.
    host->StartRoutine(ResumeAfter(WaitUntil{[] { return true; }}, time, &resumed["condition already true"]));
    host->StartRoutine(ResumeAfter(WaitFor{later}, time, &resumed["completion"]));
    host->StartRoutine(ResumeAfter(WaitFor{alreadyDone}, time, &resumed["completion already done"]));
    // Started after the routine it waits for, so it resumes in the pass in which that one ends.
    RoutineHandle scaled = host->StartRoutine(ResumeAfter(WaitSeconds{0.5f}, time, &resumed["scaled 0.5 s"]));
    host->StartRoutine(ResumeAfter(WaitFor{scaled.Completion()}, time, &resumed["other routine"]));

    // Changes are made before the tick of the same number, so that tick already sees them: `flag`
    // ends its wait on frame 7 and `later` on frame 20. Frame 51 is the first to add scaled time.
    // From there 0.5 s takes 25 frames, up to 75, and 1 s takes 50, up to 100.
    for (int frame = 1; frame <= 100; ++frame) {
        if (frame == 7) {
            flag = true;
        }
        if (frame == 20) {
            later.MarkDone();
        }
        if (frame == 51) {
            engine.GetTime().SetTimeScale(1);
        }
        engine.Tick(FRAME);
    }

    // A map iterates in key order, so the pairs are listed alphabetically and not in order of
    // resumption.
    EXPECT_THAT(resumed,
                ElementsAre(Pair("completion", 20), Pair("completion already done", 1), Pair("condition", 7),
                            Pair("condition already true", 1), Pair("next frame", 1),
                            Pair("other routine", 75), Pair("scaled 0.5 s", 75), Pair("scaled 1 s", 100),
                            Pair("unscaled 1 s", 50)));
    EXPECT_EQ(polls, 7) << "polled once per frame, from the frame after the wait began";
    EXPECT_EQ(engine.Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, CountdownHitsEveryValueOnTheExactFrame) {
    // 3,000 frames of 0.02 s: float frame times drift from 60 s by more than a microsecond.
    const int from = 60;
    Host* host = AddHost();
    std::vector<std::pair<int, uint64_t>> shown;
    Completion done;
    uint64_t endedAt = 0;
    uint64_t waitedAt = 0;
    host->StartRoutine(Countdown(from, time, &shown, done));
    host->StartRoutine(ResumeAfter(WaitFor{done}, time, &endedAt));
    host->StartRoutine(ResumeAfter(WaitSeconds{static_cast<float>(from)}, time, &waitedAt));

    // The five extra frames let a late end show up as a wrong frame number rather than as a value
    // that was never written.
    Run(from * 50 + 5);

    ASSERT_EQ(shown.size(), static_cast<size_t>(from + 1));
    for (int i = 0; i <= from; ++i) {
        EXPECT_EQ(shown[i].first, from - i);
        // Entry i is shown after i waits of 50 frames: 60 on frame 0, 59 on frame 50, and 0 on
        // frame 3000.
        EXPECT_EQ(shown[i].second, static_cast<uint64_t>(i * 50)) << "value " << from - i;
    }
    EXPECT_EQ(waitedAt, static_cast<uint64_t>(from * 50)) << "one long wait ends with the countdown";
    EXPECT_EQ(endedAt, static_cast<uint64_t>(from * 50))
        << "started after the countdown, so resumed in the same pass";
}

TEST_F(RoutineTest, DeactivationEndsRoutinesForGood) {
    WorldObject* parent = engine.CreateObject("Parent");
    Host* host = AddHost(parent);
    Host* bystander = AddHost();
    int hostCount = 0;
    int bystanderCount = 0;
    RoutineHandle handle = host->StartRoutine(CountFrames(&hostCount));
    bystander->StartRoutine(CountFrames(&bystanderCount));
    engine.Tick(FRAME);
    EXPECT_EQ(hostCount, 2);

    // Only the parent is switched off, but the host under it becomes inactive too. Its routine
    // ends at once, without a tick, and its completion counts as done, so other routines waiting
    // for it are not left hanging.
    parent->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(handle.Completion().IsDone());
    engine.Tick(FRAME);
    parent->SetActive(true);
    Run(3);
    EXPECT_EQ(hostCount, 2) << "re-activation does not resume it";
    // One first step, one tick before the deactivation, one during it and three after it.
    EXPECT_EQ(bystanderCount, 6);

    // An inactive object cannot start one.
    parent->SetActive(false);
    // The body does not run at all, not even its first step, so the count stays at 2.
    RoutineHandle refused = host->StartRoutine(CountFrames(&hostCount));
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_EQ(hostCount, 2);
    EXPECT_TRUE(sink.Contains("Routine not started: object 'Host' is inactive")) << sink.ErrorsJoined();

    // Removal of the owner ends them too.
    parent->SetActive(true);
    handle = host->StartRoutine(CountFrames(&hostCount));
    engine.Destroy(parent);
    // Destroy leaves the object in place until the end of the frame, so the routine still gets
    // this tick's step: 2, then 3 at the start, then 4 here.
    engine.Tick(FRAME);
    EXPECT_FALSE(handle.IsRunning());
    Run(2);
    EXPECT_EQ(hostCount, 4) << "one first step, one step in the frame of the removal";
}

TEST_F(RoutineTest, StoppingIsSafeTwiceAfterTheEndAndFromInsideTheRoutine) {
    Host* host = AddHost();
    int count = 0;
    RoutineHandle handle = host->StartRoutine(CountFrames(&count));
    host->StopRoutine(handle);
    host->StopRoutine(handle);
    // An empty handle is accepted and does nothing.
    host->StopRoutine(RoutineHandle());
    Run(2);
    EXPECT_EQ(count, 1);

    std::vector<std::string> steps;
    RoutineHandle finished = host->StartRoutine(Steps(&steps));
    Run(3);
    host->StopRoutine(finished);
    EXPECT_THAT(steps, ElementsAre("first", "second", "third"));

    // Stops itself by its handle, and deactivates its own object, in the middle of a step.
    struct Case {
        const char* name;
        bool deactivate;
    };
    for (Case c : {Case{"stop by handle", false}, Case{"deactivate own object", true}}) {
        SCOPED_TRACE(c.name);
        Host* self = AddHost();
        RoutineHandle own;
        std::vector<std::string> log;
        // State is passed as parameters because a coroutine copies those into its own frame,
        // whereas captures would stay in the lambda object and be read through it after each
        // suspension.
        auto body = [](Host* self, RoutineHandle* own, bool deactivate,
                       std::vector<std::string>* log) -> Routine {
            log->push_back("one");
            co_await NextFrame{};
            if (deactivate) {
                self->Object().SetActive(false);
            } else {
                self->StopRoutine(*own);
            }
            // Stopping does not cut the current step short. The code runs on to the next co_await
            // and is not resumed from there.
            log->push_back("rest of the step");
            co_await NextFrame{};
            log->push_back("never");
        };
        // The routine gets the address of `own` because the handle is assigned only after the
        // first step has run; the second step is the first to read it.
        own = self->StartRoutine(body(self, &own, c.deactivate, &log));
        Run(3);
        EXPECT_THAT(log, ElementsAre("one", "rest of the step"));
        EXPECT_FALSE(own.IsRunning());
    }

    // Stopping everything in the first step, before StartRoutine returns.
    auto stopsAtOnce = [](Host* self, int* steps) -> Routine {
        ++*steps;
        self->StopAllRoutines();
        co_await NextFrame{};
        ++*steps;
    };
    int stopsAtOnceSteps = 0;
    RoutineHandle atOnce = host->StartRoutine(stopsAtOnce(host, &stopsAtOnceSteps));
    EXPECT_FALSE(atOnce.IsRunning());
    Run(2);
    EXPECT_EQ(stopsAtOnceSteps, 1);
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
}

TEST_F(RoutineTest, ARoutineStoppedByAnEarlierOneInTheSameFrameDoesNotRun) {
    Host* host = AddHost();
    int victimCount = 0;
    RoutineHandle victim;
    auto killer = [](Host* host, RoutineHandle* victim) -> Routine {
        co_await NextFrame{};
        host->StopRoutine(*victim);
    };
    // Started first, so it is resumed first: in frame 1 it stops the victim before the victim's
    // turn. Started the other way round, the victim would count to 2. `victim` goes in by address,
    // as it is assigned on the next line.
    host->StartRoutine(killer(host, &victim));
    victim = host->StartRoutine(CountFrames(&victimCount));
    Run(3);
    EXPECT_EQ(victimCount, 1);
}

TEST_F(RoutineTest, AFailingRoutineIsReportedAndEnds) {
    Host* host = AddHost();
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("out of hiding places");
    };
    int count = 0;
    RoutineHandle handle = host->StartRoutine(failing());
    host->StartRoutine(CountFrames(&count));
    // The exception is thrown in the first of these ticks and does not leave Tick. It ends only
    // its own routine, and the counter goes on to 1 + 2 = 3.
    Run(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(sink.Contains("out of hiding places")) << sink.ErrorsJoined();
    EXPECT_EQ(count, 3) << "the others keep running";
}

} // namespace
} // namespace lantern
