#include "window/WindowSuspension.h"
#include "core/Engine.h"
#include "support/CapturingLogSink.h"

#include <gtest/gtest.h>

#include <vector>

namespace lantern {
namespace {

struct SuspensionCase {
    const char* name;
    bool pauseWhenUnfocused;
    // The window's state after each frame's events.
    std::vector<WindowEvents> frames;
    bool minimised;
    bool focusLost;
};

WindowEvents Focused() {
    return WindowEvents{.focusGained = true, .focused = true};
}
WindowEvents Unfocused() {
    return WindowEvents{.focusLost = true, .focused = false};
}
WindowEvents Minimised() {
    return WindowEvents{.focusLost = true, .focused = false, .minimised = true};
}

TEST(WindowSuspensionTest, TheGameStopsInTheBackgroundAndGoesOnInFront) {
    const SuspensionCase cases[] = {
        {"focused window plays", true, {Focused()}, false, false},
        {"losing the focus stops it", true, {Focused(), Unfocused()}, false, true},
        {"regaining the focus lets it go on", true, {Focused(), Unfocused(), Focused()}, false, false},
        {"a window that never had the focus plays", true, {WindowEvents{}}, false, false},
        {"minimised stops it", true, {Focused(), Minimised()}, true, true},
        {"restored and focused again", true, {Focused(), Minimised(), Focused()}, false, false},
        {"the option keeps it playing unfocused", false, {Focused(), Unfocused()}, false, false},
        {"but not minimised", false, {Focused(), Minimised()}, true, false},
    };
    for (const SuspensionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CapturingLogSink log;
        Engine engine{EngineDef{.logSink = &log}};
        WindowSuspension suspension(engine, WindowSuspensionDef{.pauseWhenUnfocused = c.pauseWhenUnfocused});
        for (const WindowEvents& events : c.frames) {
            suspension.Apply(events);
            engine.Tick(0.02f);
        }
        EXPECT_EQ(engine.IsSuspendedFor(SuspendReason::Minimised), c.minimised);
        EXPECT_EQ(engine.IsSuspendedFor(SuspendReason::FocusLost), c.focusLost);
    }
}

} // namespace
} // namespace lantern
