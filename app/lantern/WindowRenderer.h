#pragma once

#include "render/RenderBackend.h"

#include <memory>

namespace lantern {

class Window;

// Draws through the GL backend into the window, and only while the window has focus (or when
// told to draw regardless, for screenshots and benchmarks): losing focus pauses drawing, not
// the game. Measures how long each drawing took.
class WindowRenderer : public RenderBackend {
public:
    WindowRenderer(Window& window, std::unique_ptr<RenderBackend> drawer, bool drawWithoutFocus);

    void DrawFrame(Engine& engine) override;

    bool DrewLastFrame() const { return drewLastFrame; }
    // [Units: ms] wall time of the last DrawFrame.
    double LastDrawMs() const { return lastDrawMs; }
    RenderBackend& Drawer() { return *drawer; }
    const RenderBackend& Drawer() const { return *drawer; }

private:
    Window& window;
    std::unique_ptr<RenderBackend> drawer;
    bool drawWithoutFocus;
    bool drewLastFrame = false;
    double lastDrawMs = 0;
};

} // namespace lantern
