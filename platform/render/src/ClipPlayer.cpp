#include "render/ClipPlayer.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "render/AnimationSystem.h"

namespace lantern {

void ClipPlayer::Play(std::string_view clipName) {
    for (const auto& clip : clips) {
        if (clip != nullptr && clip->name == clipName) {
            // Unlike a repeated state in AnimationController, a repeated clip name rewinds the
            // clip to its start.
            playback.Start(clip);
            return;
        }
    }
    GetLog().Error(Object().PathInTree() + ": ClipPlayer has no clip '" + std::string(clipName) + "'");
}

void ClipPlayer::Apply() {
    playback.Apply(Object(), GetLog(), GetEngine().IsDrawn());
}

void ClipPlayer::OnEnable() {
    if (AnimationSystem* system = GetEngine().GetSystem<AnimationSystem>(); system != nullptr) {
        system->Add(*this);
    } else {
        GetLog().Error(Object().PathInTree() + ": ClipPlayer: no animation system; call InstallRender");
    }
}

void ClipPlayer::OnDisable() {
    if (AnimationSystem* system = GetEngine().GetSystem<AnimationSystem>(); system != nullptr) {
        system->Remove(*this);
    }
}

void ClipPlayer::Describe(TypeBuilder<ClipPlayer>& type) {
    type.Name("ClipPlayer").Field("clips", &ClipPlayer::clips).State(&ClipPlayer::playback);
}

} // namespace lantern
