#include "render/AnimationController.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "render/AnimationSystem.h"

namespace lantern {

void AnimationController::Play(std::string_view stateName) {
    // Asking for the current state again does not restart its clip, so callers may repeat the
    // request every frame.
    if (stateName == current) {
        return;
    }
    const AnimationState* state = states != nullptr ? states->Find(stateName) : nullptr;
    if (state == nullptr) {
        GetLog().Error(Object().PathInTree() + ": AnimationController has no state '" +
                       std::string(stateName) + "'" +
                       (states != nullptr ? " in '" + states->name + "'" : std::string(" (no state set)")));
        return;
    }
    current = state->name;
    playback.Start(state->clip);
}

void AnimationController::Apply() {
    playback.Apply(Object(), GetLog(), GetEngine().IsDrawn());
}

void AnimationController::OnEnable() {
    if (AnimationSystem* system = GetEngine().GetSystem<AnimationSystem>(); system != nullptr) {
        system->Add(*this);
    } else {
        GetLog().Error(Object().PathInTree() +
                       ": AnimationController: no animation system; call InstallRender");
    }
    if (current.empty() && states != nullptr && !states->states.empty()) {
        Play(states->states.front().name);
    }
}

void AnimationController::OnDisable() {
    if (AnimationSystem* system = GetEngine().GetSystem<AnimationSystem>(); system != nullptr) {
        system->Remove(*this);
    }
}

void AnimationController::Describe(TypeBuilder<AnimationController>& type) {
    type.Name("AnimationController")
        .Field("states", &AnimationController::states)
        .State(&AnimationController::current)
        .State(&AnimationController::playback);
}

} // namespace lantern
