#include "core/Time.h"

namespace lantern {

int Time::Advance(float unscaledSeconds) {
    // Also catches NaN, which would stop every clock for good.
    if (!(unscaledSeconds >= 0)) {
        unscaledSeconds = 0;
    }
    frameCount += 1;
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * timeScale;
    unscaledTime += unscaledSeconds;
    scaledTime += deltaTime;
    stepAccumulator += deltaTime;
    int steps = 0;
    while (stepAccumulator + TOLERANCE >= FIXED_STEP) {
        stepAccumulator -= FIXED_STEP;
        steps += 1;
    }
    if (stepAccumulator < 0) {
        stepAccumulator = 0;
    }
    return steps;
}

} // namespace lantern
