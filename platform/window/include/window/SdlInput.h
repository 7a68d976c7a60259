#pragma once

#include "input/InputBackend.h"

#include <vector>

namespace lantern {

class Window;

// Input from the window's system events: keys, mouse and touch. Positions are converted to
// drawable pixels with the origin at the bottom-left. The window hands every event over with
// Take while it pumps its queue; Poll then passes them on at the start of the frame.
class SdlInput : public InputBackend {
public:
    explicit SdlInput(const Window& window);

    // Reads one event pumped by the window (an opaque pointer to the system event).
    void Take(const void* systemEvent);

    void Poll(std::vector<InputEvent>& events) override;
    Vec2 ScreenSize() const override;

private:
    Vec2 FromWindowPoint(float x, float y) const;
    Vec2 FromNormalisedPoint(float x, float y) const;

    const Window& window;
    std::vector<InputEvent> pending;
};

} // namespace lantern
