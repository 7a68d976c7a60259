#pragma once

#include "core/Ref.h"

#include <memory>
#include <string>
#include <typeindex>

namespace lantern {

class WorldObject;

// A stored object tree that copies are made of; set from content by its path.
struct TemplateRef {
    std::string path = {};
    Ref<WorldObject> root = {};

    bool IsValid() const { return root.IsValid(); }
    bool operator==(const TemplateRef& other) const { return path == other.path; }
};

// Where content fields get their assets and templates. The content library answers it;
// core only knows the question.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The asset of the given type stored at `path`, or nullptr with `error` set.
    virtual std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path,
                                            std::string& error) = 0;
    // The stored tree of the template at `path`, or nullptr with `error` set.
    virtual WorldObject* LoadTemplate(const std::string& path, std::string& error) = 0;
};

} // namespace lantern
