#pragma once

#include "core/AssetSource.h"
#include "core/Component.h"
#include "core/EnumNames.h"
#include "core/LayerMask.h"
#include "core/Log.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "core/WorldObject.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lantern {

// One value of content or of a saved record, in its text form. Only the readers and writers
// of that form (core/JsonValue.h) see inside; a component's description never does.
struct ValueIn;
struct ValueOut;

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
    // Sets the reference to the object, or to the `index`th component of the field's type on
    // it; false when there is no such component.
    using Setter = std::function<bool(WorldObject& target, int index)>;

    void Add(std::string path, int index, std::string where, Setter setter) {
        pending.push_back({std::move(path), index, std::move(where), std::move(setter)});
    }
    // Resolves "Root/Child/Grandchild" paths against the file's roots; reports each failure.
    void Resolve(const std::vector<WorldObject*>& roots, Log& log);

private:
    struct Pending {
        std::string path;
        int index = 0;
        std::string where;
        Setter setter;
    };
    std::vector<Pending> pending;
};

// Everything a field reader needs to set one value and to report a bad one. Errors go to
// `errors` when it is set, otherwise to `log`.
struct FieldReadContext {
    Log* log = nullptr;
    std::string file = {};
    std::string objectPath = {};
    // The field being read; a list element or record member reads as "skins[2].price".
    std::string field = {};
    AssetSource* assets = nullptr;
    ReferenceFixups* fixups = nullptr;
    std::vector<std::string>* errors = nullptr;
    // Members a record does not describe are passed over instead of reported: saved text that
    // another version of the game wrote may carry some, and the rest of it is still good.
    bool skipUnknownMembers = false;

    // Reports "<file>: object '<path>': field '<field>': <message>".
    void Error(std::string_view message) const;
    std::string Where() const;
};

// Where a member lies in its owner, for the check that every member is described.
struct MemberSpan {
    const char* start = nullptr;
    size_t size = 0;
    size_t align = 1;
};

// One described member of a component or record. A field is read from content, written to
// text and copied with templates; a state member (no name) is run-time state that none of
// those touch. `owner` points at the type that described the member.
struct FieldInfo {
    std::string name;
    std::function<MemberSpan(const void* owner)> span;
    std::function<bool(void* owner, const ValueIn& value, FieldReadContext& context)> read;
    std::function<void(const void* owner, ValueOut& value)> write;
    std::function<void(const void* from, void* to, const RemapTable& remap)> copy;
    // For a component's member: the component as the type that described it.
    void* (*ownerOf)(Component&) = nullptr;
    // For a component's member: `copy` without the detour through `ownerOf`, as template
    // copies run it for every field of every component.
    std::function<void(const Component& from, Component& to, const RemapTable& remap)> copyComponent = {};

