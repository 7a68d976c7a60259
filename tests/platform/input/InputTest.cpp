#include "input/Input.h"
#include "core/Engine.h"
#include "input/ScriptedInput.h"
#include "support/CapturingLogSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lantern::testing {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

// The three button flags in one value, so that one EXPECT_EQ checks them together. They are
// independent: a tap within one frame reads {true, false, true}, pressed and released but not
// held.
struct Edges {
    bool pressed;
    bool held;
    bool released;
    bool operator==(const Edges&) const = default;
};

// GoogleTest finds this through the namespace of Edges and prints flags by name when an
// expectation fails, as in "{pressed 1, held 0, released 1}"; without it the failure would show
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Edges& edges) {
    return out << "{pressed " << edges.pressed << ", held " << edges.held << ", released " << edges.released
               << "}";
}

std::string PhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new phase is not handled.
    return "?";
}

class InputTest : public ::testing::Test {
protected:
    // InstallInput without a backend leaves a scripted one in place, and Scripted() is
    // dereferenced at once to bind the reference. This relies on input being declared before
    // script, because members are initialised in declaration order.
    InputTest() : input(InstallInput(engine)), script(*input->Scripted()) {}

    void Frame() { engine.Tick(FRAME); }
    Edges KeyEdges(Key key) const {
        return {input->KeyPressed(key), input->KeyHeld(key), input->KeyReleased(key)};
    }
    Edges MouseEdges(MouseButton button) const {
        return {input->MousePressed(button), input->MouseHeld(button), input->MouseReleased(button)};
    }
    Edges PrimaryEdges() const {
        Pointer primary = input->Primary();
        return {primary.pressed, primary.held, primary.released};
    }
    // "0:Began 1:Moved", the touches of this frame in order.
    std::string TouchList() const {
        std::string text;
        for (const Touch& touch : input->Touches()) {
            // The space goes before each touch but the first, so an empty list gives "" and the
            // expected strings need no trailing blank.
            text += (text.empty() ? "" : " ") + std::to_string(touch.id) + ":" + PhaseName(touch.phase);
        }
        return text;
    }

    // Declared before the engine, which is given its address, so that the log is built first and
    // destroyed last.
    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    Input* input;
    // Bound once, to the backend present at construction. It does not follow a later InstallInput,
    // so a test that swaps the backend must not use it afterwards.
    ScriptedInput& script;
};

TEST_F(InputTest, KeyAndMouseEdgesLastOneFrameAndHeldLastsUntilTheRelease) {
    struct Step {
        std::string what;
        std::function<void(ScriptedInput&)> act;
        Edges expected;
    };
    // The same script for a key and for a mouse button.
    auto run = [&](std::function<void(ScriptedInput&)> press, std::function<void(ScriptedInput&)> release,
                   std::function<Edges()> read, const std::string& name) {
        // The rows form one sequence: each starts from the state the row before left, so they
        // cannot be reordered. "repeated press while down" expects no new edge only because the
        // first row's press was never released. The tap row captures press and release by
        // reference, which holds because the steps are run before this lambda returns.
        std::vector<Step> steps = {
            {"press", press, {true, true, false}},
            {"still down", [](ScriptedInput&) {}, {false, true, false}},
            {"repeated press while down", press, {false, true, false}},
            {"release", release, {false, false, true}},
            {"still up", [](ScriptedInput&) {}, {false, false, false}},
            {"release while up", release, {false, false, false}},
            {"press and release in one frame",
             [&](ScriptedInput& s) { press(s), release(s); },
             {true, false, true}},
            {"after the tap", [](ScriptedInput&) {}, {false, false, false}},
        };
        for (const Step& step : steps) {
            step.act(script);
            Frame();
            EXPECT_EQ(read(), step.expected) << name << ": " << step.what;
        }
    };
    // The reader is passed as a function, not as a value, because it has to be called again after
    // each step's frame.
    run([](ScriptedInput& s) { s.PressKey(Key::Space); }, [](ScriptedInput& s) { s.ReleaseKey(Key::Space); },
        [&] { return KeyEdges(Key::Space); }, "key");
    run([](ScriptedInput& s) { s.PressMouse(MouseButton::Right); },
        [](ScriptedInput& s) { s.ReleaseMouse(MouseButton::Right); },
        [&] { return MouseEdges(MouseButton::Right); }, "mouse button");

    // Other keys and buttons never moved.
    EXPECT_EQ(KeyEdges(Key::Enter), (Edges{false, false, false}));
    EXPECT_EQ(MouseEdges(MouseButton::Left), (Edges{false, false, false}));
}

