#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace lantern {

struct FieldReadContext;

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

// Content writes locks as a list of names (["PositionY", "RotationX"]) or as the bits in one
// integer.
bool ReadValue(const nlohmann::json& json, BodyLocks& value, FieldReadContext& context);

} // namespace lantern