    bool IsState() const { return name.empty(); }
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

// The described members of a plain record, in declaration order.
struct RecordInfo {
    std::vector<FieldInfo> fields;
};

template <class T> class FieldList;
template <class T> class TypeBuilder;

// A plain record: a struct with `static void Describe(FieldList<R>& record)`.
template <class R>
concept Record = std::is_default_constructible_v<R> && requires(FieldList<R>& list) {
    R::Describe(list);
};

template <Record R> const RecordInfo& RecordInfoOf();

// --- Reading, writing and copying field values, one overload per kind of value. ---

bool ReadValue(const ValueIn& in, bool& value, FieldReadContext& context);
bool ReadValue(const ValueIn& in, int& value, FieldReadContext& context);
bool ReadValue(const ValueIn& in, float& value, FieldReadContext& context);
bool ReadValue(const ValueIn& in, std::string& value, FieldReadContext& context);
bool ReadValue(const ValueIn& in, Vec2& value, FieldReadContext& context);
bool ReadValue(const ValueIn& in, Vec3& value, FieldReadContext& context);
// Read as Euler angles in degrees.
bool ReadValue(const ValueIn& in, Quat& value, FieldReadContext& context);
// [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
bool ReadValue(const ValueIn& in, Color& value, FieldReadContext& context);
// A list of layer numbers, or the bits as one integer.
bool ReadValue(const ValueIn& in, LayerMask& value, FieldReadContext& context);
// The template's content path as text.
bool ReadValue(const ValueIn& in, TemplateRef& value, FieldReadContext& context);
// Its elements are not addressable one by one, so it has its own reader and copier.
bool ReadValue(const ValueIn& in, std::vector<bool>& value, FieldReadContext& context);

void WriteValue(const bool& value, ValueOut& out);
void WriteValue(const int& value, ValueOut& out);
void WriteValue(const float& value, ValueOut& out);
void WriteValue(const std::string& value, ValueOut& out);
void WriteValue(const Vec2& value, ValueOut& out);
void WriteValue(const Vec3& value, ValueOut& out);
void WriteValue(const Quat& value, ValueOut& out);
void WriteValue(const Color& value, ValueOut& out);
void WriteValue(const LayerMask& value, ValueOut& out);
void WriteValue(const TemplateRef& value, ValueOut& out);
void WriteValue(const std::vector<bool>& value, ValueOut& out);

// The kind-independent parts of the readers below, kept out of line.
bool IsNull(const ValueIn& in);
void WriteNull(ValueOut& out);
// Calls `resize` with the element count, then `element` for each element (with the context's
// field naming the element); false after an error when the value is no list.
bool ReadList(
    const ValueIn& in, FieldReadContext& context, const std::function<void(size_t count)>& resize,
    const std::function<bool(size_t index, const ValueIn& element, FieldReadContext& context)>& element);
void WriteList(ValueOut& out, size_t count,
               const std::function<void(size_t index, ValueOut& element)>& element);
// The value as text or as the number of a named value; false after an error otherwise.
bool ReadEnumName(const ValueIn& in, FieldReadContext& context, std::string& name, bool& isNumber,
                  int64_t& number);
void WriteEnumName(std::string_view name, int64_t number, ValueOut& out);
// {"ref": "Root/Child"} or {"ref": "Root/Child", "index": 1}; queues `setter` with the fixups.
bool ReadReference(const ValueIn& in, FieldReadContext& context, ReferenceFixups::Setter setter);
std::shared_ptr<void> ReadAssetPath(const ValueIn& in, std::type_index type, FieldReadContext& context,
                                    bool& ok);
// Every member present, known and of its kind; each fault is reported naming the member.
bool ReadRecord(const ValueIn& in, const RecordInfo& info, void* record, FieldReadContext& context);
// Members named after the fields, in declaration order.
void WriteRecord(const RecordInfo& info, const void* record, ValueOut& out);

// A reference inside the same file. With "index", the reference picks among several
// components of its type on one object, counted from 0 in the object's component order.
template <class T> bool ReadValue(const ValueIn& in, Ref<T>& value, FieldReadContext& context) {
    if (IsNull(in)) {
        value = nullptr;
        return true;
    }
    Ref<T>* target = &value;
    return ReadReference(in, context, [target](WorldObject& object, int index) {
        if constexpr (std::is_same_v<T, WorldObject>) {
            if (index != 0) {
                return false;
            }
            *target = &object;
            return true;
        } else {
            int seen = 0;
            for (int i = 0; i < object.ComponentCount(); ++i) {
                if (auto* typed = dynamic_cast<T*>(object.ComponentAt(i));
                    typed != nullptr && seen++ == index) {
                    *target = typed;
                    return true;
                }
            }
            return false;
        }
    });
}

// An asset by content path, loaded through the asset source.
template <class T> bool ReadValue(const ValueIn& in, std::shared_ptr<T>& value, FieldReadContext& context) {
    bool ok = false;
    std::shared_ptr<void> asset = ReadAssetPath(in, typeid(T), context, ok);
    if (ok) {
        value = std::static_pointer_cast<T>(asset);
    }
    return ok;
}

template <class T> bool ReadValue(const ValueIn& in, std::vector<T>& value, FieldReadContext& context) {
    return ReadList(
        in, context, [&value](size_t count) { value.assign(count, T{}); },
        [&value](size_t index, const ValueIn& element, FieldReadContext& elementContext) {
            return ReadValue(element, value[index], elementContext);
        });
}

// An enumeration read by name, or by the number of one of the named values.
template <NamedEnum E> bool ReadValue(const ValueIn& in, E& value, FieldReadContext& context) {
    std::string name;
    bool isNumber = false;
    int64_t number = 0;
    if (!ReadEnumName(in, context, name, isNumber, number)) {
        return false;
    }
    for (const auto& entry : EnumNames(E{})) {
        if (isNumber ? number == static_cast<int64_t>(entry.value) : name == entry.name) {
            value = entry.value;
            return true;
        }
    }
    context.Error("expected one of " + EnumNameList<E>());
    return false;
}

template <Record R> bool ReadValue(const ValueIn& in, R& value, FieldReadContext& context) {
    return ReadRecord(in, RecordInfoOf<R>(), &value, context);
}

// References and assets have no text form of their own outside a content file.
template <class T> void WriteValue(const Ref<T>&, ValueOut& out) {
    WriteNull(out);
}
template <class T> void WriteValue(const std::shared_ptr<T>&, ValueOut& out) {
    WriteNull(out);
}
template <class T> void WriteValue(const std::vector<T>& value, ValueOut& out) {
    WriteList(out, value.size(),
              [&value](size_t index, ValueOut& element) { WriteValue(value[index], element); });
}
template <NamedEnum E> void WriteValue(const E& value, ValueOut& out) {
    WriteEnumName(NameOf(value), static_cast<int64_t>(value), out);
}
template <Record R> void WriteValue(const R& value, ValueOut& out) {
    WriteRecord(RecordInfoOf<R>(), &value, out);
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
// Field by field after the plain copy, so that references inside the record follow the copy.
template <Record R> void CopyValue(const R& from, R& to, const RemapTable& remap) {
    to = from;
    for (const FieldInfo& field : RecordInfoOf<R>().fields) {
        if (!field.IsState()) {
            field.copy(&from, &to, remap);
        }
    }
}
template <class T> void CopyValue(const std::vector<T>& from, std::vector<T>& to, const RemapTable& remap) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
        CopyValue(from[i], to[i], remap);
    }
}

