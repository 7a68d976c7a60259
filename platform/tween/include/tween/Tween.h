#pragma once

#include "core/Completion.h"
#include "core/Ref.h"
#include "tween/Ease.h"

#include <functional>
#include <memory>

namespace lantern {

class TweenState;

// What a tween does at the end of each cycle but the last.
enum class LoopMode {
    Restart, // jump back to the start value and play forward again
    Yoyo,    // play back towards the start value, then forward again, and so on
};

// How a tween runs. Fill with designated initializers: {.ease = Ease::OutBack, .unscaledTime = true}.
struct TweenDef {
    // [Units: s of the tween's own clock, Limit: >= 0] wait before the tween starts; the start
    // value is read when it ends.
    float delay = 0;
    Ease ease = Ease::OutQuad;
    // [Limit: -1 or >= 1] number of cycles; -1 repeats until killed. Other values count as 1.
    int loops = 1;
    LoopMode loopMode = LoopMode::Restart;
    // Interface tweens run on unscaled time so that they animate over a paused game; scaled
    // tweens freeze at time scale 0.
    bool unscaledTime = false;
    // When set, the tween stops silently (no callback) once this object or component is removed.
    Ref<Entity> target = {};
    // Nothing but the picture depends on what the tween moves (a pickup's spin): when nothing
    // draws the world (Engine::IsDrawn), its values are not written, while its clock, cycles
    // and callbacks run exactly as ever.
    bool looksOnly = false;
    // Called once, when the last cycle ends (or on Kill(true)); never after a plain kill.
    std::function<void()> onComplete = {};
};

// What a tween moves. The runner calls `begin` once, when the tween starts (after its delay),
// so it can read start values; then `apply` with the eased share of the way, 0 at the start and
// exactly 1 at the end (back and elastic eases go beyond 0..1 in between).
struct TweenTrack {
    std::function<void()> begin;
    std::function<void(float eased)> apply;
};

// A weak handle to a tween or a group. Safe to keep and use after the tween ended or the
// engine went away: it then does nothing.
class Tween {
public:
    // An empty handle; its completion is already done, so a routine waiting for it goes on.
    Tween();

    // True while the tween runs (also during its delay).
    bool IsActive() const;
    // Stops the tween. With `complete` it first jumps to its end value and calls back.
    void Kill(bool complete = false);
    // Done once the tween is over: finished, killed or stopped because its target went away.
    // Routines wait for it with co_await WaitFor{tween.Completion()}.
    lantern::Completion Completion() const { return completion; }

private:
    friend class TweenRunner;
    explicit Tween(const std::shared_ptr<TweenState>& state);

    std::weak_ptr<TweenState> state;
    lantern::Completion completion;
};

} // namespace lantern
