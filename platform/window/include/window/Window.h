#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lantern {

class Log;

struct WindowDef {
    std::string title = "Lantern";
    // [Units: screen points] portrait phone proportions by default.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    // Not shown on screen: for screenshots and benchmarks.
    bool hidden = false;
};

// Pixels read back from the window, rows from the top, RGBA8.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// What the window reports each frame besides input.
struct WindowEvents {
    bool quitRequested = false;
    bool focusLost = false;
    bool focusGained = false;
    bool resized = false;
    // The state once every event of the frame is taken, whatever order they came in.
    bool focused = false;
    bool minimised = false;
};

// A desktop window with an OpenGL 3.3 core context. Opening fails with a reason (no display,
// no GL) instead of ending the program, so the caller can fall back to headless play.
class Window {
public:
    static std::unique_ptr<Window> Open(const WindowDef& def, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // [Units: pixels] the size of the drawable surface (larger than the window on high-DPI screens).
    int DrawableWidth() const;
    int DrawableHeight() const;
    bool HasFocus() const { return focused; }
    bool IsMinimised() const { return minimised; }
    void SwapBuffers();
    // Blocks until every drawing command given so far has been carried out, so that a frame's
    // timing includes the drawing itself. For benchmarks only.
    void WaitForDrawing();
    // The last drawn frame of the back buffer, before it is swapped.
    PixelImage ReadPixels() const;
    // The opaque SDL_Window*, for the input and audio backends; never for game code.
    void* NativeHandle() const { return window; }
    // Takes every pending system event: window events are handled here, every event is also
    // handed to `forward` (the input backend's reader) as an opaque pointer to the SDL event.
    WindowEvents PumpEvents(const std::function<void(const void* event)>& forward);

private:
    Window() = default;

    void* window = nullptr;
    void* context = nullptr;
    bool focused = true;
    bool minimised = false;
};

// Writes an image as a PNG file; false with `error` set on failure.
bool SavePng(const PixelImage& image, const std::string& path, std::string& error);

// True when a window can be opened here (a display is set, or an offscreen video driver).
bool DisplayAvailable();

} // namespace lantern
