/*
 * Reads JSON values into typed fields and keeps type descriptions that can be found by name or by
 * C++ type. Each ReadValue overload checks the form of the JSON, and on a mismatch reports through
 * the context and returns false. References between objects wait in a pending list until Resolve
 * can search the finished roots. Field lookup, method lookup and field copying start at a type and
 * follow its base names upward.
 */
#include "core/TypeRegistry.h"

#include <cstdint>

namespace lantern {

using nlohmann::json;

void ReferenceFixups::Resolve(const std::vector<WorldObject*>& roots, Log& log) {
    for (Pending& item : pending) {
        std::string_view path = item.path;
        // The part before the first slash names a root and the rest goes to FindChild:
        // "Ship/Hull/Door" looks for "Hull/Door" under the root "Ship". Without a slash the root
        // itself is the target.
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        WorldObject* target = nullptr;
        for (WorldObject* root : roots) {
            if (root->Name() == rootName) {
                target = slash == std::string_view::npos ? root : root->FindChild(path.substr(slash + 1));
                // Roots may share a name, so the search goes on until one of them has the child.
                if (target != nullptr) {
                    break;
                }
            }
        }
        if (target == nullptr) {
            log.Error(item.where + ": reference '" + item.path +
                      "' does not resolve to an object of this file");
        } else if (!item.setter(*target)) {
            log.Error(item.where + ": object '" + item.path + "' has no component of the field's type");
        }
    }
    // Failed references are dropped too, so each is reported once and not tried again.
    pending.clear();
}

std::string FieldReadContext::Where() const {
    // Gives a prefix such as "level.json: object 'Ship/Hull': field 'mass'".
    return file + ": object '" + objectPath + "': field '" + field + "'";
}

void FieldReadContext::Error(std::string_view message) const {
    log.Error(Where() + ": " + std::string(message));
}

bool ReadValue(const json& value, bool& out, FieldReadContext& context) {
    // A wrong type leaves `out` untouched, so the field keeps the value it had.
    if (!value.is_boolean()) {
        context.Error("expected true or false");
        return false;
    }
    out = value.get<bool>();
    return true;
}

namespace {

// A whole number of JSON within [low, high]; JSON keeps large positive ones apart as unsigned.
bool IntegerInRange(const json& value, int64_t low, int64_t high, int64_t& out) {
    if (value.is_number_unsigned()) {
        uint64_t number = value.get<uint64_t>();
        // Compared as unsigned, because a number above the int64_t range would turn negative in a
        // cast. `low` needs no check in this branch, as the callers pass a negative one.
        if (number > static_cast<uint64_t>(high)) {
            return false;
        }
        out = static_cast<int64_t>(number);
        return true;
    }
    // A number written as 3.0 is held as floating point and is refused here.
    if (!value.is_number_integer()) {
        return false;
    }
    out = value.get<int64_t>();
    return out >= low && out <= high;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "#rrggbb" or "#rrggbbaa", every digit hexadecimal.
bool ParseHexColor(const std::string& text, Color& out) {
    // Only these two lengths leave whole pairs of digits after the '#', which keeps `text[i + 1]`
    // within the text below.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    // Alpha stays 1 when the text has only six digits.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1; i < text.size(); i += 2) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // Positions 1, 3, 5 and 7 map to channels 0 to 3. "ff" gives 15 * 16 + 15 = 255 and so
        // 1.0, and "80" gives 128 / 255, about 0.502.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace

bool ReadValue(const json& value, int& out, FieldReadContext& context) {
    int64_t number = 0;
    if (!IntegerInRange(value, INT32_MIN, INT32_MAX, number)) {
        context.Error("expected a whole number from -2147483648 to 2147483647");
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool ReadValue(const json& value, float& out, FieldReadContext& context) {
    // Whole numbers pass as well, so both 2 and 2.5 are accepted.
    if (!value.is_number()) {
        context.Error("expected a number");
        return false;
    }
    out = value.get<float>();
    return true;
}

bool ReadValue(const json& value, std::string& out, FieldReadContext& context) {
    if (!value.is_string()) {
        context.Error("expected text");
        return false;
    }
    out = value.get<std::string>();
    return true;
}

namespace {

// Reads an array of `count` numbers (or at least `minimum` of them) into `out`.
bool ReadNumbers(const json& value, float* out, size_t minimum, size_t count, FieldReadContext& context) {
    // Equal `minimum` and `count` demand an exact length; colours pass 3 and 4, and the message
    // then says "3 or 4 numbers".
    if (!value.is_array() || value.size() < minimum || value.size() > count) {
        context.Error("expected a list of " + std::to_string(minimum == count ? count : minimum) +
                      (minimum == count ? "" : " or " + std::to_string(count)) + " numbers");
        return false;
    }
    // A bad element stops the loop after earlier ones are already written, so callers pass a local
    // buffer and copy it only on success.
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            context.Error("expected a list of numbers");
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

} // namespace

bool ReadValue(const json& value, Vec2& out, FieldReadContext& context) {
    float numbers[2];
    if (!ReadNumbers(value, numbers, 2, 2, context)) {
        return false;
    }
    out = {numbers[0], numbers[1]};
    return true;
}

bool ReadValue(const json& value, Vec3& out, FieldReadContext& context) {
    float numbers[3];
    if (!ReadNumbers(value, numbers, 3, 3, context)) {
        return false;
    }
    out = {numbers[0], numbers[1], numbers[2]};
    return true;
}

bool ReadValue(const json& value, Quat& out, FieldReadContext& context) {
    // Rotations are written as three Euler angles in degrees, in the order x, y, z.
    Vec3 euler;
    if (!ReadValue(value, euler, context)) {
        return false;
    }
    out = Quat::Euler(euler);
    return true;
}

bool ReadValue(const json& value, Color& out, FieldReadContext& context) {
    if (value.is_string()) {
        if (ParseHexColor(value.get<std::string>(), out)) {
            return true;
        }
        context.Error("expected a colour like \"#rrggbb\" or \"#rrggbbaa\"");
        return false;
    }
    // A list of three numbers leaves alpha at 1. Values are taken as they are, without clamping to
    // 0 to 1.
    float numbers[4] = {1, 1, 1, 1};
    if (!ReadNumbers(value, numbers, 3, 4, context)) {
        return false;
    }
    out = {numbers[0], numbers[1], numbers[2], numbers[3]};
    return true;
}

bool ReadValue(const json& value, LayerMask& out, FieldReadContext& context) {
    if (value.is_number_integer()) {
        // Negative numbers are the bits read as a signed 32-bit number: -1 is every layer.
        int64_t bits = 0;
        // The range spans signed and unsigned 32-bit forms, so -1 and 4294967295 both give a mask
        // with all 32 bits set.
        if (!IntegerInRange(value, INT32_MIN, UINT32_MAX, bits)) {
            context.Error("expected the layer bits as a 32-bit number");
            return false;
        }
        out.bits = static_cast<uint32_t>(bits);
        return true;
    }
    if (value.is_array()) {
        // Built apart from `out`, so a bad element leaves the field unchanged. The list [0, 3]
        // sets the bits worth 1 and 8.
        LayerMask mask;
        for (const json& layer : value) {
            // The type check has to come first, since `get` throws on a value that is not a
            // number.
            if (!layer.is_number_integer() || layer.get<int64_t>() < 0 || layer.get<int64_t>() > 31) {
                context.Error("expected layer numbers from 0 to 31");
                return false;
            }
            mask.bits |= 1u << layer.get<int>();
        }
        out = mask;
        return true;
    }
    context.Error("expected a list of layer numbers");
    return false;
}

bool ReadValue(const json& value, TemplateRef& out, FieldReadContext& context) {
    // Null is a valid value that clears the reference, and it works even without an asset source.
    if (value.is_null()) {
        out = {};
        return true;
    }
    if (!value.is_string()) {
        context.Error("expected the content path of a template");
        return false;
    }
    if (context.assets == nullptr) {
        context.Error("templates cannot be loaded here");
        return false;
    }
    std::string error;
    WorldObject* root = context.assets->LoadTemplate(value.get<std::string>(), error);
    if (root == nullptr) {
        context.Error(error);
        return false;
    }
    out = {value.get<std::string>(), root};
    return true;
}

bool ReadValue(const json& value, std::vector<bool>& out, FieldReadContext& context) {
    if (!value.is_array()) {
        context.Error("expected a list");
        return false;
    }
    // The elements of a vector<bool> are packed bits that cannot bind to `bool&`, so each value
    // goes through a local variable.
    std::vector<bool> read(value.size());
    bool allRead = true;
    for (size_t i = 0; i < value.size(); ++i) {
        bool element = false;
        // ReadValue stands on the left of `&&` so that it still runs after a failure and every bad
        // element is reported.
        allRead = ReadValue(value[i], element, context) && allRead;
        read[i] = element;
    }
    // The list is replaced even when an element failed: [true, 3, true] stores true, false, true
    // and returns false.
    out = std::move(read);
    return allRead;
}

std::shared_ptr<void> ReadAssetPath(const json& value, std::type_index type, FieldReadContext& context,
                                    bool& ok) {
    // A null result can mean either an intended empty reference or a failure, and `ok` tells them
    // apart.
    ok = false;
    if (value.is_null()) {
        ok = true;
        return nullptr;
    }
    if (!value.is_string()) {
        context.Error("expected the content path of an asset");
        return nullptr;
    }
    if (context.assets == nullptr) {
        context.Error("assets cannot be loaded here");
        return nullptr;
    }
    std::string error;
    // The returned pointer has lost its type, so the caller must cast it back to the one named by
    // `type`.
    std::shared_ptr<void> asset = context.assets->LoadAsset(type, value.get<std::string>(), error);
    if (asset == nullptr) {
        context.Error(error);
        return nullptr;
    }
    ok = true;
    return asset;
}

TypeInfo& TypeRegistry::Insert(std::string name, std::string baseName, std::type_index type) {
    if (auto found = byType.find(type); found != byType.end()) {
        // Registering twice replaces the earlier description.
        TypeInfo& info = *found->second;
        // The new name may differ, so the old one is removed first; otherwise it would still lead
        // here.
        byName.erase(info.name);
        info = TypeInfo{};
        info.name = name;
        info.baseName = std::move(baseName);
        info.type = type;
        byName[name] = &info;
        return info;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->baseName = std::move(baseName);
    info->type = type;
    // Both maps point at the heap object, whose address does not change when `types` grows.
    TypeInfo* raw = info.get();
    types.push_back(std::move(info));
    // If another type already has this name, lookup by name now finds the newer one, while lookup
    // by type still finds both.
    byName[name] = raw;
    byType[type] = raw;
    return *raw;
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
    // The base is looked up by name at each call, so it may be registered after the derived type.
    // An unregistered base gives null and ends the walk.
    return type.baseName.empty() ? nullptr : FindByName(type.baseName);
}

const FieldInfo* TypeRegistry::FindField(const TypeInfo& type, std::string_view field) const {
    // The walk goes from derived to base, so a derived field hides a base field of the same name.
    for (const TypeInfo* walk = &type; walk != nullptr; walk = Base(*walk)) {
        for (const FieldInfo& info : walk->fields) {
            if (info.name == field) {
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

void TypeRegistry::CopyFields(const TypeInfo& type, const Component& from, Component& to,
                              const RemapTable& remap) const {
    // Unlike the lookups, this visits each field of the whole chain, including a base field whose
    // name a derived type repeats.
    for (const TypeInfo* walk = &type; walk != nullptr; walk = Base(*walk)) {
        for (const FieldInfo& info : walk->fields) {
            info.copy(from, to, remap);
        }
    }
}

} // namespace lantern
