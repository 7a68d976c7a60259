#include "core/TypeRegistry.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace lantern {

void ReferenceFixups::Resolve(const std::vector<WorldObject*>& roots, Log& log) {
    for (Pending& item : pending) {
        std::string_view path = item.path;
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        WorldObject* target = nullptr;
        for (WorldObject* root : roots) {
            if (root->Name() == rootName) {
                target = slash == std::string_view::npos ? root : root->FindChild(path.substr(slash + 1));
                if (target != nullptr) {
                    break;
                }
            }
        }
        if (target == nullptr) {
            log.Error(item.where + ": reference '" + item.path +
                      "' does not resolve to an object of this file");
        } else if (!item.setter(*target, item.index)) {
            std::string which = item.index == 0 ? "" : " at index " + std::to_string(item.index);
            log.Error(item.where + ": object '" + item.path + "' has no component of the field's type" +
                      which);
        }
    }
    pending.clear();
}

const TypeInfo* TypeRegistry::Insert(std::unique_ptr<TypeInfo> info, const LayoutProbe& layout) {
    std::string problem;
    const TypeInfo* base = info->baseType == typeid(Component) ? nullptr : FindByType(info->baseType);
    if (info->name.empty()) {
        problem = std::string("a component type described without a name (") + info->type.name() + ")";
    } else if (byType.count(info->type) != 0 || byName.count(info->name) != 0) {
        problem = "component type '" + info->name + "' is registered twice";
    } else if (info->baseType != typeid(Component) && base == nullptr) {
        problem = "component type '" + info->name + "': its base is not registered";
    }
    if (problem.empty()) {
        info->baseName = base != nullptr ? base->name : "";
        info->base = base;
        for (FieldInfo& field : info->fields) {
            field.ownerOf = info->ownerOf;
            if (!field.IsState()) {
                info->copied.push_back(&field);
            }
        }
        if (base != nullptr) {
            info->copied.insert(info->copied.end(), base->copied.begin(), base->copied.end());
        }
        if (layout.object != nullptr) {
            problem = CheckCoverage(*info, layout);
        }
    }
    if (!problem.empty()) {
        log.Error("Type registry: " + problem);
        problems.push_back(std::move(problem));
        return nullptr;
    }
    TypeInfo* raw = info.get();
    types.push_back(std::move(info));
    byName[raw->name] = raw;
    byType[raw->type] = raw;
    return raw;
}

namespace {

// A component type whose first member goes where any component type's first member may go: at
// the end of Component's own data, which can be inside the padding at Component's end.
struct ComponentDataEnd final : Component {
    char first = 0;
};

size_t ComponentDataSize() {
    ComponentDataEnd probe;
    return static_cast<size_t>(reinterpret_cast<const char*>(&probe.first) -
                               reinterpret_cast<const char*>(static_cast<Component*>(&probe)));
}

// Memory for one object, filled with `fill` before the object is made in it.
class ProbeMemory {
public:
    ProbeMemory(size_t size, size_t align, unsigned char fill)
        : align(align), bytes(static_cast<unsigned char*>(::operator new(size, std::align_val_t(align)))) {
        std::memset(bytes, fill, size);
    }
    ~ProbeMemory() { ::operator delete(bytes, std::align_val_t(align)); }
    ProbeMemory(const ProbeMemory&) = delete;
    ProbeMemory& operator=(const ProbeMemory&) = delete;

    unsigned char* Bytes() const { return bytes; }

private:
    size_t align;
    unsigned char* bytes;
};

} // namespace

// The object is made through functions of the type's own, so nothing here sees into its
// constructor and the filled memory is what it starts from.
std::vector<bool> TypeRegistry::BytesSetWhenMade(size_t size, size_t align, void (*make)(void* at),
                                                 void (*unmake)(void* at)) {
    ProbeMemory zeros(size, align, 0x00);
    ProbeMemory ones(size, align, 0xFF);
    make(zeros.Bytes());
    make(ones.Bytes());
    std::vector<bool> written(size);
    for (size_t i = 0; i < size; ++i) {
        written[i] = zeros.Bytes()[i] == ones.Bytes()[i];
    }
    unmake(zeros.Bytes());
    unmake(ones.Bytes());
    return written;
}

