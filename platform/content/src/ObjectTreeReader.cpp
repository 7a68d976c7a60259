#include "content/ObjectTreeReader.h"

#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/JsonValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace lantern {

using nlohmann::json;

namespace {

bool IsObjectKey(const std::string& key) {
    static const char* const KEYS[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                       "scale", "components", "children", "template", "overrides"};
    for (const char* known : KEYS) {
        if (key == known) {
            return true;
        }
    }
    return false;
}

// Levels of a stored tree, its root being 1. Stored trees from content are within the limit,
// so this recursion is shallow.
int TreeDepth(const WorldObject& object) {
    int deepest = 0;
    for (int i = 0; i < object.ChildCount(); ++i) {
        deepest = std::max(deepest, TreeDepth(*object.Child(i)));
    }
    return deepest + 1;
}

std::string TooDeep() {
    return "objects nest deeper than " + std::to_string(ObjectTreeReader::MAX_DEPTH) +
           " levels here; left out with everything below";
}

} // namespace

ObjectTreeReader::ObjectTreeReader(Engine& engine, ContentLibrary* content, std::string file)
    : engine(engine), content(content), file(std::move(file)),
      rootFixups(std::make_unique<ReferenceFixups>()) {}

ObjectTreeReader::~ObjectTreeReader() = default;

void ObjectTreeReader::Error(const std::string& path, const std::string& message) const {
    engine.GetLog().Error(file + ": object '" + path + "': " + message);
}

std::vector<std::unique_ptr<WorldObject>> ObjectTreeReader::ReadRoots(const json& objects) {
    std::vector<std::unique_ptr<WorldObject>> roots;
    if (!objects.is_array()) {
        engine.GetLog().Error(file + ": expected a list of objects under \"objects\"");
        return roots;
    }
    for (const json& object : objects) {
        if (std::unique_ptr<WorldObject> root = ReadRoot(object); root != nullptr) {
            roots.push_back(std::move(root));
        }
    }
    ResolveRoots(roots);
    return roots;
}

std::unique_ptr<WorldObject> ObjectTreeReader::ReadRoot(const json& object) {
    return ReadObject(object, "", 1, *rootFixups);
}

void ObjectTreeReader::ResolveRoots(const std::vector<std::unique_ptr<WorldObject>>& roots) {
    std::vector<WorldObject*> rootPointers;
    for (const auto& root : roots) {
        rootPointers.push_back(root.get());
    }
    rootFixups->Resolve(rootPointers, engine.GetLog());
}

std::unique_ptr<WorldObject> ObjectTreeReader::ReadTree(const json& object) {
    ReferenceFixups fixups;
    std::unique_ptr<WorldObject> root = ReadObject(object, "", 1, fixups);
    if (root != nullptr) {
        fixups.Resolve({root.get()}, engine.GetLog());
    }
    return root;
}

std::unique_ptr<WorldObject> ObjectTreeReader::ReadObject(const json& object, const std::string& parentPath,
                                                          int depth, ReferenceFixups& fixups) {
    std::string name = "Object";
    if (object.is_object() && object.contains("name") && object["name"].is_string()) {
        name = object["name"].get<std::string>();
    }
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (!object.is_object()) {
        Error(path, "expected an object description in braces; left out");
        return nullptr;
    }
    if (depth > MAX_DEPTH) {
        Error(path, TooDeep());
        return nullptr;
    }

    std::unique_ptr<WorldObject> result;
    if (object.contains("template")) {
        const json& templatePath = object["template"];
        std::string error = "expected the content path of a template";
        WorldObject* stored = nullptr;
        if (templatePath.is_string() && content != nullptr) {
            stored = content->LoadTemplate(templatePath.get<std::string>(), error);
        }
        if (stored == nullptr) {
            Error(path, "template: " + error + "; left out");
            return nullptr;
        }
        if (depth - 1 + TreeDepth(*stored) > MAX_DEPTH) {
            Error(path, "template '" + templatePath.get<std::string>() + "': " + TooDeep());
            return nullptr;
        }
        result = engine.CopyTree(*stored);
        if (!object.contains("name")) {
            name = result->Name();
            path = parentPath.empty() ? name : parentPath + "/" + name;
        }
    } else {
        result = engine.CreateDormantObject(name);
    }
    ReadObjectInto(*result, object, path, depth, fixups);
    if (object.contains("overrides")) {
        if (object.contains("template")) {
            ReadOverrides(*result, object["overrides"], path, fixups);
        } else {
            Error(path, "\"overrides\" apply only to a placed template; ignored");
        }
    }
    return result;
}

