#include "render/Material.h"

#include "JsonFields.h"

#include <filesystem>

namespace lantern {

namespace {

bool ReadMaterial(const nlohmann::json& root, Material& material, std::string& problem) {
    if (!root.is_object()) {
        problem = "expected an object like {\"color\": [1, 1, 1]}";
        return false;
    }
    if (std::string unknown = UnknownField(root, {"color", "texture", "lit", "transparent"});
        !unknown.empty()) {
        problem = "field '" + unknown + "': unknown (known: color, texture, lit, transparent)";
        return false;
    }
    if (root.contains("color") && !ReadColor(root["color"], material.color)) {
        problem = std::string("field 'color': ") + COLOR_FORMS;
        return false;
    }
    if (root.contains("texture")) {
        if (!root["texture"].is_string()) {
            problem = "field 'texture': expected the content path of a picture";
            return false;
        }
        // Only the path is stored; the picture is not opened here, so a wrong path does not fail
        // the load.
        material.texture = root["texture"].get<std::string>();
    }
    // Both flags are checked before either is read, because value() throws when a present field
    // has another type.
    for (const char* flag : {"lit", "transparent"}) {
        if (root.contains(flag) && !root[flag].is_boolean()) {
            problem = std::string("field '") + flag + "': expected true or false";
            return false;
        }
    }
    material.lit = root.value("lit", material.lit);
    material.transparent = root.value("transparent", material.transparent);
    return true;
}

} // namespace

std::shared_ptr<Material> LoadMaterial(const AssetFile& file, std::string& error) {
    std::shared_ptr<const nlohmann::json> root = ReadJsonFile(file, error);
    if (!root) {
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->name = std::filesystem::path(file.fullPath).stem().string();
    std::string problem;
    if (!ReadMaterial(*root, *material, problem)) {
        error = file.fullPath + ": " + problem;
        return nullptr;
    }
    return material;
}

} // namespace lantern
