#include "GlParticleBurst.h"

#include <cmath>

namespace lantern {

namespace {

constexpr float MIN_SPEED = 1.5f;
constexpr float MAX_SPEED = 3.0f;
constexpr float MIN_SIZE = 0.10f;
constexpr float MAX_SIZE = 0.22f;

uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A number in [0, 1] that depends only on its inputs.
float Unit(uint32_t seed, int index, uint32_t channel) {
    const uint32_t h = Mix(seed ^ Mix(static_cast<uint32_t>(index) * 4u + channel + 0x9e3779b9U));
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

} // namespace

BurstParticle BurstParticleAt(uint32_t seed, int index, float elapsed, float duration) {
    const float progress = duration > 0 ? std::fmin(std::fmax(elapsed / duration, 0.0f), 1.0f) : 1.0f;
    // Directions over the upper part of the sphere: bursts rise from the ground.
    const float height = 0.15f + 0.85f * Unit(seed, index, 0);
    const float around = 2 * PI * Unit(seed, index, 1);
    const float flat = std::sqrt(1 - height * height);
    const Vec3 direction{flat * std::cos(around), height, flat * std::sin(around)};
    const float speed = MIN_SPEED + (MAX_SPEED - MIN_SPEED) * Unit(seed, index, 2);
    // Decelerating: the distance covered eases out to speed * duration / 2 at the end.
    const float eased = progress * (2 - progress);
    BurstParticle particle;
    particle.offset = direction * (speed * duration * 0.5f * eased);
    particle.size = (MIN_SIZE + (MAX_SIZE - MIN_SIZE) * Unit(seed, index, 3)) * (1 - 0.5f * progress);
    particle.alpha = 1 - progress;
    return particle;
}

} // namespace lantern
