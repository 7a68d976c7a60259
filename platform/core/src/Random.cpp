#include "core/Random.h"

#include <algorithm>

namespace lantern {

namespace {

uint32_t Rotl(uint32_t x, int k) {
    // `k` must stay within 1 to 31, since a shift by 32 is undefined.
    return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

Random::Random(uint32_t seed) {
    SetSeed(seed);
}

void Random::SetSeed(uint32_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x);
    uint64_t b = SplitMix(x);
    state[0] = static_cast<uint32_t>(a);
    state[1] = static_cast<uint32_t>(a >> 32);
    state[2] = static_cast<uint32_t>(b);
    state[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextU32() {
    uint32_t result = Rotl(state[1] * 5, 7) * 9;
    uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

int Random::RandomInt(int min, int max) {
    if (max <= min) {
        return min;
    }
    // `max` itself is excluded. Widening first keeps the difference from overflowing, and the
    // multiply and shift scale the draw: with span 10, a draw of 0x80000000 picks 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    uint64_t pick = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

float Random::RandomFloat(float min, float max) {
    // 24 bits map exactly onto [0, 1] with both ends reachable.
    float unit = static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
    // min + (max - min) * unit can round one step past max when the ends have opposite signs;
    // the ends themselves are what the caller was promised.
    float value = min + (max - min) * unit;
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

} // namespace lantern
