#pragma once

#include "core/EnumNames.h"

#include <array>
#include <cstdint>

namespace lantern {

struct FieldReadContext;
struct ValueIn;
struct ValueOut;

// Axes of a body that physics may not change, along and about the world axes.
enum class BodyLocks : uint32_t {
    None = 0,
    PositionX = 1u << 0,
    PositionY = 1u << 1,
    PositionZ = 1u << 2,
    RotationX = 1u << 3,
    RotationY = 1u << 4,
    RotationZ = 1u << 5,
    Position = PositionX | PositionY | PositionZ,
    Rotation = RotationX | RotationY | RotationZ,
    All = Position | Rotation,
};

constexpr BodyLocks operator|(BodyLocks a, BodyLocks b) {
    return static_cast<BodyLocks>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr BodyLocks operator&(BodyLocks a, BodyLocks b) {
    return static_cast<BodyLocks>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr BodyLocks operator~(BodyLocks a) {
    return static_cast<BodyLocks>(~static_cast<uint32_t>(a)) & BodyLocks::All;
}
// Whether every axis of `axes` is locked.
constexpr bool HasLocks(BodyLocks locks, BodyLocks axes) {
    return (locks & axes) == axes;
}

inline auto EnumNames(BodyLocks) {
    return std::to_array<EnumName<BodyLocks>>({
        {"None", BodyLocks::None},
        {"PositionX", BodyLocks::PositionX},
        {"PositionY", BodyLocks::PositionY},
        {"PositionZ", BodyLocks::PositionZ},
        {"RotationX", BodyLocks::RotationX},
        {"RotationY", BodyLocks::RotationY},
        {"RotationZ", BodyLocks::RotationZ},
        {"Position", BodyLocks::Position},
        {"Rotation", BodyLocks::Rotation},
        {"All", BodyLocks::All},
    });
}

// Content writes locks as a list of names (["PositionY", "RotationX"]) or as the bits in one
// integer.
bool ReadValue(const ValueIn& in, BodyLocks& value, FieldReadContext& context);
// Written as the bits, which every combination has.
void WriteValue(const BodyLocks& value, ValueOut& out);

} // namespace lantern
