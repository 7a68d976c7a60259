#pragma once

#include "core/Ref.h"
#include "ui/framework/PopupAnimation.h"

#include <functional>

namespace lantern {

// A popup without its animation (content that left it out) is shown or hidden at once, so it
// never stays busy and ignores its buttons for good.
inline void PlayPopupIn(const Ref<PopupAnimation>& anim, std::function<void()> onComplete) {
    if (anim) {
        anim->PlayAnimIn(std::move(onComplete));
    } else {
        onComplete();
    }
}

inline void PlayPopupOut(const Ref<PopupAnimation>& anim, std::function<void()> onComplete) {
    if (anim) {
        anim->PlayAnimOut(std::move(onComplete));
    } else {
        onComplete();
    }
}

} // namespace lantern
