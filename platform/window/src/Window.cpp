#include "window/Window.h"

#include "GlApi.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

namespace lantern {

namespace {

// The desktop draws through OpenGL 3.3 core; the browser offers WebGL 2, which SDL asks for as
// OpenGL ES 3.0.
#ifdef __EMSCRIPTEN__
constexpr int GL_CONTEXT_MAJOR = 3;
constexpr int GL_CONTEXT_MINOR = 0;
constexpr int GL_CONTEXT_PROFILE = SDL_GL_CONTEXT_PROFILE_ES;
constexpr const char* GL_CONTEXT_NAME = "OpenGL ES 3.0 (WebGL 2)";
#else
constexpr int GL_CONTEXT_MAJOR = 3;
constexpr int GL_CONTEXT_MINOR = 3;
constexpr int GL_CONTEXT_PROFILE = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr const char* GL_CONTEXT_NAME = "OpenGL 3.3 core";
#endif

SDL_Window* AsWindow(void* handle) {
    return static_cast<SDL_Window*>(handle);
}

} // namespace

bool DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    // The page's canvas is the display.
    return true;
#endif
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        return true;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display != nullptr && display[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

std::unique_ptr<Window> Window::Open(const WindowDef& def, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GL_CONTEXT_MAJOR);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GL_CONTEXT_MINOR);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, GL_CONTEXT_PROFILE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= def.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= def.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0;
    flags |= def.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          def.width, def.height, flags);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        error = std::string("cannot create an ") + GL_CONTEXT_NAME + " context: " + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    // The browser paces frames itself: it shows one each time the frame callback returns.
    SDL_GL_SetSwapInterval(def.vsync ? 1 : 0);
#endif
    std::unique_ptr<Window> result(new Window());
    result->window = window;
    result->context = context;
    return result;
}

Window::~Window() {
    if (context != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    }
    if (window != nullptr) {
        SDL_DestroyWindow(AsWindow(window));
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::DrawableWidth() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(AsWindow(window), &width, &height);
    return width;
}

int Window::DrawableHeight() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(AsWindow(window), &width, &height);
    return height;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(AsWindow(window));
}

void Window::WaitForDrawing() {
    // A browser may answer glFinish before its GPU process has drawn; reading a pixel back waits
    // for the drawing on every driver.
    uint8_t pixel[4];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

PixelImage Window::ReadPixels() const {
    PixelImage image;
    image.width = DrawableWidth();
    image.height = DrawableHeight();
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    // Alignment 1 rules out padding between rows, so each takes exactly width * 4 bytes, as the
    // copy below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows start at the bottom; images start at the top.
    size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> flipped(image.rgba.size());
    for (int y = 0; y < image.height; ++y) {
        // For a height of 3, target rows 0, 1 and 2 are copied from rows 2, 1 and 0.
        std::memcpy(&flipped[y * row], &image.rgba[(image.height - 1 - y) * row], row);
    }
    image.rgba = std::move(flipped);
    return image;
}

WindowEvents Window::PumpEvents(const std::function<void(const void* event)>& forward) {
    WindowEvents events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            events.quitRequested = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused = false;
                events.focusLost = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused = true;
                events.focusGained = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                minimised = false;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                events.resized = true;
                break;
            default:
                break;
            }
        }
        if (forward) {
            forward(&event);
        }
    }
    events.focused = focused;
    events.minimised = minimised;
    return events;
}

bool SavePng(const PixelImage& image, const std::string& path, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "there is no image to save";
        return false;
    }
    // The surface borrows the image's pixels instead of copying them, so the image must outlive
    // it. ABGR8888 names the channels from the highest byte down, which on a little-endian machine
    // puts them in memory as R, G, B, A.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        error = std::string("cannot wrap the image: ") + SDL_GetError();
        return false;
    }
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = "cannot write '" + path + "': " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace lantern
