#pragma once

#include "core/Math.h"

#include <cstdint>

namespace lantern {

// One particle of a burst at a moment of its play.
struct BurstParticle {
    // [Units: world units] from the effect's position.
    Vec3 offset;
    // [Units: world units] edge of its square.
    float size = 0;
    // [Limit: 0 to 1] multiplies the effect colour's alpha.
    float alpha = 0;
};

// The most particles one effect throws; larger bursts are drawn with this many.
constexpr int MAX_BURST_PARTICLES = 256;

// Particle `index` of a burst `elapsed` seconds into a play of `duration` seconds. Each particle
// flies out along its own direction, slowing down, shrinking and fading to nothing at the end.
// The same seed and index give the same particle, so a burst looks the same on every run.
BurstParticle BurstParticleAt(uint32_t seed, int index, float elapsed, float duration);

} // namespace lantern
