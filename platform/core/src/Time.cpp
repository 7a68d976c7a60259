#include "core/Time.h"

#include <cmath>

namespace lantern {

int Time::Advance(float unscaledSeconds) {
    // Also catches NaN, which would stop every clock for good, and infinity.
    if (!(unscaledSeconds >= 0) || std::isinf(unscaledSeconds)) {
        unscaledSeconds = 0;
    }
    frameCount += 1;
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * timeScale;
    unscaledTime += unscaledSeconds;
    scaledTime += deltaTime;
    stepAccumulator += deltaTime;
    int steps = 0;
    while (stepAccumulator + TOLERANCE >= FIXED_STEP && steps < MAX_STEPS_PER_FRAME) {
        stepAccumulator -= FIXED_STEP;
        steps += 1;
    }
    if (steps == MAX_STEPS_PER_FRAME) {
        // A frame far longer than any real one (a stall, a huge scripted step): the simulation
        // catches up this far and lets the rest go, rather than freezing the frame.
        stepAccumulator = 0;
    }
    if (stepAccumulator < 0) {
        stepAccumulator = 0;
    }
    return steps;
}

} // namespace lantern
