#pragma once

#include "core/WorldObject.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace lantern {

class ContentLibrary;
class Engine;
class ReferenceFixups;
struct FieldReadContext;
struct TypeInfo;

// Turns the objects of one content file into dormant object trees. Bad parts are reported
// as error lines naming the file, the object path and the field, and left out; the rest of
// the file still loads.
//
// An object: {"name", "tag", "layer", "active", "position", "rotation", "scale",
// "components": [{"type": "SpotLight", "spotAngle": 40}], "children": [...]}, or a placed
// template {"template": "templates/Portal", ...} whose components a scene may tune:
//     "overrides": [{"path": "Cone", "type": "SpotLight", "index": 0, "fields": {"spotAngle": 45}}]
// ("path" below the instance's root, the root itself when left out; "index" counts the
// components of that type on the object, from 0, and may be left out).
// A reference field names an object of the same file by its path from the file's roots,
// {"ref": "Root/Child"}; with "index" it picks among several components of the field's type
// on that object, {"ref": "Hider", "index": 1}, counted in the object's component order.
class ObjectTreeReader {
public:
    // Objects nest at most this many levels deep, a root being level 1, counting the levels
    // that template instances bring. A deeper object is left out with everything below it:
    // every walk over a tree recurses, and thousands of levels would overflow the stack.
    static constexpr int MAX_DEPTH = 64;

    ObjectTreeReader(Engine& engine, ContentLibrary* content, std::string file);
    ~ObjectTreeReader();

    // Reads a list of root objects; references between them are resolved at the end.
    std::vector<std::unique_ptr<WorldObject>> ReadRoots(const nlohmann::json& objects);
    // The same one root at a time, so that a big scene can be made over several frames:
    // ReadRoot for each, then ResolveRoots once, which sets the references between them.
    std::unique_ptr<WorldObject> ReadRoot(const nlohmann::json& object);
    void ResolveRoots(const std::vector<std::unique_ptr<WorldObject>>& roots);
    // Reads one object tree (a template file).
    std::unique_ptr<WorldObject> ReadTree(const nlohmann::json& object);

private:
    // `depth` is the level of the object to read.
    std::unique_ptr<WorldObject> ReadObject(const nlohmann::json& object, const std::string& parentPath,
                                            int depth, ReferenceFixups& fixups);
    void ReadObjectInto(WorldObject& target, const nlohmann::json& object, const std::string& path, int depth,
                        ReferenceFixups& fixups);
    void ReadComponent(WorldObject& target, const nlohmann::json& component, const std::string& path,
                       ReferenceFixups& fixups);
    void ReadFields(Component& target, const TypeInfo& type, const nlohmann::json& fields,
                    FieldReadContext& context);
    void ReadOverrides(WorldObject& instance, const nlohmann::json& overrides, const std::string& path,
                       ReferenceFixups& fixups);
    Component* FindComponentOfType(const WorldObject& object, const std::string& typeName,
                                   size_t index) const;
    void Error(const std::string& path, const std::string& message) const;

    Engine& engine;
    ContentLibrary* content;
    std::string file;
    // References of the roots read so far, waiting for ResolveRoots.
    std::unique_ptr<ReferenceFixups> rootFixups;
};

} // namespace lantern
