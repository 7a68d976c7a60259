#include "render/AnimationSystem.h"

#include "core/Engine.h"
#include "render/AnimationController.h"
#include "render/ClipPlayer.h"
#include "render/ParticleEffect.h"

namespace lantern {

namespace {

// Also drops references that are no longer valid, so each removal clears out dead entries of the
// same type.
template <class T> void RemoveFrom(std::vector<Ref<T>>& list, const T& item) {
    std::erase_if(list, [&](const Ref<T>& held) { return held.Get() == &item || !held.IsValid(); });
}

} // namespace

void AnimationSystem::Add(AnimationController& controller) {
    controllers.emplace_back(controller);
}
void AnimationSystem::Add(ClipPlayer& player) {
    players.emplace_back(player);
}
void AnimationSystem::Add(ParticleEffect& effect) {
    effects.emplace_back(effect);
}
void AnimationSystem::Remove(const AnimationController& controller) {
    RemoveFrom(controllers, controller);
}
void AnimationSystem::Remove(const ClipPlayer& player) {
    RemoveFrom(players, player);
}
void AnimationSystem::Remove(const ParticleEffect& effect) {
    RemoveFrom(effects, effect);
}

void AnimationSystem::Tick(ParticleEffect& effect) {
    ticking.emplace_back(effect);
}

void AnimationSystem::CollectPlaying(std::vector<const ParticleEffect*>& into) const {
    for (const auto& effect : effects) {
        if (const ParticleEffect* live = effect.Get(); live != nullptr && live->IsPlaying()) {
            into.push_back(live);
        }
    }
}

void AnimationSystem::OnFrameBegin(Engine& engine) {
    const float seconds = engine.GetTime().DeltaTime();
    if (seconds <= 0) {
        return;
    }
    for (const auto& controller : controllers) {
        if (AnimationController* live = controller.Get(); live != nullptr) {
            live->Advance(seconds);
        }
    }
    for (const auto& player : players) {
        if (ClipPlayer* live = player.Get(); live != nullptr) {
            live->Advance(seconds);
        }
    }
    std::erase_if(ticking, [seconds](const Ref<ParticleEffect>& effect) {
        ParticleEffect* live = effect.Get();
        if (live == nullptr) {
            return true;
        }
        if (live->IsPlaying() && live->IsActiveAndEnabled()) {
            live->Advance(seconds);
        }
        if (live->IsPlaying() && live->IsActiveAndEnabled()) {
            return false;
        }
        live->ticking = false;
        return true;
    });
}

void AnimationSystem::OnFrameEnd(Engine&) {
    for (const auto& controller : controllers) {
        if (AnimationController* live = controller.Get(); live != nullptr) {
            live->Apply();
        }
    }
    for (const auto& player : players) {
        if (ClipPlayer* live = player.Get(); live != nullptr) {
            live->Apply();
        }
    }
}

} // namespace lantern
