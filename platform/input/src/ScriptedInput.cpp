#include "input/ScriptedInput.h"

namespace lantern {

ScriptedInput::ScriptedInput(ScriptedInputDef def) : screenSize(def.screenSize) {}

void ScriptedInput::PressKey(Key key) {
    Queue(InputEvent::OfKey(InputEventKind::KeyPressed, key));
}

void ScriptedInput::ReleaseKey(Key key) {
    Queue(InputEvent::OfKey(InputEventKind::KeyReleased, key));
}

void ScriptedInput::MoveMouse(Vec2 position) {
    mousePosition = position;
    // The button is only a filler, as a move event's button is not read.
    Queue(InputEvent::OfMouse(InputEventKind::MouseMoved, MouseButton::Left, position));
}

void ScriptedInput::PressMouse(MouseButton button) {
    Queue(InputEvent::OfMouse(InputEventKind::MousePressed, button, mousePosition));
}

void ScriptedInput::ReleaseMouse(MouseButton button) {
    Queue(InputEvent::OfMouse(InputEventKind::MouseReleased, button, mousePosition));
}

void ScriptedInput::BeginTouch(int id, Vec2 position) {
    fingers[id] = position;
    Queue(InputEvent::OfTouch(InputEventKind::TouchBegan, id, position));
}

void ScriptedInput::MoveTouch(int id, Vec2 position) {
    fingers[id] = position;
    Queue(InputEvent::OfTouch(InputEventKind::TouchMoved, id, position));
}

void ScriptedInput::EndTouch(int id) {
    FingerUp(id, InputEventKind::TouchEnded);
}

void ScriptedInput::CancelTouch(int id) {
    FingerUp(id, InputEventKind::TouchCanceled);
}

void ScriptedInput::FingerUp(int id, InputEventKind kind) {
    // Looked up before the erase below forgets the finger; an id with no recorded position reports
    // a default Vec2.
    Vec2 position = fingers.contains(id) ? fingers[id] : Vec2{};
    fingers.erase(id);
    Queue(InputEvent::OfTouch(kind, id, position));
}

void ScriptedInput::Poll(std::vector<InputEvent>& events) {
    events.insert(events.end(), pending.begin(), pending.end());
    delivered.swap(pending);
    pending.clear();
}

} // namespace lantern
