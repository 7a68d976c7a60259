#pragma once

#include "core/EngineSystem.h"
#include "tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace lantern {

class Engine;
class TweenState;

// Runs every tween of one engine. Tweens advance at the end of each frame, after the
// components, routines and delayed calls have moved things; a tween made during a frame starts
// counting with the next frame.
class TweenRunner : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Simulation; }
    explicit TweenRunner(Engine& engine);
    ~TweenRunner() override;

    // [Units: s, Limit: >= 0] moves `track` over `duration` seconds per cycle.
    Tween Start(TweenTrack track, float duration, TweenDef def = {});
    // [Units: s, Limit: >= 0] from the getter's value when the tween starts to `to`.
    Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float to,
                     float duration, TweenDef def = {});
    // [Units: s, Limit: >= 0] from `from` to `to`, whatever the value was before.
    Tween TweenFloatFromTo(std::function<void(float)> setter, float from, float to, float duration,
                           TweenDef def = {});
    // Tweens that run together: the group ends, and calls back once, when its last member has
    // ended (a member that loops forever keeps it running until killed). Members keep their own
    // eases and clocks. Killing the group kills its members; killing one member leaves the rest.
    Tween Group(std::vector<Tween> members, std::function<void()> onComplete = {});

    // Tweens and groups that have not ended yet.
    int ActiveCount() const;

    void OnFrameEnd(Engine& engine) override;
    void OnShutdown(Engine& engine) override;

private:
    Tween Add(std::shared_ptr<TweenState> state);

    Engine& engine;
    std::vector<std::shared_ptr<TweenState>> tweens;
};

// Adds the tween runner to the engine (once; a second call returns the first runner).
TweenRunner* InstallTweens(Engine& engine);

} // namespace lantern
