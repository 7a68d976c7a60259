#include "harness/WorldHash.h"

#include "core/BitCast.h"
#include "core/Engine.h"
#include "nav/NavAgent.h"

namespace lantern {

namespace {

constexpr uint64_t FNV_PRIME = 1099511628211ull;
// The generator's state is private; draws from a copy of it show it without touching the
// game's own sequence. Four outputs of the 128-bit generator pin its state down.
constexpr int RANDOM_DRAWS = 4;

void AddObject(WorldHash& hash, const WorldObject& object) {
    hash.AddText(object.Name());
    hash.AddU32(object.ActiveInWorld() ? 1 : 0);
    const Transform& transform = object.GetTransform();
    hash.AddVec3(transform.Position());
    hash.AddQuat(transform.Rotation());
    hash.AddVec3(transform.LocalScale());
    hash.AddU32(static_cast<uint32_t>(object.ChildCount()));
    for (int i = 0; i < object.ChildCount(); ++i) {
        AddObject(hash, *object.Child(i));
    }
}

} // namespace

void WorldHash::AddBytes(const void* bytes, int count) {
    const auto* data = static_cast<const unsigned char*>(bytes);
    for (int i = 0; i < count; ++i) {
        value = (value ^ data[i]) * FNV_PRIME;
    }
}

void WorldHash::AddU32(uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) {
        unsigned char byte = static_cast<unsigned char>(word >> shift);
        AddBytes(&byte, 1);
    }
}

void WorldHash::AddU64(uint64_t word) {
    AddU32(static_cast<uint32_t>(word));
    AddU32(static_cast<uint32_t>(word >> 32));
}

void WorldHash::AddFloat(float number) {
    AddU32(BitCast<uint32_t>(number));
}

void WorldHash::AddVec3(Vec3 vector) {
    AddFloat(vector.x);
    AddFloat(vector.y);
    AddFloat(vector.z);
}

void WorldHash::AddQuat(Quat rotation) {
    AddFloat(rotation.x);
    AddFloat(rotation.y);
    AddFloat(rotation.z);
    AddFloat(rotation.w);
}

void WorldHash::AddText(std::string_view text) {
    AddU32(static_cast<uint32_t>(text.size()));
    AddBytes(text.data(), static_cast<int>(text.size()));
}

void AddWorld(WorldHash& hash, Engine& engine) {
    hash.AddU32(static_cast<uint32_t>(engine.RootCount()));
    for (int i = 0; i < engine.RootCount(); ++i) {
        AddObject(hash, *engine.RootAt(i));
    }
    Random copy = engine.GetRandom();
    for (int i = 0; i < RANDOM_DRAWS; ++i) {
        hash.AddU32(copy.NextU32());
    }
    for (const NavAgent* agent : engine.FindAll<NavAgent>()) {
        hash.AddVec3(agent->GetTransform().Position());
        hash.AddVec3(agent->Destination());
        hash.AddVec3(agent->Velocity());
    }
}

uint64_t HashWorld(Engine& engine) {
    WorldHash hash;
    AddWorld(hash, engine);
    return hash.Value();
}

} // namespace lantern
