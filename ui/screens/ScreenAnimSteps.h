#pragma once

#include "core/Ref.h"

#include <functional>

namespace lantern {

// A screen without its animation (content that left it out) is shown or hidden at once, so it
// never stays busy and ignores its buttons for good. `Anim` is any of the screen animations.
template <class Anim> void PlayIn(const Ref<Anim>& anim, std::function<void()> onComplete) {
    if (anim) {
        anim->PlayAnimIn(std::move(onComplete));
    } else {
        onComplete();
    }
}

template <class Anim> void PlayOut(const Ref<Anim>& anim, std::function<void()> onComplete) {
    if (anim) {
        anim->PlayAnimOut(std::move(onComplete));
    } else {
        onComplete();
    }
}

} // namespace lantern
