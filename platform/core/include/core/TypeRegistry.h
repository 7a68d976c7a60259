#pragma once

#include "core/AssetSource.h"
#include "core/Component.h"
#include "core/LayerMask.h"
#include "core/Log.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "core/WorldObject.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lantern {

// Source entity -> its copy, while a tree is copied. Handles to entities outside the copied
// tree are not in the table and keep pointing where they pointed.
class RemapTable {
public:
    void Add(HandleId from, Entity* to) { pairs.push_back({from, to}); }
    Entity* Find(HandleId from) const {
        for (const auto& pair : pairs) {
            if (pair.first == from) {
                return pair.second;
            }
        }
        return nullptr;
    }
    template <class T> Ref<T> Map(const Ref<T>& ref) const {
        Entity* mapped = Find(ref.Id());
        return mapped != nullptr ? Ref<T>(static_cast<T*>(mapped)) : ref;
    }

private:
    std::vector<std::pair<HandleId, Entity*>> pairs;
};

// References read from content, set once every object of the file exists.
class ReferenceFixups {
public:
    using Setter = std::function<bool(WorldObject& target)>;

    void Add(std::string path, std::string where, Setter setter) {
        pending.push_back({std::move(path), std::move(where), std::move(setter)});
    }
    // Resolves "Root/Child/Grandchild" paths against the file's roots; reports each failure.
    void Resolve(const std::vector<WorldObject*>& roots, Log& log);

private:
    struct Pending {
        std::string path;
        std::string where;
        Setter setter;
    };
    std::vector<Pending> pending;
};

// Everything a field reader needs to set one value and to report a bad one.
struct FieldReadContext {
    Log& log;
    std::string file = {};
    std::string objectPath = {};
    std::string field = {};
    AssetSource* assets = nullptr;
    ReferenceFixups* fixups = nullptr;

    // Logs "<file>: object '<path>': field '<field>': <message>".
    void Error(std::string_view message) const;
    std::string Where() const;
};

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, FieldReadContext&)> read;
    std::function<void(const Component&, Component&, const RemapTable&)> copy;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct TypeInfo {
    std::string name;
    std::string baseName;
    std::type_index type = typeid(void);
    // Empty for abstract types: content cannot add those, only their subclasses.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
};

// --- Reading and copying field values, one overload per kind of value. ---

bool ReadValue(const nlohmann::json& json, bool& value, FieldReadContext& context);
bool ReadValue(const nlohmann::json& json, int& value, FieldReadContext& context);
bool ReadValue(const nlohmann::json& json, float& value, FieldReadContext& context);
bool ReadValue(const nlohmann::json& json, std::string& value, FieldReadContext& context);
bool ReadValue(const nlohmann::json& json, Vec2& value, FieldReadContext& context);
bool ReadValue(const nlohmann::json& json, Vec3& value, FieldReadContext& context);
// Read as Euler angles in degrees.
bool ReadValue(const nlohmann::json& json, Quat& value, FieldReadContext& context);
// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
bool ReadValue(const nlohmann::json& json, Color& value, FieldReadContext& context);
// A list of layer numbers, or the bits as one integer.
bool ReadValue(const nlohmann::json& json, LayerMask& value, FieldReadContext& context);
// The template's content path as text.
bool ReadValue(const nlohmann::json& json, TemplateRef& value, FieldReadContext& context);
// Its elements are not addressable one by one, so it has its own reader and copier.
bool ReadValue(const nlohmann::json& json, std::vector<bool>& value, FieldReadContext& context);
std::shared_ptr<void> ReadAssetPath(const nlohmann::json& json, std::type_index type,
                                    FieldReadContext& context, bool& ok);

// A reference inside the same file: {"ref": "Root/Child"}; null leaves it empty.
template <class T> bool ReadValue(const nlohmann::json& json, Ref<T>& value, FieldReadContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return true;
    }
    if (!json.is_object() || !json.contains("ref") || !json["ref"].is_string()) {
        context.Error("expected a reference like {\"ref\": \"Root/Child\"}");
        return false;
    }
    if (context.fixups == nullptr) {
        context.Error("references are not allowed here");
        return false;
    }
    Ref<T>* target = &value;
    context.fixups->Add(json["ref"].get<std::string>(), context.Where(), [target](WorldObject& object) {
        if constexpr (std::is_same_v<T, WorldObject>) {
            *target = &object;
            return true;
        } else {
            T* component = object.GetComponent<T>();
            *target = component;
            return component != nullptr;
        }
    });
    return true;
}

