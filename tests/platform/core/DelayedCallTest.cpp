#include "core/Engine.h"
#include "core/FrameRunner.h"
#include "support/CapturingLogSink.h"
#include "support/RecordingComponent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lantern {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fifty frames make one second, so a delay of 5 s is due after 250 frames.
constexpr float FRAME = 0.02f;

// Writes which override rang, and in which frame, into `rings`.
class Alarm : public Component {
public:
    static void Describe(TypeBuilder<Alarm>& type) {
        type.Name("Alarm")
            .Method("Ring", &Alarm::Ring)
            .Method("Silence", &Alarm::Silence)
            .State(&Alarm::rings);
    }

    virtual void Ring() { Note("Alarm"); }
    void Silence() { CancelInvoke("Ring"); }

    std::vector<std::string>* rings = nullptr;

protected:
    void Note(const std::string& who) {
        // The list is attached only after the component has been added, so an alarm without one
        // stays silent.
        if (rings != nullptr) {
            rings->push_back(who + "@" + std::to_string(GetTime().FrameCount()));
        }
    }
};

class LoudAlarm : public Alarm {
public:
    static void Describe(TypeBuilder<LoudAlarm>& type) { type.Name("LoudAlarm").Base<Alarm>(); }
    void Ring() override { Note("LoudAlarm"); }
};

// Kept out of the type registry on purpose, to have a component whose methods cannot be found by
// name.
class Unregistered : public Component {};

class DelayedCallTest : public ::testing::Test {
protected:
    DelayedCallTest() {
        engine.Types().Register<Alarm>();
        engine.Types().Register<LoudAlarm>();
    }
    template <class T> T* Add(const char* name) {
        T* alarm = engine.CreateObject(name)->AddComponent<T>();
        alarm->rings = &rings;
        return alarm;
    }
    void Run(int frames) { FrameRunner(engine, FRAME).Frames(frames); }

    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    CallJournal& journal = InstallJournal(engine);
    std::vector<std::string> rings;
};

TEST_F(DelayedCallTest, CallByNameReachesTheMostDerivedOverrideOnScaledTime) {
    LoudAlarm* alarm = Add<LoudAlarm>("Seeker");
    alarm->Invoke("Ring", 5);
    EXPECT_TRUE(alarm->IsInvoking("Ring"));

    // Frames still count at scale 0, but no scaled time passes. The call is therefore due at frame
    // 100 + 250 = 350.
    engine.GetTime().SetTimeScale(0);
    Run(100);
    EXPECT_THAT(rings, IsEmpty()) << "frozen at time scale 0";
    engine.GetTime().SetTimeScale(1);
    Run(249);
    EXPECT_THAT(rings, IsEmpty());
    Run(1);
    EXPECT_THAT(rings, ElementsAre("LoudAlarm@350"));
    EXPECT_FALSE(alarm->IsInvoking("Ring"));
    Run(300);
    EXPECT_THAT(rings, ElementsAre("LoudAlarm@350")) << "once";

    // By now 650 frames have run; a delay of 0 waits for the next one, which is 651.
    alarm->Invoke("Ring", 0);
    EXPECT_THAT(rings, ElementsAre("LoudAlarm@350")) << "not inside the call";
    Run(1);
    EXPECT_THAT(rings, ElementsAre("LoudAlarm@350", "LoudAlarm@651"));
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
}

TEST_F(DelayedCallTest, LongDelaysEndOnTheExactFrame) {
    // Sums of 0.02f drift from the decimal seconds by about 1e-8 of the time summed.
    for (int seconds : {1, 3, 60, 300}) {
        rings.clear();
        Alarm* alarm = Add<Alarm>("Timer");
        Ref<WorldObject> doomed = engine.CreateObject("Doomed");
        alarm->Invoke("Ring", static_cast<float>(seconds));
        // The same delay is used for a removal, so calls and removals are held to the same frame.
        engine.Destroy(doomed.Get(), static_cast<float>(seconds));
        // The engine is shared by all rounds, so frames are counted from here: for 3 s the alarm
        // rings at start + 150.
        uint64_t start = engine.GetTime().FrameCount();

        Run(seconds * 50 - 1);
        EXPECT_THAT(rings, IsEmpty()) << seconds << " s";
        EXPECT_TRUE(doomed.IsValid()) << seconds << " s";
        Run(1);
        EXPECT_THAT(rings, ElementsAre("Alarm@" + std::to_string(start + seconds * 50))) << seconds << " s";
        EXPECT_FALSE(doomed.IsValid()) << seconds << " s";
        engine.Destroy(&alarm->Object());
    }
}

