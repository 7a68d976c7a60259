#pragma once

#include "content/ObjectTreeReader.h"
#include "core/WorldObject.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace lantern {

class ContentLibrary;
class Engine;

// The objects of one parsed scene file, made into dormant trees a few roots at a time. Nothing
// of them runs until the loader adopts them all at once; the document's objects are read where
// they lie, never copied.
class SceneBuild {
public:
    // `file` is the scene file's path on disk, for error lines.
    SceneBuild(Engine& engine, ContentLibrary& content, std::string name, std::string file,
               std::shared_ptr<const nlohmann::json> document);

    const std::string& Name() const { return name; }
    // [Limit: >= 1] makes roots until at least `objectBudget` objects described in the file are
    // made, or every root is; true when every root is.
    bool MakeSome(int objectBudget);
    bool IsDone() const { return next >= described.size(); }
    // The part of the file's described objects made so far, 0 to 1.
    float Fraction() const;
    // Every root made, with the references between them set. Only once, when done.
    std::vector<std::unique_ptr<WorldObject>> TakeRoots();
    // The file's "settings" object (an empty object when it has none, or when it nests too deep).
    nlohmann::json Settings() const;

private:
    const nlohmann::json& Objects() const;

    std::string name;
    // Shared with the loader's shelf when it keeps one, so it is only ever read.
    std::shared_ptr<const nlohmann::json> document;
    ObjectTreeReader reader;
    // Each root's count of objects described in the file, itself and everything below it.
    std::vector<int> described;
    int describedTotal = 0;
    bool settingsTooDeep = false;
    int madeTotal = 0;
    size_t next = 0;
    std::vector<std::unique_ptr<WorldObject>> roots;
};

} // namespace lantern
