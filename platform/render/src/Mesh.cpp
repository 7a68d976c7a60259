#include "render/Mesh.h"

#include "JsonFields.h"
#include "MeshShapes.h"

#include <filesystem>
#include <string_view>
#include <utility>

namespace lantern {

const MeshData& Mesh::Data() const {
    // The first call fills the cache although the method is const, so it must not run on two
    // threads at once. While the cache is held, changes to def have no effect on the result.
    if (!data) {
        data = BuildMeshData(def);
    }
    return *data;
}

namespace {

constexpr std::string_view BUILT_IN_PREFIX = "mesh:";

// The built-in shape of each kind: everything fits a unit cube but the capsule, which is
// a character's size.
MeshDef BuiltIn(MeshKind kind) {
    MeshDef def{.kind = kind};
    switch (kind) {
    case MeshKind::Capsule:
        def.height = 2;
        break;
    case MeshKind::RoundedBox:
        def.rings = 4;
        break;
    case MeshKind::Torus:
        def.radius = 0.4f;
        def.rings = 12;
        break;
    case MeshKind::Gem:
        def.segments = 8;
        break;
    default:
        break;
    }
    return def;
}

// An absent field counts as success and leaves the value at its default; zero is refused like a
// negative number.
bool ReadPositive(const nlohmann::json& root, const char* field, float& value, std::string& problem) {
    if (!root.contains(field)) {
        return true;
    }
    if (!root[field].is_number() || root[field].get<float>() <= 0) {
        problem = std::string("field '") + field + "': expected a number above 0";
        return false;
    }
    value = root[field].get<float>();
    return true;
}

// Checks only the type. The range is handled in BuildMeshData, where for example 1 segment becomes
// 3.
bool ReadCount(const nlohmann::json& root, const char* field, int& value, std::string& problem) {
    if (!root.contains(field)) {
        return true;
    }
    if (!root[field].is_number_integer()) {
        problem = std::string("field '") + field + "': expected a whole number";
        return false;
    }
    value = root[field].get<int>();
    return true;
}

bool ReadMeshDef(const nlohmann::json& root, MeshDef& def, std::string& problem) {
    if (!root.is_object() || !root.contains("kind") || !root["kind"].is_string() ||
        !EnumFromName(root["kind"].get<std::string>(), def.kind)) {
        problem = "field 'kind': expected one of " + EnumNameList<MeshKind>();
        return false;
    }
    def = BuiltIn(def.kind);
    if (std::string unknown =
            UnknownField(root, {"kind", "size", "radius", "height", "roundness", "segments", "rings"});
        !unknown.empty()) {
        problem = "field '" + unknown +
                  "': unknown (known: kind, size, radius, height, roundness, segments, rings)";
        return false;
    }
    if (root.contains("size") &&
        (!ReadVec3(root["size"], def.size) || def.size.x <= 0 || def.size.y <= 0 || def.size.z <= 0)) {
        problem = "field 'size': expected [x, y, z], each above 0";
        return false;
    }
    return ReadPositive(root, "radius", def.radius, problem) &&
           ReadPositive(root, "height", def.height, problem) &&
           ReadPositive(root, "roundness", def.roundness, problem) &&
           ReadCount(root, "segments", def.segments, problem) && ReadCount(root, "rings", def.rings, problem);
}

} // namespace

std::shared_ptr<Mesh> LoadMesh(const AssetFile& file, std::string& error) {
    std::string_view path = file.path;
    if (path.starts_with(BUILT_IN_PREFIX)) {
        MeshKind kind;
        if (!EnumFromName(path.substr(BUILT_IN_PREFIX.size()), kind)) {
            error = "mesh '" + file.path + "': no such built-in shape (" + EnumNameList<MeshKind>() + ")";
            return nullptr;
        }
        auto mesh = std::make_shared<Mesh>(BuiltIn(kind));
        mesh->name = file.path;
        return mesh;
    }
    std::shared_ptr<const nlohmann::json> root = ReadJsonFile(file, error);
    if (!root) {
        return nullptr;
    }
    MeshDef def;
    std::string problem;
    if (!ReadMeshDef(*root, def, problem)) {
        error = file.fullPath + ": " + problem;
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>(def);
    mesh->name = std::filesystem::path(file.fullPath).stem().string();
    return mesh;
}

} // namespace lantern