// A bot that presses a key from its own frame step, and notes what it reads each frame.
class KeyBot : public Component {
public:
    // Gets two entries from the first frame and one from each later frame.
    std::vector<bool> seen;

protected:
    void OnFrame() override {
        Input* input = GetEngine().GetSystem<Input>();
        seen.push_back(input->KeyPressed(Key::W));
        // True only on the first frame, since the branch itself adds a second entry; the key is
        // therefore pressed once.
        if (seen.size() == 1) {
            input->Scripted()->PressKey(Key::W);
            seen.push_back(input->KeyPressed(Key::W)); // still this frame's state
        }
    }
};

TEST_F(InputTest, ScriptedChangesReachEveryoneAtTheStartOfTheNextFrame) {
    script.PressKey(Key::W);
    EXPECT_FALSE(input->KeyHeld(Key::W)) << "nothing changes between frames";
    Frame();
    EXPECT_TRUE(input->KeyPressed(Key::W));
    // Lets go of W before the bot exists, so the bot's first reading is not coloured by the press
    // above.
    script.ReleaseKey(Key::W);
    Frame();

    auto* bot = engine.CreateObject("Bot")->AddComponent<KeyBot>();
    Frame();
    Frame();
    Frame();
    // Frame one gives false before the bot's press and false after it, frame two gives true, and
    // in frame three the key is merely held, so false again.
    EXPECT_EQ(bot->seen, (std::vector<bool>{false, false, true, false}));
}

TEST_F(InputTest, MousePositionFollowsMovesAndButtonEvents) {
    // Two moves before one frame: the later position is the one that counts.
    script.MoveMouse({10, 20});
    script.MoveMouse({30, 40});
    Frame();
    EXPECT_EQ(input->MousePosition(), (Vec2{30, 40}));
    // Pressed without a position, so the pointer must stay at the last move, (30, 40).
    script.PressMouse();
    Frame();
    Pointer primary = input->Primary();
    EXPECT_EQ(primary.id, MOUSE_POINTER_ID);
    EXPECT_EQ(primary.position, (Vec2{30, 40}));
    EXPECT_TRUE(primary.pressed);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndLeaveAfterTheirLastFrame) {
    struct Step {
        std::string what;
        std::function<void(ScriptedInput&)> act;
        std::string expected;
    };
    // One running sequence again: fingers 0 and 5 stay down from row to row until they are lifted
    // or canceled. A finger that is down but has no event in a frame reads Stationary.
    std::vector<Step> steps = {
        {"nothing yet", [](ScriptedInput&) {}, ""},
        {"finger 0 down and moving in its first frame",
         [](ScriptedInput& s) {
             // Both events fall in the touch's first frame, where Began takes precedence over
             // Moved.
             s.BeginTouch(0, {1, 1}), s.MoveTouch(0, {2, 2});
         },
         "0:Began"},
        {"finger 0 rests, finger 5 down",
         [](ScriptedInput& s) {
             s.BeginTouch(5, {9, 9});
         },
         "0:Stationary 5:Began"},
        {"finger 0 moves",
         [](ScriptedInput& s) {
             s.MoveTouch(0, {3, 3});
         },
         "0:Moved 5:Stationary"},
        {"a move of an unknown finger",
         [](ScriptedInput& s) {
             // A move for a finger that never began must not create a touch.
             s.MoveTouch(7, {4, 4});
         },
         "0:Stationary 5:Stationary"},
        {"finger 0 lifted, finger 5 canceled", [](ScriptedInput& s) { s.EndTouch(0), s.CancelTouch(5); },
         "0:Ended 5:Canceled"},
        {"both gone", [](ScriptedInput&) {}, ""},
        {"a tap within one frame",
         [](ScriptedInput& s) {
             s.BeginTouch(2, {5, 5}), s.EndTouch(2);
         },
         "2:Ended"},
        {"the tap is gone", [](ScriptedInput&) {}, ""},
    };
    for (const Step& step : steps) {
        step.act(script);
        Frame();
        EXPECT_EQ(TouchList(), step.expected) << step.what;
        // These extra checks are tied to the step's text; rewording a step without changing it
        // here would silently skip them.
        if (step.what == "finger 0 moves") {
            EXPECT_EQ(input->FindTouch(0)->position, (Vec2{3, 3}));
        }
        if (step.what == "a tap within one frame") {
            // The phase can hold only one value and ends as Ended, so the beginning has to be kept
            // in a flag of its own.
            EXPECT_TRUE(input->FindTouch(2)->beganThisFrame) << "a quick tap still reads as a press";
            EXPECT_EQ(PrimaryEdges(), (Edges{true, false, true}));
        }
    }
}