// Every byte of the object is the engine's own component data, a described member of the type
// or one of its bases, or padding. Anything else is a member nobody described, which template
// copies would silently drop. Padding is told from such a member in two ways: it is never set
// when the object is made, and it is always shorter than the alignment of what follows it.
std::string TypeRegistry::CheckCoverage(const TypeInfo& info, const LayoutProbe& layout) const {
    Component& probe = *layout.object;
    const char* start = reinterpret_cast<const char*>(info.ownerOf(probe));
    std::vector<MemberSpan> spans;
    const char* componentStart = reinterpret_cast<const char*>(static_cast<Component*>(&probe));
    static const size_t COMPONENT_DATA = ComponentDataSize();
    spans.push_back({componentStart, COMPONENT_DATA, alignof(Component)});
    auto addSpans = [&](const TypeInfo& type) {
        const void* owner = type.ownerOf(probe);
        for (const FieldInfo& field : type.fields) {
            spans.push_back(field.span(owner));
        }
    };
    addSpans(info);
    for (const TypeInfo* walk = Base(info); walk != nullptr; walk = Base(*walk)) {
        addSpans(*walk);
    }
    // The end stands for what follows the last member: the next object of an array.
    spans.push_back({start + layout.size, 0, layout.align});
    std::sort(spans.begin(), spans.end(),
              [](const MemberSpan& a, const MemberSpan& b) { return a.start < b.start; });
    auto refuse = [&](size_t from, size_t to) {
        const std::string bytes = to == layout.size
                                      ? "its last " + std::to_string(to - from) + " bytes"
                                      : "bytes " + std::to_string(from) + " to " + std::to_string(to);
        return "component type '" + info.name + "': " + bytes +
               " belong to no described member; describe each member as a field or as state";
    };
    size_t covered = 0;
    for (const MemberSpan& span : spans) {
        const size_t offset = static_cast<size_t>(span.start - start);
        if (offset > covered) {
            const bool set = !layout.written.empty() &&
                             std::any_of(layout.written.begin() + static_cast<std::ptrdiff_t>(covered),
                                         layout.written.begin() + static_cast<std::ptrdiff_t>(offset),
                                         [](bool written) { return written; });
            if (set || offset - covered >= span.align) {
                return refuse(covered, offset);
            }
        }
        covered = std::max(covered, offset + span.size);
    }
    return "";
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) const {
    auto found = byName.find(std::string(name));
    return found != byName.end() ? found->second : nullptr;
}

const TypeInfo* TypeRegistry::FindByType(std::type_index type) const {
    auto found = byType.find(type);
    return found != byType.end() ? found->second : nullptr;
}

const TypeInfo* TypeRegistry::Base(const TypeInfo& type) const {
    return type.base;
}

std::vector<const TypeInfo*> TypeRegistry::Chain(const TypeInfo& type) const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* walk = &type; walk != nullptr; walk = Base(*walk)) {
        chain.push_back(walk);
    }
    return chain;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& type : types) {
        all.push_back(type.get());
    }
    return all;
}

const FieldInfo* TypeRegistry::FindField(const TypeInfo& type, std::string_view field) const {
    for (const TypeInfo* walk = &type; walk != nullptr; walk = Base(*walk)) {
        for (const FieldInfo& info : walk->fields) {
            if (!info.IsState() && info.name == field) {
                return &info;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeRegistry::FindMethod(const TypeInfo& type, std::string_view method) const {
    for (const TypeInfo* walk = &type; walk != nullptr; walk = Base(*walk)) {
        for (const MethodInfo& info : walk->methods) {
            if (info.name == method) {
                return &info;
            }
        }
    }
    return nullptr;
}

bool TypeRegistry::ReadField(const FieldInfo& field, Component& component, const ValueIn& in,
                             FieldReadContext& context) {
    return field.read(field.ownerOf(component), in, context);
}

void TypeRegistry::CopyFields(const TypeInfo& type, const Component& from, Component& to,
                              const RemapTable& remap) const {
    for (const FieldInfo* field : type.copied) {
        field->copyComponent(from, to, remap);
    }
}

} // namespace lantern
