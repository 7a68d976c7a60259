#pragma once

#include "core/EngineSystem.h"
#include "core/Ref.h"

#include <vector>

namespace lantern {

class AnimationController;
class ClipPlayer;
class ParticleEffect;

// Runs what plays on scaled time: animation controllers, clip players and particle effects that
// are active and enabled. Their clocks move at the start of each frame; poses are written at its
// end, after the game has chosen its states, so a state chosen in a frame shows in that frame.
class AnimationSystem : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Animation; }
    void Add(AnimationController& controller);
    void Add(ClipPlayer& player);
    void Add(ParticleEffect& effect);
    void Remove(const AnimationController& controller);
    void Remove(const ClipPlayer& player);
    void Remove(const ParticleEffect& effect);
    // An enabled effect that began to play: it is given the frame's time until it ends or stops,
    // and effects that are not playing cost nothing.
    void Tick(ParticleEffect& effect);

    // The particle effects that are playing, in the order they were enabled, into `into`
    // (not emptied first).
    void CollectPlaying(std::vector<const ParticleEffect*>& into) const;

    void OnFrameBegin(Engine& engine) override;
    void OnFrameEnd(Engine& engine) override;

private:
    std::vector<Ref<AnimationController>> controllers;
    std::vector<Ref<ClipPlayer>> players;
    std::vector<Ref<ParticleEffect>> effects;
    // The enabled effects that play, in the order they began.
    std::vector<Ref<ParticleEffect>> ticking;
};

} // namespace lantern
