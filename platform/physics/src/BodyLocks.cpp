/*
 * Reads a BodyLocks value from JSON in one of two forms: an integer of bits, or a list of names
 * that are looked up in a table and combined with OR. Bad input reports an error and leaves the
 * caller's value as it was.
 */
#include "physics/BodyLocks.h"

#include "core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace lantern {

namespace {

const std::pair<const char*, BodyLocks> LOCK_NAMES[] = {
    {"None", BodyLocks::None},           {"PositionX", BodyLocks::PositionX},
    {"PositionY", BodyLocks::PositionY}, {"PositionZ", BodyLocks::PositionZ},
    {"RotationX", BodyLocks::RotationX}, {"RotationY", BodyLocks::RotationY},
    {"RotationZ", BodyLocks::RotationZ}, {"Position", BodyLocks::Position},
    {"Rotation", BodyLocks::Rotation},   {"All", BodyLocks::All},
};

// Upper and lower case must match; on a miss `lock` is untouched.
bool LockByName(const std::string& name, BodyLocks& lock) {
    for (const auto& [text, value] : LOCK_NAMES) {
        if (name == text) {
            lock = value;
            return true;
        }
    }
    return false;
}

} // namespace

bool ReadValue(const nlohmann::json& json, BodyLocks& value, FieldReadContext& context) {
    if (json.is_number_unsigned() || json.is_number_integer()) {
        int64_t bits = json.get<int64_t>();
        // Example: 10 is PositionY (2) plus RotationX (8), while 64 lies beyond All, which is 63.
        if (bits < 0 || bits > static_cast<int64_t>(BodyLocks::All)) {
            context.Error("lock bits must be between 0 and 63");
            return false;
        }
        value = static_cast<BodyLocks>(bits);
        return true;
    }
    if (!json.is_array()) {
        context.Error("expected a list of lock names such as [\"PositionY\", \"RotationX\"]");
        return false;
    }
    // Gathered locally, so a bad name late in the list changes nothing in `value`. An empty list
    // gives None.
    BodyLocks locks = BodyLocks::None;
    for (const nlohmann::json& entry : json) {
        BodyLocks lock = BodyLocks::None;
        if (!entry.is_string() || !LockByName(entry.get<std::string>(), lock)) {
            context.Error("unknown lock " + entry.dump() +
                          "; the names are None, PositionX/Y/Z, RotationX/Y/Z, Position, Rotation, All");
            return false;
        }
        locks = locks | lock;
    }
    value = locks;
    return true;
}

} // namespace lantern