TEST_F(InputTest, PrimaryPointerIsTheFirstTouchElseTheLeftMouseButton) {
    script.MoveMouse({100, 100});
    // This button is never released in the test, which is what lets the mouse take over again once
    // both fingers are gone.
    script.PressMouse();
    Frame();
    EXPECT_EQ(input->Primary().id, MOUSE_POINTER_ID);

    script.BeginTouch(3, {10, 10});
    script.BeginTouch(4, {20, 20});
    Frame();
    EXPECT_EQ(input->Primary().id, 3) << "a finger wins over the mouse";
    EXPECT_EQ(PrimaryEdges(), (Edges{true, true, false}));
    EXPECT_EQ(input->Primary().position, (Vec2{10, 10}));

    script.EndTouch(3);
    Frame();
    // A lifted finger stays listed for its Ended frame and so remains primary, which lets the
    // reader see its release before finger 4 takes over.
    EXPECT_EQ(input->Primary().id, 3);
    EXPECT_EQ(PrimaryEdges(), (Edges{false, false, true}));

    Frame();
    EXPECT_EQ(input->Primary().id, 4) << "the next finger becomes primary without a press of its own";
    EXPECT_EQ(PrimaryEdges(), (Edges{false, true, false}));

    script.EndTouch(4);
    // Two frames: the first shows finger 4 as Ended, the second no longer lists it.
    Frame();
    Frame();
    EXPECT_EQ(input->Primary().id, MOUSE_POINTER_ID);
    EXPECT_EQ(PrimaryEdges(), (Edges{false, true, false})) << "the mouse button is still down";

    std::vector<Pointer> pointers = input->Pointers();
    ASSERT_EQ(pointers.size(), 1u) << "the mouse is always listed";
    EXPECT_FALSE(input->FindPointer(4).has_value());
}

TEST_F(InputTest, ScreenSizeComesFromTheBackendAtTheStartOfAFrame) {
    EXPECT_EQ(input->ScreenSize(), (Vec2{1080, 1920}));
    script.SetScreenSize({1920, 1080});
    // The new size is already set on the backend, but readers keep the old one until the tick, so
    // it cannot change under them mid-frame.
    EXPECT_EQ(input->ScreenSize(), (Vec2{1080, 1920}));
    Frame();
    EXPECT_EQ(input->ScreenSize(), (Vec2{1920, 1080}));
}

// A backend that is not scripted: it delivers whatever events a test puts in next, at the
// following poll.
class FixedBackend : public InputBackend {
public:
    std::vector<InputEvent> next;
    void Poll(std::vector<InputEvent>& events) override {
        events.insert(events.end(), next.begin(), next.end());
        // Emptied after delivery, so that an event is handed over once and not repeated on each
        // later frame.
        next.clear();
    }
    Vec2 ScreenSize() const override { return {640, 480}; }
};

TEST_F(InputTest, InstallingAgainKeepsTheSystemAndReleasesWhatTheOldBackendHeld) {
    script.PressKey(Key::A);
    script.BeginTouch(1, {5, 5});
    Frame();

    auto backend = std::make_unique<FixedBackend>();
    // Taken before the move below, which leaves the unique_ptr empty; the test still needs to
    // reach the backend to queue events.
    FixedBackend* fixed = backend.get();
    // The same Input comes back, so pointers to it that others hold stay valid across the swap.
    EXPECT_EQ(InstallInput(engine, std::move(backend)), input);
    EXPECT_EQ(input->Scripted(), nullptr);
    fixed->next.push_back(InputEvent::OfKey(InputEventKind::KeyPressed, Key::B));
    Frame();
    EXPECT_TRUE(input->KeyReleased(Key::A)) << "nothing would ever release it otherwise";
    // The touch ends as Canceled rather than Ended, so it does not look like a finger that was
    // lifted.
    EXPECT_EQ(TouchList(), "1:Canceled");
    EXPECT_TRUE(input->KeyPressed(Key::B));
    EXPECT_EQ(input->ScreenSize(), (Vec2{640, 480}));
    Frame();
    EXPECT_EQ(TouchList(), "");
}

} // namespace
} // namespace lantern::testing
