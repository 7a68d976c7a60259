#pragma once

#include <cstdint>

namespace lantern {

// The engine's one random generator (xoshiro128**). The same seed gives the same
// sequence on every platform, so a seeded match replays exactly.
class Random {
public:
    explicit Random(uint32_t seed = 1);

    void SetSeed(uint32_t seed);
    uint32_t NextU32();
    // An integer in [min, max); min when the range is empty (max <= min).
    int RandomInt(int min, int max);
    // A float in [min, max], both ends included.
    float RandomFloat(float min, float max);

private:
    uint32_t state[4];
};

} // namespace lantern
