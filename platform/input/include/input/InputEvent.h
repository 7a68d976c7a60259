#pragma once

#include "core/Math.h"
#include "input/Key.h"

namespace lantern {

enum class InputEventKind {
    KeyPressed,
    KeyReleased,
    MouseMoved,
    MousePressed,
    MouseReleased,
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCanceled
};

// One raw event from a backend. Only the members that the kind names are read.
struct InputEvent {
    InputEventKind kind = InputEventKind::MouseMoved;
    Key key = Key::A;
    MouseButton button = MouseButton::Left;
    // The finger's id, >= 0, unique among the fingers down.
    int touchId = 0;
    // [Units: px, origin bottom-left of the screen, y up] the mouse or the finger.
    Vec2 position;

    static InputEvent OfKey(InputEventKind kind, Key key) {
        InputEvent event;
        event.kind = kind;
        event.key = key;
        return event;
    }
    static InputEvent OfMouse(InputEventKind kind, MouseButton button, Vec2 position) {
        InputEvent event;
        event.kind = kind;
        event.button = button;
        event.position = position;
        return event;
    }
    static InputEvent OfTouch(InputEventKind kind, int touchId, Vec2 position) {
        InputEvent event;
        event.kind = kind;
        event.touchId = touchId;
        event.position = position;
        return event;
    }
};

} // namespace lantern
