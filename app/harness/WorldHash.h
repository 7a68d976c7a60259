#pragma once

#include "core/Math.h"

#include <cstdint>
#include <string_view>

namespace lantern {

class Engine;
class WorldObject;

// A 64-bit fingerprint built from exact bit patterns (FNV-1a), for telling whether two runs of
// the game reached the same world. Floats are taken bit for bit, so a difference in the last
// place changes the hash; that is the point: replays and determinism checks must match exactly.
class WorldHash {
public:
    void AddBytes(const void* bytes, int count);
    void AddU32(uint32_t value);
    void AddU64(uint64_t value);
    void AddFloat(float value);
    void AddVec3(Vec3 value);
    void AddQuat(Quat value);
    void AddText(std::string_view text);
    uint64_t Value() const { return value; }

private:
    uint64_t value = 14695981039346656037ull;
};

// Adds the engine's world to `hash`: every object in hierarchy order (name, active flag, world
// position, rotation and local scale), the state of the engine's random generator, and every
// walking agent's position, destination and velocity. Reading the generator does not change
// the numbers the game draws next.
void AddWorld(WorldHash& hash, Engine& engine);
uint64_t HashWorld(Engine& engine);

} // namespace lantern
