#include "core/FrameRunner.h"

#include "core/Engine.h"

#include <cmath>

namespace lantern {

FrameRunner::FrameRunner(Engine& engine, float frameSeconds) : engine(engine), frameSeconds(frameSeconds) {}

void FrameRunner::Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.Tick(frameSeconds);
        ++framesRun;
    }
}

void FrameRunner::Seconds(float seconds) {
    Frames(FramesIn(seconds));
}

bool FrameRunner::Until(const std::function<bool()>& done, float maxSeconds) {
    return UntilFrames(done, FramesIn(maxSeconds));
}

bool FrameRunner::UntilFrames(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Frames(1);
        if (done()) {
            return true;
        }
    }
    return false;
}

int FrameRunner::FramesIn(float seconds) const {
    if (!(seconds > 0) || !(frameSeconds > 0)) {
        return 0;
    }
    return static_cast<int>(std::lround(seconds / frameSeconds));
}

} // namespace lantern
