#pragma once

#include "core/Ref.h"
#include "interface/Button.h"

namespace lantern {

// The interface click every screen button plays first, when the sound service exists.
void PlayButtonSound();

// Calls `handler` on `screen` when `button` is clicked, for as long as the screen exists. A
// missing button (content without it) is skipped.
template <class Screen>
void OnButtonClick(const Ref<Button>& button, Screen& screen, void (Screen::*handler)()) {
    if (Button* target = button.Get(); target != nullptr) {
        Ref<Screen> self(&screen);
        // The handle guards the screen, so the handler may live as long as the button.
        target->onClick
            .Subscribe([self, handler] {
                if (Screen* alive = self.Get(); alive != nullptr) {
                    (alive->*handler)();
                }
            })
            .Detach();
    }
}

} // namespace lantern
