#pragma once

#include "core/Math.h"
#include "core/Ref.h"
#include "interface/UiRect.h"

#include <functional>
#include <vector>

namespace lantern {

class Component;

enum class SlideAxis { X, Y };

// One element's part of a slide: where it is placed before an in-animation, and the one
// coordinate that moves.
struct SlideMove {
    Ref<UiRect> element;
    // [Units: parent units] the anchored position set at once before the slide; unused when
    // `placeFirst` is off.
    Vec2 start;
    SlideAxis axis = SlideAxis::Y;
    // [Units: parent units] where that coordinate ends.
    float end = 0;
};

// [Units: s] how long every slide of the screens takes.
constexpr float SLIDE_SECONDS = 0.5f;

// Moves every listed element together, each one coordinate over SLIDE_SECONDS with the
// quadratic ease-out on unscaled time (screens slide over a paused game too), and calls
// `onComplete` once, when the last has arrived. With `placeFirst` every element is first put
// at its start position. Elements that are missing are skipped; with no tweens to run (no
// element, no tween runner) `onComplete` is still called once, at once, so a screen waiting
// for it never stays locked.
void PlaySlides(Component& owner, const std::vector<SlideMove>& moves, bool placeFirst,
                std::function<void()> onComplete);

} // namespace lantern
