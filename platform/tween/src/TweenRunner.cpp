#include "tween/TweenRunner.h"

#include "TweenState.h"

#include "core/Engine.h"

#include <algorithm>

namespace lantern {

TweenRunner::TweenRunner(Engine& engine) : engine(engine) {}

TweenRunner::~TweenRunner() = default;

Tween TweenRunner::Start(TweenTrack track, float duration, TweenDef def) {
    if (!track.apply) {
        engine.GetLog().Error("A tween needs something to apply its value to; none was started");
        return Tween();
    }
    const bool writes = !def.looksOnly || engine.IsDrawn();
    return Add(std::make_shared<TweenState>(std::move(track), duration, std::move(def),
                                            engine.GetTime().FrameCount(), writes));
}

Tween TweenRunner::TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float to,
                              float duration, TweenDef def) {
    if (!getter || !setter) {
        engine.GetLog().Error("TweenFloat needs both a getter and a setter; no tween was started");
        return Tween();
    }
    // Filled by the begin step before the setter first runs, so the initial 0 is never written
    // out.
    auto from = std::make_shared<float>(0.0f);
    TweenTrack track{[from, getter] { *from = getter(); },
                     [from, to, setter](float t) { setter(LerpFloat(*from, to, t)); }};
    return Start(std::move(track), duration, std::move(def));
}

Tween TweenRunner::TweenFloatFromTo(std::function<void(float)> setter, float from, float to, float duration,
                                    TweenDef def) {
    if (!setter) {
        engine.GetLog().Error("TweenFloatFromTo needs a setter; no tween was started");
        return Tween();
    }
    // No begin step, as the start is given. Nothing is written during this call; from 2 to 6, a
    // share of 0.25 later writes 3.
    TweenTrack track{nullptr, [from, to, setter](float t) { setter(LerpFloat(from, to, t)); }};
    return Start(std::move(track), duration, std::move(def));
}

Tween TweenRunner::Group(std::vector<Tween> members, std::function<void()> onComplete) {
    std::vector<std::shared_ptr<TweenState>> states;
    // Handles without a state are skipped, as there is nothing to wait for. A group left with no
    // members completes in a later frame, not during this call.
    for (const Tween& member : members) {
        if (std::shared_ptr<TweenState> state = member.state.lock(); state != nullptr) {
            states.push_back(std::move(state));
        }
    }
    return Add(std::make_shared<TweenState>(std::move(states), std::move(onComplete),
                                            engine.GetTime().FrameCount()));
}

Tween TweenRunner::Add(std::shared_ptr<TweenState> state) {
    Tween handle(state);
    tweens.push_back(std::move(state));
    return handle;
}

// Counts instead of using the list's size, because a killed tween stays listed until the next
// frame end.
int TweenRunner::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& tween) { return !tween->HasEnded(); }));
}

void TweenRunner::OnFrameEnd(Engine& frameEngine) {
    const Time& time = frameEngine.GetTime();
    // Callbacks may start tweens; those join the list behind this pass and wait for the next frame.
    // The list owns every tween until the pass is over (ended ones go only afterwards), so each
    // is reached through the list without taking a share of it.
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState* tween = tweens[i].get();
        tween->Advance(time.DeltaTime(), time.UnscaledDeltaTime(), time.FrameCount());
    }
    std::erase_if(tweens, [](const auto& tween) { return tween->HasEnded(); });
}

void TweenRunner::OnShutdown(Engine& frameEngine) {
    // The world is ending: nothing calls back into it.
    std::vector<std::shared_ptr<TweenState>> ending = std::move(tweens);
    tweens.clear();
    // Stop still marks each completion as done. Members precede their group, so the group's own
    // Stop finds them already ended.
    for (const auto& tween : ending) {
        tween->Stop();
    }
}

TweenRunner* InstallTweens(Engine& engine) {
    if (TweenRunner* existing = engine.GetSystem<TweenRunner>(); existing != nullptr) {
        return existing;
    }
    return engine.AddSystem(std::make_unique<TweenRunner>(engine));
}

} // namespace lantern
