#pragma once

#include "input/Key.h"

#include <SDL.h>

#include <optional>

namespace lantern {

// The game's keys and mouse buttons against the system's codes, one list read both ways: by
// the input that turns system events into the game's, and by the writer that makes system
// events from the game's. A key added to one direction is thereby added to the other.
std::optional<Key> KeyOfSdl(SDL_Keycode code);
// SDLK_UNKNOWN for Key::Count.
SDL_Keycode SdlOfKey(Key key);
std::optional<MouseButton> ButtonOfSdl(Uint8 button);
// SDL_BUTTON_LEFT for MouseButton::Count.
Uint8 SdlOfButton(MouseButton button);

} // namespace lantern
