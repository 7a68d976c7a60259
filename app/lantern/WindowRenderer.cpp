/*
 * Tests the focus anew on each frame and passes drawing to the wrapped backend, timing the call.
 */
#include "lantern/WindowRenderer.h"

#include "window/Window.h"

#include <chrono>

namespace lantern {

WindowRenderer::WindowRenderer(Window& window, std::unique_ptr<RenderBackend> drawer, bool drawWithoutFocus)
    : window(window), drawer(std::move(drawer)), drawWithoutFocus(drawWithoutFocus) {}

void WindowRenderer::DrawFrame(Engine& engine) {
    drewLastFrame = drawWithoutFocus || window.HasFocus();
    if (!drewLastFrame) {
        // A skipped frame counts as 0 ms, so LastDrawMs does not repeat the time of an earlier
        // one.
        lastDrawMs = 0;
        return;
    }
    auto start = std::chrono::steady_clock::now();
    drawer->DrawFrame(engine);
    lastDrawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace lantern
