#pragma once

#include "core/Math.h"
#include "input/Pointer.h"

namespace lantern {

class WorldObject;

// What a pointer did. The event is transient: do not keep a reference to it or to its object.
struct PointerEvent {
    int pointerId = MOUSE_POINTER_ID;
    // [Units: px, origin bottom-left, y up]
    Vec2 position;
    // [Units: px] where the pointer went down.
    Vec2 pressPosition;
    // [Units: px] movement since the last event of this press.
    Vec2 delta;
    // The topmost element under `position` that catches pointers, or nullptr.
    WorldObject* hitObject = nullptr;
    // On a release: the system took the pointer away, so the press ends without the player's
    // intent (a button does not click).
    bool canceled = false;

    // [Units: px] an event of a pointer that went down where it is now, as game code builds
    // one to pass a pointer on to a widget.
    static PointerEvent At(int pointerId, Vec2 position) {
        PointerEvent event;
        event.pointerId = pointerId;
        event.position = position;
        event.pressPosition = position;
        return event;
    }
};

// Implemented by components that take presses. The event system sends a press to the first
// handler on the pressed element or above it; that handler then gets every drag and the
// release of that pointer, wherever the pointer goes, while it stays active and enabled.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) {}
    // Each frame the held pointer moved.
    virtual void OnDrag(const PointerEvent& event) {}
    virtual void OnPointerUp(const PointerEvent& event) {}
};

} // namespace lantern
