#pragma once

namespace lantern {

// The keys the game reads. Count is not a key: it is the number of keys.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Left,
    Right,
    Up,
    Down,
    Space,
    Escape,
    Enter,
    Backspace,
    // A developer's key on a desktop keyboard; nothing a player does needs it.
    F12,
    Count
};

constexpr int KEY_COUNT = static_cast<int>(Key::Count);

enum class MouseButton { Left, Right, Middle, Count };

constexpr int MOUSE_BUTTON_COUNT = static_cast<int>(MouseButton::Count);

} // namespace lantern
