#pragma once

#include "core/Math.h"
#include "input/Key.h"

namespace lantern {

class Window;

// Writes mouse and key events into the window's system event queue, where the next pump reads
// them exactly as it reads the desktop's own: a test can play the game the way a person at the
// keyboard and mouse does, through the same input path. Positions are drawable pixels from the
// bottom-left, as the interface counts them, and are turned into the window's own points.
class WindowEventWriter {
public:
    explicit WindowEventWriter(const Window& window) : window(window) {}

    void MoveMouse(Vec2 point);
    void PressMouse(Vec2 point, MouseButton button = MouseButton::Left);
    void ReleaseMouse(Vec2 point, MouseButton button = MouseButton::Left);
    void PressKey(Key key);
    void ReleaseKey(Key key);

private:
    void PushButton(bool pressed, Vec2 point, MouseButton button);
    void PushKey(bool pressed, Key key);
    // [Units: window points, origin top-left]
    void WindowPoint(Vec2 point, int& x, int& y) const;

    const Window& window;
};

} // namespace lantern
