#include "input/Input.h"

#include "core/Engine.h"
#include "input/ScriptedInput.h"

namespace lantern {

namespace {

// Keeps the member `backend` from ever being null, so the frame code uses it without a check.
std::unique_ptr<InputBackend> OrScripted(std::unique_ptr<InputBackend> backend) {
    return backend != nullptr ? std::move(backend) : std::make_unique<ScriptedInput>();
}

} // namespace

Input::Input(std::unique_ptr<InputBackend> backend) : backend(OrScripted(std::move(backend))) {
    // The parameter hides the member and is already moved from here, hence `this->`.
    screenSize = this->backend->ScreenSize();
}

void Input::SetBackend(std::unique_ptr<InputBackend> newBackend) {
    backend = OrScripted(std::move(newBackend));
    // The new backend knows nothing of what the old one pressed, so nothing would ever
    // release it: let go of everything, so no key or finger stays stuck down.
    releaseAllAtNextFrame = true;
}

ScriptedInput* Input::Scripted() const {
    return dynamic_cast<ScriptedInput*>(backend.get());
}

// A press while already held is ignored, so repeated press events do not read as new presses.
void Input::Press(ButtonState& state) {
    if (!state.held) {
        state.pressed = true;
        state.held = true;
    }
}

// Acts only on a held button, so a stray release reports nothing. `pressed` is left alone: a press
// and release in one frame ends with pressed and released true and held false.
void Input::Release(ButtonState& state) {
    if (state.held) {
        state.held = false;
        state.released = true;
    }
}

const Touch* Input::FindTouch(int id) const {
    // A finger that ended in this frame may share its id with one that began after it.
    for (auto it = touches.rbegin(); it != touches.rend(); ++it) {
        if (it->id == id) {
            return &*it;
        }
    }
    return nullptr;
}

// Skips finished touches, so an id used again in the same frame finds the new finger. At most one
// match exists, because ApplyTouch adds no second down touch with the same id.
Touch* Input::FindDownTouch(int id) {
    for (Touch& touch : touches) {
        if (touch.id == id && touch.IsDown()) {
            return &touch;
        }
    }
    return nullptr;
}

Pointer Input::PointerOf(const Touch& touch) {
    return Pointer{.id = touch.id,
                   .position = touch.position,
                   .pressed = touch.beganThisFrame,
                   .held = touch.IsDown(),
                   .released = !touch.IsDown(),
                   .canceled = touch.phase == TouchPhase::Canceled};
}

Pointer Input::Primary() const {
    if (!touches.empty()) {
        // The oldest finger stays primary through the frame it lifts in; from the next frame the
        // next oldest takes over.
        return PointerOf(touches.front());
    }
    ButtonState left = mouseButtons[static_cast<int>(MouseButton::Left)];
    return Pointer{.id = MOUSE_POINTER_ID,
                   .position = mousePosition,
                   .pressed = left.pressed,
                   .held = left.held,
                   .released = left.released};
}

std::vector<Pointer> Input::Pointers() const {
    std::vector<Pointer> pointers;
    CollectPointers(pointers);
    return pointers;
}

void Input::CollectPointers(std::vector<Pointer>& pointers) const {
    pointers.clear();
    for (const Touch& touch : touches) {
        pointers.push_back(PointerOf(touch));
    }
    ButtonState left = mouseButtons[static_cast<int>(MouseButton::Left)];
    pointers.push_back(Pointer{.id = MOUSE_POINTER_ID,
                               .position = mousePosition,
                               .pressed = left.pressed,
                               .held = left.held,
                               .released = left.released});
}

std::optional<Pointer> Input::FindPointer(int id) const {
    if (id == MOUSE_POINTER_ID) {
        // Pointers() lists the mouse last.
        return Pointers().back();
    }
    const Touch* touch = FindTouch(id);
    return touch != nullptr ? std::optional<Pointer>(PointerOf(*touch)) : std::nullopt;
}

void Input::OnFrameBegin(Engine&) {
    // Must come before ReleaseEverything: run after it, this would wipe the released flags and
    // erase the canceled touches before any component could read them.
    StartFrame();
    if (releaseAllAtNextFrame) {
        releaseAllAtNextFrame = false;
        ReleaseEverything();
    }
    // Poll appends, so events left from the last frame would be applied again.
    events.clear();
    backend->Poll(events);
    for (const InputEvent& event : events) {
        Apply(event);
    }
    screenSize = backend->ScreenSize();
}

void Input::StartFrame() {
    for (ButtonState& key : keys) {
        key.pressed = false;
        key.released = false;
    }
    for (ButtonState& button : mouseButtons) {
        button.pressed = false;
        button.released = false;
    }
    // Finished touches must go before the loop below, which would otherwise mark them Stationary
    // and so bring them back as down.
    std::erase_if(touches, [](const Touch& touch) { return !touch.IsDown(); });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.beganThisFrame = false;
    }
}