// The members of one record or component type, described beside the class.
template <class T> class FieldList {
public:
    explicit FieldList(std::vector<FieldInfo>& fields) : fields(fields) {}

    // A value that content sets by name, text writes and template copies carry over.
    template <class M> FieldList& Field(std::string name, M T::*member) {
        fields.push_back(FieldInfo{std::move(name), SpanOf(member),
                                   [member](void* owner, const ValueIn& in, FieldReadContext& context) {
                                       return ReadValue(in, static_cast<T*>(owner)->*member, context);
                                   },
                                   [member](const void* owner, ValueOut& out) {
                                       WriteValue(static_cast<const T*>(owner)->*member, out);
                                   },
                                   [member](const void* from, void* to, const RemapTable& remap) {
                                       CopyValue(static_cast<const T*>(from)->*member,
                                                 static_cast<T*>(to)->*member, remap);
                                   },
                                   nullptr});
        if constexpr (std::is_base_of_v<Component, T>) {
            fields.back().copyComponent = [member](const Component& from, Component& to,
                                                   const RemapTable& remap) {
                CopyValue(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, remap);
            };
        }
        return *this;
    }

    // Run-time state: not content, not copied. Naming it here says that leaving it out of
    // copies is meant; a member described neither way is reported at registration.
    template <class M> FieldList& State(M T::*member) {
        fields.push_back(FieldInfo{{}, SpanOf(member), {}, {}, {}, nullptr});
        return *this;
    }

    // A second base that is an interface of callbacks (a pointer handler, say): it holds no
    // settings, so it is neither read nor copied. Holding nothing but its table of callbacks, it
    // has no spare bytes at its end where a member of the type could sit unseen.
    template <class I> FieldList& Interface() {
        static_assert(std::is_base_of_v<I, T>, "an interface must be a base class of the type");
        static_assert(std::is_polymorphic_v<I> && sizeof(I) == sizeof(void*),
                      "an interface holds callbacks only, no members");
        fields.push_back(
            FieldInfo{{},
                      [](const void* owner) {
                          const I* part = static_cast<const T*>(owner);
                          return MemberSpan{reinterpret_cast<const char*>(part), sizeof(I), alignof(I)};
                      },
                      {},
                      {},
                      {},
                      nullptr});
        return *this;
    }

private:
    template <class M> static std::function<MemberSpan(const void*)> SpanOf(M T::*member) {
        return [member](const void* owner) {
            const M& value = static_cast<const T*>(owner)->*member;
            return MemberSpan{reinterpret_cast<const char*>(&value), sizeof(M), alignof(M)};
        };
    }

    std::vector<FieldInfo>& fields;
};

struct TypeInfo {
    std::string name;
    std::string baseName;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(Component);
    // Empty for abstract types: content cannot add those, only their subclasses.
    std::function<std::unique_ptr<Component>()> create;
    // The component as the type that described the fields, for their `owner` pointer.
    void* (*ownerOf)(Component&) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // The registered base, and every field of the type and its bases that a copy carries.
    const TypeInfo* base = nullptr;
    std::vector<const FieldInfo*> copied;
};