// "overrides": [{"path": "Cone", "type": "SpotLight", "index": 0, "fields": {"spotAngle": 45}}]
// sets fields of a component inside a placed template: the object at "path" below the
// instance's root (the root itself when left out), its component of "type" (or a subclass),
// the "index"th one of them when the object has several. References in the fields are paths
// in this file, so they can point into other placed instances.
void ObjectTreeReader::ReadOverrides(WorldObject& instance, const json& overrides, const std::string& path,
                                     ReferenceFixups& fixups) {
    if (!overrides.is_array()) {
        Error(path, "\"overrides\" must be a list");
        return;
    }
    for (const json& entry : overrides) {
        bool wellFormed = entry.is_object() && entry.contains("type") && entry["type"].is_string() &&
                          entry.contains("fields") && entry["fields"].is_object() &&
                          (!entry.contains("path") || entry["path"].is_string()) &&
                          (!entry.contains("index") || entry["index"].is_number_unsigned());
        if (!wellFormed) {
            Error(path,
                  "an override needs a \"type\", \"fields\" in braces, and may have a \"path\" text and "
                  "an \"index\" from 0; left out");
            continue;
        }
        std::string inner = entry.value("path", "");
        WorldObject* object = inner.empty() ? &instance : instance.FindChild(inner);
        std::string objectPath = inner.empty() ? path : path + "/" + inner;
        if (object == nullptr) {
            Error(path, "override: the instance has no object '" + inner + "'; left out");
            continue;
        }
        std::string typeName = entry["type"].get<std::string>();
        size_t index = entry.value("index", size_t{0});
        Component* component = FindComponentOfType(*object, typeName, index);
        if (component == nullptr) {
            Error(objectPath, "override: no component of type '" + typeName + "' at index " +
                                  std::to_string(index) + "; left out");
            continue;
        }
        FieldReadContext context{&engine.GetLog(), file, objectPath, "", content, &fixups};
        ReadFields(*component, *engine.Types().FindFor(*component), entry["fields"], context);
    }
}

Component* ObjectTreeReader::FindComponentOfType(const WorldObject& object, const std::string& typeName,
                                                 size_t index) const {
    size_t seen = 0;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        const TypeInfo* type = engine.Types().FindFor(*component);
        if (type == nullptr) {
            continue;
        }
        for (const TypeInfo* walk : engine.Types().Chain(*type)) {
            if (walk->name == typeName) {
                if (seen++ == index) {
                    return component;
                }
                break;
            }
        }
    }
    return nullptr;
}

void ObjectTreeReader::ReadObjectInto(WorldObject& target, const json& object, const std::string& path,
                                      int depth, ReferenceFixups& fixups) {
    FieldReadContext context{&engine.GetLog(), file, path, "", content, &fixups};
    for (const auto& [key, value] : object.items()) {
        context.field = key;
        if (!IsObjectKey(key)) {
            Error(path, "unknown key '" + key + "' ignored");
        } else if (key == "name") {
            std::string name;
            if (ReadValue(ValueIn{value}, name, context)) {
                target.SetName(name);
            }
        } else if (key == "tag") {
            std::string tag;
            if (ReadValue(ValueIn{value}, tag, context)) {
                target.SetTag(tag);
            }
        } else if (key == "layer") {
            int layer = 0;
            if (ReadValue(ValueIn{value}, layer, context)) {
                if (layer < 0 || layer >= WorldObject::LAYER_COUNT) {
                    context.Error("layer must be 0 to 31");
                } else {
                    target.SetLayer(layer);
                }
            }
        } else if (key == "active") {
            bool active = true;
            if (ReadValue(ValueIn{value}, active, context)) {
                target.SetActive(active);
            }
        } else if (key == "position") {
            Vec3 position;
            if (ReadValue(ValueIn{value}, position, context)) {
                target.GetTransform().SetLocalPosition(position);
            }
        } else if (key == "rotation") {
            Quat rotation;
            if (ReadValue(ValueIn{value}, rotation, context)) {
                target.GetTransform().SetLocalRotation(rotation);
            }
        } else if (key == "scale") {
            Vec3 scale;
            if (ReadValue(ValueIn{value}, scale, context)) {
                target.GetTransform().SetLocalScale(scale);
            }
        }
    }
    if (object.contains("components")) {
        const json& components = object["components"];
        if (!components.is_array()) {
            Error(path, "\"components\" must be a list");
        } else {
            for (const json& component : components) {
                ReadComponent(target, component, path, fixups);
            }
        }
    }
    if (object.contains("children")) {
        const json& children = object["children"];
        if (!children.is_array()) {
            Error(path, "\"children\" must be a list");
        } else {
            for (const json& child : children) {
                if (std::unique_ptr<WorldObject> read = ReadObject(child, path, depth + 1, fixups);
                    read != nullptr) {
                    target.AddDormantChild(std::move(read));
                }
            }
        }
    }
}

void ObjectTreeReader::ReadComponent(WorldObject& target, const json& component, const std::string& path,
                                     ReferenceFixups& fixups) {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) {
        Error(path, "a component needs a \"type\" name; left out");
        return;
    }
    std::string typeName = component["type"].get<std::string>();
    const TypeInfo* type = engine.Types().FindByName(typeName);
    if (type == nullptr) {
        Error(path, "unknown component type '" + typeName + "'; left out");
        return;
    }
    if (!type->create) {
        Error(path, "component type '" + typeName + "' is abstract; left out");
        return;
    }
    Component* created = target.AddComponent(type->create());
    FieldReadContext context{&engine.GetLog(), file, path, "", content, &fixups};
    ReadFields(*created, *type, component, context);
}

void ObjectTreeReader::ReadFields(Component& target, const TypeInfo& type, const json& fields,
                                  FieldReadContext& context) {
    for (const auto& [key, value] : fields.items()) {
        if (key == "type") {
            continue;
        }
        context.field = key;
        if (key == "enabled") {
            bool enabled = true;
            if (ReadValue(ValueIn{value}, enabled, context)) {
                target.SetEnabled(enabled);
            }
            continue;
        }
        const FieldInfo* field = engine.Types().FindField(type, key);
        if (field == nullptr) {
            context.Error("component type '" + type.name + "' has no such field; ignored");
            continue;
        }
        TypeRegistry::ReadField(*field, target, ValueIn{value}, context);
    }
}

} // namespace lantern
