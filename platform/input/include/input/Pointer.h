#pragma once

#include "core/Math.h"

namespace lantern {

// The pointer id of the mouse (its left button); touch ids are >= 0.
constexpr int MOUSE_POINTER_ID = -1;

// One pointer in this frame: a finger, or the mouse with its left button.
struct Pointer {
    int id = MOUSE_POINTER_ID;
    // [Units: px, origin bottom-left of the screen, y up]
    Vec2 position;
    // Went down in this frame.
    bool pressed = false;
    // Is down now (also in the frame it went down).
    bool held = false;
    // Went up in this frame.
    bool released = false;
    // Went up in this frame because the system took it away (a call, a gesture of the
    // system), not because the player lifted it; `released` is then true as well.
    bool canceled = false;
};

} // namespace lantern
