#pragma once

#include "core/Math.h"
#include "input/InputEvent.h"

#include <vector>

namespace lantern {

// Where input comes from: a window's event queue, or a script. A backend converts its
// positions to screen pixels with the origin at the bottom-left and y up, and reports a
// touch only once (no mouse events made up from touches, no touches made up from the mouse).
class InputBackend {
public:
    virtual ~InputBackend() = default;

    // Appends every event since the last call, oldest first. Called once at the start of
    // each frame.
    virtual void Poll(std::vector<InputEvent>& events) = 0;
    // [Units: px] width and height of the drawing area.
    virtual Vec2 ScreenSize() const = 0;
};

} // namespace lantern
