#pragma once

#include "content/ContentLibrary.h"
#include "core/Math.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace lantern {

// Shared by the render module's JSON loaders; each error names the file on disk.
// The file's document comes from its shelf when that holds it, and is kept there once read.
std::shared_ptr<const nlohmann::json> ReadJsonFile(const AssetFile& file, std::string& error);
// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
bool ReadColor(const nlohmann::json& value, Color& color);
bool ReadVec3(const nlohmann::json& value, Vec3& vector);
// The first member of `object` whose name is not in `known`; empty when all are known.
std::string UnknownField(const nlohmann::json& object, std::initializer_list<std::string_view> known);

inline constexpr const char* COLOR_FORMS = "expected [r, g, b] or [r, g, b, a] in 0..1, or \"#rrggbb\"";

} // namespace lantern
