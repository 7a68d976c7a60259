#include "SdlKeys.h"

namespace lantern {

namespace {

// The keys outside the runs of letters and digits, which map by their offsets.
struct NamedKey {
    SDL_Keycode code;
    Key key;
};

constexpr NamedKey NAMED_KEYS[] = {
    {SDLK_LEFT, Key::Left},    {SDLK_RIGHT, Key::Right},         {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},    {SDLK_SPACE, Key::Space},         {SDLK_ESCAPE, Key::Escape},
    {SDLK_RETURN, Key::Enter}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_F12, Key::F12},
};

struct NamedButton {
    Uint8 code;
    MouseButton button;
};

constexpr NamedButton BUTTONS[] = {
    {SDL_BUTTON_LEFT, MouseButton::Left},
    {SDL_BUTTON_RIGHT, MouseButton::Right},
    {SDL_BUTTON_MIDDLE, MouseButton::Middle},
};

int IndexOf(Key key) {
    return static_cast<int>(key);
}

} // namespace

std::optional<Key> KeyOfSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(IndexOf(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(IndexOf(Key::Digit0) + (code - SDLK_0));
    }
    for (const NamedKey& named : NAMED_KEYS) {
        if (named.code == code) {
            return named.key;
        }
    }
    return std::nullopt;
}

SDL_Keycode SdlOfKey(Key key) {
    if (key >= Key::A && key <= Key::Z) {
        return SDLK_a + (IndexOf(key) - IndexOf(Key::A));
    }
    if (key >= Key::Digit0 && key <= Key::Digit9) {
        return SDLK_0 + (IndexOf(key) - IndexOf(Key::Digit0));
    }
    for (const NamedKey& named : NAMED_KEYS) {
        if (named.key == key) {
            return named.code;
        }
    }
    return SDLK_UNKNOWN;
}

std::optional<MouseButton> ButtonOfSdl(Uint8 button) {
    for (const NamedButton& named : BUTTONS) {
        if (named.code == button) {
            return named.button;
        }
    }
    return std::nullopt;
}

Uint8 SdlOfButton(MouseButton button) {
    for (const NamedButton& named : BUTTONS) {
        if (named.button == button) {
            return named.code;
        }
    }
    return SDL_BUTTON_LEFT;
}

} // namespace lantern
