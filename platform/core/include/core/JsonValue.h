#pragma once

// The JSON form of field values, for the readers and writers of content and saved records.
// Component classes and game code include core/TypeRegistry.h, which does not need this.

#include "core/TypeRegistry.h"

#include <nlohmann/json.hpp>

namespace lantern {

struct ValueIn {
    const nlohmann::json& json;
};

// Written objects keep their members in declaration order.
struct ValueOut {
    nlohmann::ordered_json& json;
};

} // namespace lantern
