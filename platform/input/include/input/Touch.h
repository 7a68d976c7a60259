#pragma once

#include "core/Math.h"

namespace lantern {

// Where a finger is in its life during this frame.
enum class TouchPhase {
    Began,      // touched down in this frame
    Moved,      // down since an earlier frame, moved in this one
    Stationary, // down since an earlier frame, did not move in this one
    Ended,      // lifted in this frame; gone in the next
    Canceled    // taken away by the system in this frame; gone in the next
};

struct Touch {
    // The backend's id of the finger, >= 0, unique among the fingers down.
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    // [Units: px, origin bottom-left of the screen, y up]
    Vec2 position;
    // True in the frame the finger touched down, also when it was lifted again in that frame
    // (the phase then reads Ended), so a quick tap is never lost.
    bool beganThisFrame = false;

    bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

} // namespace lantern