TEST_F(DelayedCallTest, CancelledCallsNeverRun) {
    Alarm* kept = Add<Alarm>("Kept");
    Alarm* cancelled = Add<Alarm>("Cancelled");
    Alarm* removed = Add<Alarm>("Removed");
    kept->Invoke("Ring", 1);
    cancelled->Invoke("Ring", 1);
    removed->Invoke("Ring", 1);
    // Cancelling concerns this component alone; the alarm named Kept has the same call pending and
    // still rings, at frame 50.
    cancelled->CancelInvoke("Ring");
    // Removing a component drops its pending call too, without an error being logged.
    engine.Destroy(removed);
    Run(60);
    EXPECT_THAT(rings, ElementsAre("Alarm@50"));

    // A call cancels another one that is due in the same frame.
    rings.clear();
    // Asked for first, so it also runs first in their common frame and can still cancel the other.
    // With the two lines swapped, Ring would come before its cancellation.
    cancelled->Invoke("Silence", 1);
    cancelled->Invoke("Ring", 1);
    Run(60);
    EXPECT_THAT(rings, IsEmpty());
    EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
}

TEST_F(DelayedCallTest, UnknownNamesAreReportedWithoutACrash) {
    Alarm* alarm = Add<Alarm>("Seeker");
    Unregistered* stranger = engine.CreateObject("Stranger")->AddComponent<Unregistered>();
    // Due after 5 frames, so the 10 below are enough for both calls to be tried and reported, once
    // each.
    alarm->Invoke("StartSeeking", 0.1f);
    stranger->Invoke("Ring", 0.1f);
    Run(10);
    EXPECT_THAT(rings, IsEmpty());
    EXPECT_TRUE(sink.Contains("'StartSeeking' on object 'Seeker'")) << sink.ErrorsJoined();
    EXPECT_TRUE(sink.Contains("'Ring' on object 'Stranger'")) << sink.ErrorsJoined();
    EXPECT_EQ(sink.CountErrors(), 2);
}

TEST_F(DelayedCallTest, RemovalTakesEffectAtTheEndOfTheFrame) {
    WorldObject* first = engine.CreateObject("First");
    WorldObject* second = engine.CreateObject("Second");
    Ref<WorldObject> secondChild = engine.CreateObject("Child", second);
    AddRecorder(*first, "First");
    Ref<Recorder> secondRecorder = AddRecorder(*second, "Second");
    Ref<Recorder> childRecorder = AddRecorder(*secondChild, "Child");
    // Lets the recorders get through their first frame; the journal is then emptied, so that only
    // the next frame is compared.
    engine.Tick(FRAME);
    journal.Take();

    std::vector<bool> seenAtEndOfFrame;
    first->GetComponent<Recorder>()->onCallback = [&](Recorder& self, std::string_view callback) {
        if (callback != "frame") {
            return;
        }
        // Asked for during the frame step of First, yet Second and its child still get theirs in
        // the same frame before being disabled and destroyed.
        self.GetEngine().Destroy(second);
        // Queued after the removal, so it runs when the object is already gone and adds false; the
        // line below runs at once and adds true.
        self.GetEngine().RunAtEndOfFrame([&] { seenAtEndOfFrame.push_back(secondRecorder.IsValid()); });
        seenAtEndOfFrame.push_back(secondRecorder.IsValid());
    };

    engine.Tick(FRAME);
    EXPECT_THAT(journal.Take(), ElementsAre("First.physics", "Second.physics", "Child.physics", "First.frame",
                                            "Second.frame", "Child.frame", "Second.disable", "Child.disable",
                                            "Second.destroy", "Child.destroy"));
    EXPECT_THAT(seenAtEndOfFrame, ElementsAre(true, false));
    EXPECT_FALSE(secondRecorder.IsValid());
    EXPECT_FALSE(childRecorder.IsValid());
    EXPECT_FALSE(secondChild.IsValid());
    EXPECT_EQ(engine.RootCount(), 1);
}

TEST_F(DelayedCallTest, DelayedRemovalOfAComponent) {
    WorldObject* object = engine.CreateObject("Object");
    Ref<Recorder> recorder = AddRecorder(*object, "R");
    engine.Destroy(recorder.Get(), 3);
    // A repeated request must do no harm: the journal below shows one disable and one destroy.
    engine.Destroy(recorder.Get(), 3);
    Run(149);
    EXPECT_TRUE(recorder.IsValid());
    journal.Take();
    // Frame 150 is the due one, and the component still gets its physics and frame steps in it
    // before it is removed.
    Run(1);
    EXPECT_FALSE(recorder.IsValid());
    EXPECT_THAT(journal.Take(), ElementsAre("R.physics", "R.frame", "R.disable", "R.destroy"));
    EXPECT_EQ(object->ComponentCount(), 0);
}

} // namespace
} // namespace lantern