void Input::ReleaseEverything() {
    for (ButtonState& key : keys) {
        Release(key);
    }
    for (ButtonState& button : mouseButtons) {
        Release(button);
    }
    for (Touch& touch : touches) {
        // The touch stays listed for this frame, and the next StartFrame removes it.
        touch.phase = TouchPhase::Canceled;
    }
}

void Input::Apply(const InputEvent& event) {
    int key = static_cast<int>(event.key);
    int button = static_cast<int>(event.button);
    // Count and values outside the enum would index past the end of the arrays.
    bool validKey = key >= 0 && key < KEY_COUNT;
    bool validButton = button >= 0 && button < MOUSE_BUTTON_COUNT;
    switch (event.kind) {
    case InputEventKind::KeyPressed:
        if (validKey) {
            Press(keys[key]);
        }
        break;
    case InputEventKind::KeyReleased:
        if (validKey) {
            Release(keys[key]);
        }
        break;
    case InputEventKind::MouseMoved:
        mousePosition = event.position;
        break;
    case InputEventKind::MousePressed:
    case InputEventKind::MouseReleased:
        // A button event moves the mouse too, so a click lands in the right place without a move
        // event before it.
        mousePosition = event.position;
        if (validButton && event.kind == InputEventKind::MousePressed) {
            Press(mouseButtons[button]);
        } else if (validButton) {
            Release(mouseButtons[button]);
        }
        break;
    default:
        ApplyTouch(event);
        break;
    }
}

void Input::ApplyTouch(const InputEvent& event) {
    Touch* touch = FindDownTouch(event.touchId);
    if (event.kind == InputEventKind::TouchBegan) {
        if (touch != nullptr) {
            // A second "began" for a finger that is down: the backend lost its "ended".
            // Keep one finger per id; the new position still counts.
            touch->position = event.position;
            return;
        }
        touches.push_back(Touch{.id = event.touchId,
                                .phase = TouchPhase::Began,
                                .position = event.position,
                                .beganThisFrame = true});
        return;
    }
    if (touch == nullptr) {
        return; // a finger this system never saw touch down
    }
    touch->position = event.position;
    if (event.kind == InputEventKind::TouchMoved) {
        // A finger that lands and moves within one frame keeps reading Began; Moved is for fingers
        // down since an earlier frame.
        if (touch->phase != TouchPhase::Began) {
            touch->phase = TouchPhase::Moved;
        }
    } else {
        touch->phase = event.kind == InputEventKind::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
    }
}

Input* InstallInput(Engine& engine, std::unique_ptr<InputBackend> backend) {
    if (Input* existing = engine.GetSystem<Input>(); existing != nullptr) {
        if (backend != nullptr) {
            existing->SetBackend(std::move(backend));
        }
        return existing;
    }
    return engine.AddSystem(std::make_unique<Input>(std::move(backend)));
}

} // namespace lantern
