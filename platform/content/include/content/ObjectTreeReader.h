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
    // Objects nest at most this many levels deep, a root being level 1, counting the levels
    // that template instances bring. A deeper object is left out with everything below it:
    // every walk over a tree recurses, and thousands of levels would overflow the stack.
    static constexpr int MAX_DEPTH = 64;

    ObjectTreeReader(Engine& engine, ContentLibrary* content, std::string file);

    // Reads a list of root objects; references between them are resolved at the end.
    std::vector<std::unique_ptr<WorldObject>> ReadRoots(const nlohmann::json& objects);
    // Reads one object tree (a template file).
    std::unique_ptr<WorldObject> ReadTree(const nlohmann::json& object);

private:
    // `depth` is the level of the object to read.
    std::unique_ptr<WorldObject> ReadObject(const nlohmann::json& object, const std::string& parentPath,
                                            int depth, class ReferenceFixups& fixups);
    void ReadObjectInto(WorldObject& target, const nlohmann::json& object, const std::string& path, int depth,
                        ReferenceFixups& fixups);
    void ReadComponent(WorldObject& target, const nlohmann::json& component, const std::string& path,
                       ReferenceFixups& fixups);
    void Error(const std::string& path, const std::string& message) const;

    Engine& engine;
    ContentLibrary* content;
    std::string file;
};

} // namespace lantern
