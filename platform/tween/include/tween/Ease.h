#pragma once

namespace lantern {

// Easing curves: how a tween's progress maps to the share of the way it has moved.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    InSine,
    OutSine,
    InOutSine,
    OutElastic,
};

// How far the back eases swing past their ends.
constexpr float BACK_OVERSHOOT = 1.70158f;

// [Limit: t clamped to 0..1] the eased share at progress t: exactly 0 at 0 and exactly 1 at 1;
// the back and elastic eases leave 0..1 in between.
float ApplyEase(Ease ease, float t);

} // namespace lantern
