#pragma once

#include "core/WorldObject.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace lantern {

class ContentLibrary;
class Engine;

// Turns the objects of one content file into dormant object trees. Bad parts are reported
// as error lines naming the file, the object path and the field, and left out; the rest of
// the file still loads.
class ObjectTreeReader {
public:
    ObjectTreeReader(Engine& engine, ContentLibrary* content, std::string file);

    // Reads a list of root objects; references between them are resolved at the end.
    std::vector<std::unique_ptr<WorldObject>> ReadRoots(const nlohmann::json& objects);
    // Reads one object tree (a template file).
    std::unique_ptr<WorldObject> ReadTree(const nlohmann::json& object);

private:
    std::unique_ptr<WorldObject> ReadObject(const nlohmann::json& object, const std::string& parentPath,
                                            class ReferenceFixups& fixups);
    void ReadObjectInto(WorldObject& target, const nlohmann::json& object, const std::string& path,
                        ReferenceFixups& fixups);
    void ReadComponent(WorldObject& target, const nlohmann::json& component, const std::string& path,
                       ReferenceFixups& fixups);
    void Error(const std::string& path, const std::string& message) const;

    Engine& engine;
    ContentLibrary* content;
    std::string file;
};

} // namespace lantern
