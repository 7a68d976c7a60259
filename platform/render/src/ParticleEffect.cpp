#include "render/ParticleEffect.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "render/AnimationSystem.h"

namespace lantern {

namespace {
// Frame times are sums of floats; an effect of exactly 1 s ends on the frame that reaches 1 s.
constexpr float TOLERANCE = 1e-6f;
} // namespace

void ParticleEffect::Play() {
    playing = true;
    elapsed = 0;
    ListForTicking();
}

void ParticleEffect::ListForTicking() {
    if (ticking || !IsActiveAndEnabled()) {
        return;
    }
    if (AnimationSystem* system = GetEngine().GetSystem<AnimationSystem>(); system != nullptr) {
        ticking = true;
        system->Tick(*this);
    }
}

void ParticleEffect::Stop() {
    playing = false;
}

void ParticleEffect::Advance(float seconds) {
    const bool wasPlaying = IsPlaying();
    elapsed += seconds;
    if (wasPlaying && !IsPlaying() && removeWhenDone) {
        GetEngine().Destroy(&Object());
    }
}

bool ParticleEffect::IsPlaying() const {
    return playing && elapsed + TOLERANCE < duration;
}

void ParticleEffect::OnEnable() {
    if (AnimationSystem* system = GetEngine().GetSystem<AnimationSystem>(); system != nullptr) {
        system->Add(*this);
    } else {
        GetLog().Error(Object().PathInTree() + ": ParticleEffect: no animation system; call InstallRender");
    }
    if (playOnEnable) {
        Play();
    } else if (IsPlaying()) {
        ListForTicking();
    }
}

// An effect on an inactive object is over; it does not resume when shown again.
void ParticleEffect::OnDisable() {
    Stop();
    if (AnimationSystem* system = GetEngine().GetSystem<AnimationSystem>(); system != nullptr) {
        system->Remove(*this);
    }
}

void ParticleEffect::Describe(TypeBuilder<ParticleEffect>& type) {
    type.Name("ParticleEffect")
        .Field("duration", &ParticleEffect::duration)
        .Field("burstCount", &ParticleEffect::burstCount)
        .Field("color", &ParticleEffect::color)
        .Field("playOnEnable", &ParticleEffect::playOnEnable)
        .Field("removeWhenDone", &ParticleEffect::removeWhenDone)
        .State(&ParticleEffect::playing)
        .State(&ParticleEffect::elapsed)
        .State(&ParticleEffect::ticking);
}

} // namespace lantern
