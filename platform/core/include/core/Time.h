#pragma once

#include <cstdint>

namespace lantern {

// The engine's clocks. Time is an input: the frame loop hands each frame's measured length
// to Advance, which answers how many fixed physics steps the frame must run.
class Time {
public:
    // [Units: s] the fixed physics step of scaled time.
    static constexpr float FIXED_STEP = 0.02f;
    // The most fixed steps one frame runs: 5 s of scaled time. Longer frames drop the rest.
    static constexpr int MAX_STEPS_PER_FRAME = 250;

    // [Units: s, Limit: >= 0] measured (unscaled) length of the frame that begins; returns the
    // number of fixed steps due. At time scale 0 no step is ever due.
    int Advance(float unscaledSeconds);

    // [Units: s] scaled length of this frame; inside a physics step, the fixed step.
    float DeltaTime() const { return inPhysicsStep ? FIXED_STEP : deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    float TimeScale() const { return timeScale; }
    // [Limit: >= 0] negative scales are taken as 0.
    void SetTimeScale(float scale) { timeScale = scale > 0 ? scale : 0; }
    // [Units: s] scaled and unscaled time since the engine started.
    double ScaledTime() const { return scaledTime; }
    double UnscaledTime() const { return unscaledTime; }
    uint64_t FrameCount() const { return frameCount; }
    bool InPhysicsStep() const { return inPhysicsStep; }
    void SetInPhysicsStep(bool inside) { inPhysicsStep = inside; }

    // Frame times are sums of floats; this tolerance lets a wait of exactly one second end on
    // the frame that reaches one second instead of the one after.
    static constexpr double TOLERANCE = 1e-6;

    // [Units: s] the clock reading from which a wait of `seconds` that began at `now` is over.
    // A float frame time differs from the decimal length it stands for by up to about 1e-7 of
    // itself, so a long wait gets a proportional allowance on top of TOLERANCE: 3,000 frames
    // of 0.02f fall 1.3e-6 s short of 60 s, and the wait must still end on the 3,000th.
    static double WaitEnd(double now, double seconds) { return now + seconds - TOLERANCE - seconds * 1e-6; }

private:
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double scaledTime = 0;
    double unscaledTime = 0;
    double stepAccumulator = 0;
    uint64_t frameCount = 0;
    bool inPhysicsStep = false;
};

} // namespace lantern
