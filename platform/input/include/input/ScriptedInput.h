#pragma once

#include "input/InputBackend.h"

#include <map>

namespace lantern {

struct ScriptedInputDef {
    // [Units: px] a phone held upright.
    Vec2 screenSize{1080, 1920};
};

// Input that tests and bots write. Everything done between two frames reaches the game at
// the start of the next frame, in the order it was done.
class ScriptedInput : public InputBackend {
public:
    explicit ScriptedInput(ScriptedInputDef def = {});

    void PressKey(Key key);
    void ReleaseKey(Key key);
    // [Units: px, origin bottom-left, y up]
    void MoveMouse(Vec2 position);
    // At the mouse's last position.
    void PressMouse(MouseButton button = MouseButton::Left);
    void ReleaseMouse(MouseButton button = MouseButton::Left);
    // [Units: px, origin bottom-left, y up] `id` >= 0 names the finger until it ends.
    void BeginTouch(int id, Vec2 position);
    void MoveTouch(int id, Vec2 position);
    // At the finger's last position.
    void EndTouch(int id);
    void CancelTouch(int id);
    // [Units: px, Limit: > 0]
    void SetScreenSize(Vec2 size) { screenSize = size; }
    // Queues `event` as it is, for replaying events that an earlier run delivered; the mouse's
    // and the fingers' last positions are not changed by it.
    void Deliver(const InputEvent& event) { Queue(event); }

    void Poll(std::vector<InputEvent>& events) override;
    Vec2 ScreenSize() const override { return screenSize; }
    // What the last Poll delivered, oldest first: everything the game read at the start of the
    // last frame, so that a recording can store it. Valid until the next Poll.
    const std::vector<InputEvent>& LastDelivered() const { return delivered; }

private:
    void Queue(InputEvent event) { pending.push_back(event); }
    void FingerUp(int id, InputEventKind kind);

    std::vector<InputEvent> pending;
    std::vector<InputEvent> delivered;
    Vec2 mousePosition;
    std::map<int, Vec2> fingers;
    Vec2 screenSize;
};

} // namespace lantern
