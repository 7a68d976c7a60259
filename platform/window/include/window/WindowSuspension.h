#pragma once

#include "window/Window.h"

namespace lantern {

class Engine;

struct WindowSuspensionDef {
    // Stop the game while the window has lost the focus it had. Off: it plays on behind other
    // windows (only minimising stops it).
    bool pauseWhenUnfocused = true;
};

// Stops the game the way a phone stops an app sent to the background: while the window is
// minimised, and while it has lost the focus it had. A window that never had the focus (drawn
// off screen for a screenshot) does not count as having lost it.
class WindowSuspension {
public:
    WindowSuspension(Engine& engine, WindowSuspensionDef def = {}) : engine(engine), def(def) {}

    // Takes the state a frame's events left the window in; call it before the frame's Tick.
    void Apply(const WindowEvents& events);

private:
    Engine& engine;
    WindowSuspensionDef def;
    bool hadFocus = false;
};

} // namespace lantern
