#include "physics/BodyLocks.h"

#include "core/JsonValue.h"

#include <string>
#include <utility>

namespace lantern {

namespace {

// A text as written, a list or an object by its kind only: writing out one nested without end
// would not end either.
std::string Described(const nlohmann::json& entry) {
    if (entry.is_array() || entry.is_object()) {
        return std::string("(") + (entry.is_array() ? "a list" : "an object") + ")";
    }
    return entry.dump();
}

} // namespace

bool ReadValue(const ValueIn& in, BodyLocks& value, FieldReadContext& context) {
    const nlohmann::json& json = in.json;
    if (json.is_number_unsigned() || json.is_number_integer()) {
        int64_t bits = json.get<int64_t>();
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
    BodyLocks locks = BodyLocks::None;
    for (const nlohmann::json& entry : json) {
        BodyLocks lock = BodyLocks::None;
        if (!entry.is_string() || !EnumFromName(entry.get<std::string>(), lock)) {
            context.Error("unknown lock " + Described(entry) +
                          "; the names are None, PositionX/Y/Z, RotationX/Y/Z, Position, Rotation, All");
            return false;
        }
        locks = locks | lock;
    }
    value = locks;
    return true;
}

void WriteValue(const BodyLocks& value, ValueOut& out) {
    out.json = static_cast<uint32_t>(value);
}

} // namespace lantern