// An asset by content path, loaded through the asset source.
template <class T>
bool ReadValue(const nlohmann::json& json, std::shared_ptr<T>& value, FieldReadContext& context) {
    bool ok = false;
    value = std::static_pointer_cast<T>(ReadAssetPath(json, typeid(T), context, ok));
    return ok;
}

template <class T>
bool ReadValue(const nlohmann::json& json, std::vector<T>& value, FieldReadContext& context) {
    if (!json.is_array()) {
        context.Error("expected a list");
        return false;
    }
    value.clear();
    value.resize(json.size());
    bool allRead = true;
    for (size_t i = 0; i < json.size(); ++i) {
        allRead = ReadValue(json[i], value[i], context) && allRead;
    }
    return allRead;
}

template <class T> void CopyValue(const T& from, T& to, const RemapTable&) {
    to = from;
}
inline void CopyValue(const std::vector<bool>& from, std::vector<bool>& to, const RemapTable&) {
    to = from;
}
template <class T> void CopyValue(const Ref<T>& from, Ref<T>& to, const RemapTable& remap) {
    to = remap.Map(from);
}
template <class T> void CopyValue(const std::vector<T>& from, std::vector<T>& to, const RemapTable& remap) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
        CopyValue(from[i], to[i], remap);
    }
}

// Registers the fields and named operations of one component type.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info(info) {}

    template <class M> TypeBuilder& Field(std::string name, M T::*member) {
        info.fields.push_back(
            FieldInfo{std::move(name),
                      [member](Component& component, const nlohmann::json& json, FieldReadContext& context) {
                          return ReadValue(json, static_cast<T&>(component).*member, context);
                      },
                      [member](const Component& from, Component& to, const RemapTable& remap) {
                          CopyValue(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, remap);
                      }});
        return *this;
    }

    // An enumeration read by name, or by the number of one of the named values.
    template <class E>
    TypeBuilder& EnumField(std::string name, E T::*member, std::vector<std::pair<std::string, E>> names) {
        info.fields.push_back(FieldInfo{
            std::move(name),
            [member, names](Component& component, const nlohmann::json& json, FieldReadContext& context) {
                E& target = static_cast<T&>(component).*member;
                for (const auto& [text, enumValue] : names) {
                    bool sameNumber =
                        json.is_number_integer() && json.get<int64_t>() == static_cast<int64_t>(enumValue);
                    bool sameName = json.is_string() && json.get<std::string>() == text;
                    if (sameNumber || sameName) {
                        target = enumValue;
                        return true;
                    }
                }
                context.Error("expected one of the names of the enumeration");
                return false;
            },
            [member](const Component& from, Component& to, const RemapTable&) {
                static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
            }});
        return *this;
    }

    // An operation that Invoke can call by name; a virtual one reaches the most derived override.
    TypeBuilder& Method(std::string name, void (T::*method)()) {
        info.methods.push_back(MethodInfo{
            std::move(name), [method](Component& component) { (static_cast<T&>(component).*method)(); }});
        return *this;
    }

private:
    TypeInfo& info;
};

// Component types by name, with their fields, so content can create components and set
// their fields by name, and trees can be copied field by field.
class TypeRegistry {
public:
    // `baseName` names a registered base type whose fields and operations this type shares.
    template <class T> TypeBuilder<T> Add(std::string name, std::string baseName = "") {
        TypeInfo& info = Insert(std::move(name), std::move(baseName), typeid(T));
        if constexpr (!std::is_abstract_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        return TypeBuilder<T>(info);
    }

    const TypeInfo* FindByName(std::string_view name) const;
    const TypeInfo* FindByType(std::type_index type) const;
    const TypeInfo* FindFor(const Component& component) const { return FindByType(typeid(component)); }
    // Searches the type, then its bases.
    const FieldInfo* FindField(const TypeInfo& type, std::string_view field) const;
    const MethodInfo* FindMethod(const TypeInfo& type, std::string_view method) const;
    // Copies every registered field of the type and its bases.
    void CopyFields(const TypeInfo& type, const Component& from, Component& to,
                    const RemapTable& remap) const;
    bool IsRegistered(std::string_view name) const { return FindByName(name) != nullptr; }

private:
    TypeInfo& Insert(std::string name, std::string baseName, std::type_index type);
    const TypeInfo* Base(const TypeInfo& type) const;

    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

} // namespace lantern
