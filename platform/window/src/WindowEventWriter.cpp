#include "window/WindowEventWriter.h"

#include "SdlKeys.h"
#include "window/Window.h"

#include <SDL.h>

#include <cmath>

namespace lantern {

namespace {

SDL_Window* NativeWindow(const Window& window) {
    return static_cast<SDL_Window*>(window.NativeHandle());
}

} // namespace

void WindowEventWriter::WindowPoint(Vec2 point, int& x, int& y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(NativeWindow(window), &windowWidth, &windowHeight);
    const float scaleX =
        window.DrawableWidth() > 0 ? static_cast<float>(windowWidth) / window.DrawableWidth() : 1;
    const float scaleY =
        window.DrawableHeight() > 0 ? static_cast<float>(windowHeight) / window.DrawableHeight() : 1;
    x = static_cast<int>(std::lround(point.x * scaleX));
    y = static_cast<int>(std::lround((static_cast<float>(window.DrawableHeight()) - point.y) * scaleY));
}

void WindowEventWriter::MoveMouse(Vec2 point) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(NativeWindow(window));
    event.motion.which = 0;
    WindowPoint(point, event.motion.x, event.motion.y);
    SDL_PushEvent(&event);
}

void WindowEventWriter::PressMouse(Vec2 point, MouseButton button) {
    PushButton(true, point, button);
}

void WindowEventWriter::ReleaseMouse(Vec2 point, MouseButton button) {
    PushButton(false, point, button);
}

void WindowEventWriter::PushButton(bool pressed, Vec2 point, MouseButton button) {
    SDL_Event event{};
    event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SDL_GetWindowID(NativeWindow(window));
    event.button.which = 0;
    event.button.button = SdlOfButton(button);
    event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    WindowPoint(point, event.button.x, event.button.y);
    SDL_PushEvent(&event);
}

void WindowEventWriter::PressKey(Key key) {
    PushKey(true, key);
}

void WindowEventWriter::ReleaseKey(Key key) {
    PushKey(false, key);
}

void WindowEventWriter::PushKey(bool pressed, Key key) {
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(NativeWindow(window));
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = 0;
    event.key.keysym.sym = SdlOfKey(key);
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    SDL_PushEvent(&event);
}

} // namespace lantern
