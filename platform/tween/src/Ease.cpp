/*
 * Computes easing curves. The public function pins both ends and hands everything strictly between
 * them to a switch over the curve formulas, so those see only progress between 0 and 1. The longer
 * formulas have helpers of their own.
 */
#include "tween/Ease.h"

#include "core/Math.h"

#include <cmath>

namespace lantern {

namespace {

// Four parabolas joined end to end, each shifted to its own low point. For t = 0.5 the second
// applies: t becomes about -0.0455, and the result is 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float N1 = 7.5625f;
    constexpr float D1 = 2.75f;
    if (t < 1 / D1) {
        return N1 * t * t;
    }
    if (t < 2 / D1) {
        t -= 1.5f / D1;
        return N1 * t * t + 0.75f;
    }
    if (t < 2.5f / D1) {
        t -= 2.25f / D1;
        return N1 * t * t + 0.9375f;
    }
    t -= 2.625f / D1;
    return N1 * t * t + 0.984375f;
}

// Both halves give 0.5 at the middle, with u = 1 in the first and u = -1 in the second, so the
// curve has no jump there.
float InOutBack(float t) {
    constexpr float C2 = BACK_OVERSHOOT * 1.525f;
    if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((C2 + 1) * u - C2) / 2;
    }
    float u = 2 * t - 2;
    return (u * u * ((C2 + 1) * u + C2) + 2) / 2;
}

// A decaying sine around 1. At t = 1 the formula gives about 1.0005, so it relies on the caller
// pinning the end.
float OutElastic(float t) {
    constexpr float C4 = 2 * PI / 3;
    return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * C4) + 1;
}

float Curve(Ease ease, float t) {
    constexpr float C1 = BACK_OVERSHOOT;
    constexpr float C3 = C1 + 1;
    float u = 1 - t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - u * u;
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - u * u * u;
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    case Ease::InBack:
        return C3 * t * t * t - C1 * t * t;
    case Ease::OutBack:
        return 1 - C3 * u * u * u + C1 * u * u;
    case Ease::InOutBack:
        return InOutBack(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InSine:
        return 1 - std::cos(t * PI / 2);
    case Ease::OutSine:
        return std::sin(t * PI / 2);
    case Ease::InOutSine:
        return (1 - std::cos(PI * t)) / 2;
    case Ease::OutElastic:
        return OutElastic(t);
    }
    // Reached only by a value outside the enum, which then moves linearly.
    return t;
}

} // namespace

float ApplyEase(Ease ease, float t) {
    // The ends are pinned so that a finished tween lands exactly on its end value, whatever
    // rounding the curve's formula carries.
    if (!(t > 0)) {
        // The negated test also sends NaN here, which a plain t <= 0 would let through.
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return Curve(ease, t);
}

} // namespace lantern
