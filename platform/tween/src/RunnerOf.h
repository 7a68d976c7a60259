#pragma once

#include "core/Engine.h"
#include "tween/TweenRunner.h"

namespace lantern {

// The engine's tween runner, or nullptr with an error line that names the object and the fix.
inline TweenRunner* RunnerOf(WorldObject& object) {
    TweenRunner* runner = object.GetEngine().GetSystem<TweenRunner>();
    if (runner == nullptr) {
        object.GetEngine().GetLog().Error(
            "Tween of '" + object.Name() +
            "' not started: call InstallTweens(engine) when setting up the engine");
    }
    return runner;
}

} // namespace lantern
