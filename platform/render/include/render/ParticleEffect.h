#pragma once

#include "core/Component.h"
#include "core/Math.h"

namespace lantern {

template <class T> class TypeBuilder;

// A burst of particles (dust, sparkles) at its object. It plays for `duration` seconds of scaled
// time, so a paused game freezes it. Needs InstallRender.
class ParticleEffect : public Component {
public:
    static void Describe(TypeBuilder<ParticleEffect>& type);
    // [Units: s of scaled time, Limit: >= 0]
    float duration = 1;
    // [Limit: >= 0] particles thrown out when a play begins.
    int burstCount = 10;
    Color color;
    // Plays each time the effect becomes active and enabled (effects spawned from templates).
    bool playOnEnable = false;
    // Removes the effect's object once a play has run its duration: a burst spawned where a
    // coin was taken cleans up after itself instead of piling up for the rest of the level.
    bool removeWhenDone = false;

    // Starts from the beginning, also when already playing.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // [Units: s] scaled time since the play began, while it plays; it stays where it was once
    // the play is over or stopped.
    float Elapsed() const { return elapsed; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    void Advance(float seconds);
    // Asks the animation system for this effect's time while it plays (AnimationSystem::Tick).
    void ListForTicking();

    bool playing = false;
    float elapsed = 0;
    bool ticking = false;
};

} // namespace lantern
