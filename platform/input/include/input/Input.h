#pragma once

#include "core/EngineSystem.h"
#include "core/Math.h"
#include "input/InputBackend.h"
#include "input/Key.h"
#include "input/Pointer.h"
#include "input/Touch.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace lantern {

class Engine;
class ScriptedInput;

// The input of the current frame: keys, mouse buttons, touches, the primary pointer and the
// screen size. It changes only at the start of a frame, when the backend's events since the
// last frame are applied, so every component reads the same state during a frame.
//
// Positions are screen pixels with the origin at the bottom-left corner and y up.
// "Pressed" and "released" hold for exactly one frame; "held" holds from the frame of the
// press to the frame before the release. A press and release within one frame reads as
// pressed and released, not held.
//
// The screen size lives here too, read from the backend at the same moment, because the
// interface lays itself out from it and must see the size that the input positions use.
class Input : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Input; }
    // nullptr: a ScriptedInput.
    explicit Input(std::unique_ptr<InputBackend> backend);

    // Replaces the backend (nullptr: a ScriptedInput); keys and buttons still down are released in the next
    // frame.
    void SetBackend(std::unique_ptr<InputBackend> newBackend);
    InputBackend& Backend() const { return *backend; }
    // The backend when it is the scripted one, else nullptr.
    ScriptedInput* Scripted() const;

    bool KeyPressed(Key key) const { return Read(keys, static_cast<int>(key)).pressed; }
    bool KeyHeld(Key key) const { return Read(keys, static_cast<int>(key)).held; }
    bool KeyReleased(Key key) const { return Read(keys, static_cast<int>(key)).released; }

    bool MousePressed(MouseButton button) const {
        return Read(mouseButtons, static_cast<int>(button)).pressed;
    }
    bool MouseHeld(MouseButton button) const { return Read(mouseButtons, static_cast<int>(button)).held; }
    bool MouseReleased(MouseButton button) const {
        return Read(mouseButtons, static_cast<int>(button)).released;
    }
    // [Units: px]
    Vec2 MousePosition() const { return mousePosition; }

    // Fingers of this frame, oldest first; those that ended or were canceled in this frame
    // are still listed (once), and gone in the next.
    const std::vector<Touch>& Touches() const { return touches; }
    // The finger with this id that is down (or left in this frame), or nullptr.
    const Touch* FindTouch(int id) const;

    // The first touch when there is one, else the mouse with its left button.
    Pointer Primary() const;
    // Every touch, then the mouse (always listed, for hovering).
    std::vector<Pointer> Pointers() const;
    // The same into `pointers`, emptied first, for a caller that reads them every frame.
    void CollectPointers(std::vector<Pointer>& pointers) const;
    std::optional<Pointer> FindPointer(int id) const;

    // [Units: px] width and height of the screen in this frame.
    Vec2 ScreenSize() const { return screenSize; }

    void OnFrameBegin(Engine& engine) override;
    // The devices are read over a stopped game too: an advert's close button takes presses.
    void OnSuspendedFrame(Engine& engine, float) override { OnFrameBegin(engine); }

private:
    struct ButtonState {
        bool pressed = false;
        bool held = false;
        bool released = false;
    };

    template <size_t N> static ButtonState Read(const std::array<ButtonState, N>& states, int index) {
        return index >= 0 && index < static_cast<int>(N) ? states[index] : ButtonState{};
    }
    static void Press(ButtonState& state);
    static void Release(ButtonState& state);
    static Pointer PointerOf(const Touch& touch);

    void StartFrame();
    void Apply(const InputEvent& event);
    void ApplyTouch(const InputEvent& event);
    void ReleaseEverything();
    Touch* FindDownTouch(int id);

    std::unique_ptr<InputBackend> backend;
    std::vector<InputEvent> events;
    std::array<ButtonState, KEY_COUNT> keys{};
    std::array<ButtonState, MOUSE_BUTTON_COUNT> mouseButtons{};
    Vec2 mousePosition;
    std::vector<Touch> touches;
    Vec2 screenSize;
    bool releaseAllAtNextFrame = false;
};

// Adds the input system, reading `backend` (nullptr: a ScriptedInput). When the engine already
// has one, that one is returned, given `backend` if it is not nullptr.
Input* InstallInput(Engine& engine, std::unique_ptr<InputBackend> backend = nullptr);

} // namespace lantern
