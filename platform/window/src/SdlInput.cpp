#include "window/SdlInput.h"

#include "SdlKeys.h"
#include "window/Window.h"

#include <SDL.h>

#include <optional>

namespace lantern {

SdlInput::SdlInput(const Window& window) : window(window) {
    // A touch screen reports fingers; the mouse stays the mouse. No made-up events either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

Vec2 SdlInput::ScreenSize() const {
    return {static_cast<float>(window.DrawableWidth()), static_cast<float>(window.DrawableHeight())};
}

// With a 540x960 window on a 1080x1920 drawable both scales are 2, so the point (100, 200) becomes
// (200, 1520): y is scaled to 400, then measured from the bottom.
Vec2 SdlInput::FromWindowPoint(float x, float y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window.NativeHandle()), &windowWidth, &windowHeight);
    Vec2 size = ScreenSize();
    // A window size of zero falls back to a scale of 1 instead of dividing by zero.
    float scaleX = windowWidth > 0 ? size.x / windowWidth : 1.0f;
    float scaleY = windowHeight > 0 ? size.y / windowHeight : 1.0f;
    return {x * scaleX, size.y - y * scaleY};
}

// On a 1080x1920 drawable, (0.25, 0.25) becomes (270, 1440). The window size in points plays no
// part.
Vec2 SdlInput::FromNormalisedPoint(float x, float y) const {
    Vec2 size = ScreenSize();
    return {x * size.x, size.y - y * size.y};
}

void SdlInput::Take(const void* systemEvent) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(systemEvent);
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.repeat == 0) {
            if (std::optional<Key> key = KeyOfSdl(event.key.keysym.sym)) {
                pending.push_back(InputEvent::OfKey(event.type == SDL_KEYDOWN ? InputEventKind::KeyPressed
                                                                              : InputEventKind::KeyReleased,
                                                    *key));
            }
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            pending.push_back(InputEvent::OfMouse(
                InputEventKind::MouseMoved, MouseButton::Left,
                FromWindowPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID) {
            if (std::optional<MouseButton> button = ButtonOfSdl(event.button.button)) {
                pending.push_back(InputEvent::OfMouse(
                    event.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::MousePressed
                                                      : InputEventKind::MouseReleased,
                    *button,
                    FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
            }
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        InputEventKind kind = event.type == SDL_FINGERDOWN ? InputEventKind::TouchBegan
                              : event.type == SDL_FINGERUP ? InputEventKind::TouchEnded
                                                           : InputEventKind::TouchMoved;
        // Finger ids are 64-bit and sparse; the low bits are enough to tell fingers apart.
        int id = static_cast<int>(event.tfinger.fingerId & 0x7fffffff);
        pending.push_back(
            InputEvent::OfTouch(kind, id, FromNormalisedPoint(event.tfinger.x, event.tfinger.y)));
        break;
    }
    default:
        break;
    }
}

// Appends, so events already in the caller's list stay in front. Clearing afterwards ensures that
// each event is delivered once.
void SdlInput::Poll(std::vector<InputEvent>& events) {
    events.insert(events.end(), pending.begin(), pending.end());
    pending.clear();
}

} // namespace lantern