// What a component class's `static void Describe(TypeBuilder<T>& type)` fills in: its
// name, its registered base (Component when left out), its members and named operations.
template <class T> class TypeBuilder : public FieldList<T> {
public:
    explicit TypeBuilder(TypeInfo& info) : FieldList<T>(info.fields), info(info) {}

    TypeBuilder& Name(std::string name) {
        info.name = std::move(name);
        return *this;
    }
    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>,
                      "a base must be a base class of the type");
        static_assert(std::is_base_of_v<Component, B>, "a base must be a component type");
        info.baseType = typeid(B);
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

// A component class that describes itself.
template <class T>
concept DescribedComponent = std::is_base_of_v<Component, T> && requires(TypeBuilder<T>& builder) {
    T::Describe(builder);
};

// Component types by name, with their fields, so content can create components and set
// their fields by name, and trees can be copied field by field.
class TypeRegistry {
public:
    explicit TypeRegistry(Log& log) : log(log) {}

    // Registers a class from its own description; its base must be registered first. A bad
    // description (no name, a name or type taken, an unregistered base, a member described
    // neither as a field nor as state) is an error line and a problem, and the type is left out.
    template <DescribedComponent T> const TypeInfo* Register() {
        auto info = std::make_unique<TypeInfo>();
        info->type = typeid(T);
        info->ownerOf = [](Component& component) { return static_cast<void*>(static_cast<T*>(&component)); };
        TypeBuilder<T> builder(*info);
        T::Describe(builder);
        if constexpr (!std::is_abstract_v<T>) {
            info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        std::unique_ptr<Component> probe = info->create ? info->create() : nullptr;
        LayoutProbe layout{.object = probe.get(), .size = sizeof(T), .align = alignof(T)};
        if constexpr (!std::is_abstract_v<T>) {
            layout.written = BytesSetWhenMade(
                sizeof(T), alignof(T), [](void* at) { new (at) T; },
                [](void* at) { static_cast<T*>(at)->~T(); });
        }
        return Insert(std::move(info), layout);
    }

    const TypeInfo* FindByName(std::string_view name) const;
    const TypeInfo* FindByType(std::type_index type) const;
    const TypeInfo* FindFor(const Component& component) const { return FindByType(typeid(component)); }
    // Searches the type, then its bases. State members are not found.
    const FieldInfo* FindField(const TypeInfo& type, std::string_view field) const;
    const MethodInfo* FindMethod(const TypeInfo& type, std::string_view method) const;
    // The type and its bases, most derived first.
    std::vector<const TypeInfo*> Chain(const TypeInfo& type) const;
    // Reads one field of the type or its bases into `component`; false after an error.
    static bool ReadField(const FieldInfo& field, Component& component, const ValueIn& in,
                          FieldReadContext& context);
    // Copies every registered field of the type and its bases.
    void CopyFields(const TypeInfo& type, const Component& from, Component& to,
                    const RemapTable& remap) const;
    bool IsRegistered(std::string_view name) const { return FindByName(name) != nullptr; }
    // Every registered type, in registration order.
    std::vector<const TypeInfo*> All() const;
    // The registrations refused so far, one line each.
    const std::vector<std::string>& Problems() const { return problems; }

private:
    // One made object of a type (none for an abstract type), for the check that every member is
    // described: where the described members lie in it, and which of its bytes making it sets.
    struct LayoutProbe {
        Component* object = nullptr;
        size_t size = 0;
        size_t align = 1;
        std::vector<bool> written = {};
    };

    // For each byte of an object of `size` bytes, whether its constructor sets it: the object is
    // made twice, in memory filled with zeros and in memory filled with ones, and a byte that
    // reads the same in both was set by a member's initializer. Padding never is, so this finds
    // a member that hides where padding could be. A member left without an initializer is not
    // set, and is found only when it is too large to pass for padding.
    static std::vector<bool> BytesSetWhenMade(size_t size, size_t align, void (*make)(void* at),
                                              void (*unmake)(void* at));
    const TypeInfo* Insert(std::unique_ptr<TypeInfo> info, const LayoutProbe& layout);
    std::string CheckCoverage(const TypeInfo& info, const LayoutProbe& layout) const;
    const TypeInfo* Base(const TypeInfo& type) const;

    Log& log;
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::vector<std::string> problems;
};

template <Record R> const RecordInfo& RecordInfoOf() {
    static const RecordInfo info = [] {
        RecordInfo built;
        FieldList<R> list(built.fields);
        R::Describe(list);
        return built;
    }();
    return info;
}

} // namespace lantern
