#pragma once

#include "core/Math.h"
#include "tween/Tween.h"

#include <functional>

namespace lantern {

class Image;
class UiRect;
class TweenRunner;

// Tweens of interface values, bound through getters and setters so that any element can be
// driven. Interface tweens usually run on unscaled time (def.unscaledTime = true). Set
// def.target to the element's object or component whenever the getter or setter reaches into
// it, so the tween stops when the element is removed.

// [Units: interface units, s] one coordinate of an anchored position from its current value to
// `to`; the other coordinate is read afresh each frame and left as it is, so an x and a y tween
// of one element can run side by side.
Tween TweenAnchoredX(TweenRunner& runner, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                     float to, float duration, TweenDef def = {});
Tween TweenAnchoredY(TweenRunner& runner, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                     float to, float duration, TweenDef def = {});
// [Limit: fill 0..1, Units: s] a fill amount from its current value to `to`; values an
// overshooting ease would push beyond 0..1 are held at the bounds.
Tween TweenFill(TweenRunner& runner, std::function<float()> getter, std::function<void(float)> setter,
                float to, float duration, TweenDef def = {});

// The same tweens bound to interface elements. Each stops silently when its element is removed
// (unless def.target names something else to watch); without InstallTweens on the element's
// engine they log an error and return an empty handle.

// [Units: parent units, s] the element's anchored x.
Tween TweenAnchoredX(UiRect& rect, float to, float duration, TweenDef def = {});
// [Units: parent units, s] the element's anchored y.
Tween TweenAnchoredY(UiRect& rect, float to, float duration, TweenDef def = {});
// [Limit: fill 0..1, Units: s] the image's fill amount.
Tween TweenFill(Image& image, float to, float duration, TweenDef def = {});

} // namespace lantern
