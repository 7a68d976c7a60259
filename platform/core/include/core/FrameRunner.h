#pragma once

#include <functional>

namespace lantern {

class Engine;

// Drives an engine on a fixed frame, the way every headless run does (tests, the harness,
// bots): the same frames in the same order give the same world, whatever the machine's
// speed. The engine is not owned and must outlive the runner.
class FrameRunner {
public:
    // [Units: s, Limit: > 0] the length of every frame.
    explicit FrameRunner(Engine& engine, float frameSeconds = 1.0f / 60.0f);

    // [Limit: >= 0] runs `frames` frames.
    void Frames(int frames);
    // [Units: s of unscaled time, Limit: >= 0] runs the frames that fit into `seconds`, rounded to
    // the nearest whole frame.
    void Seconds(float seconds);
    // Runs frames until `done` holds after one of them (true), or until `maxSeconds` of frames
    // have run without it (false). `done` is not asked before the first frame.
    bool Until(const std::function<bool()>& done, float maxSeconds);
    // As Until, counting frames instead of seconds.
    bool UntilFrames(const std::function<bool()>& done, int maxFrames);

    // [Units: s]
    float FrameSeconds() const { return frameSeconds; }
    // Frames this runner has run.
    int FramesRun() const { return framesRun; }
    // [Limit: >= 0] the whole frames that fit into `seconds`, rounded to the nearest.
    int FramesIn(float seconds) const;

private:
    Engine& engine;
    float frameSeconds;
    int framesRun = 0;
};

} // namespace lantern
