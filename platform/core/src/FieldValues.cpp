#include "core/JsonValue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace lantern {

using nlohmann::json;
using nlohmann::ordered_json;

std::string FieldReadContext::Where() const {
    std::string where = file;
    if (!objectPath.empty()) {
        where += ": object '" + objectPath + "'";
    }
    return field.empty() ? where : where + ": field '" + field + "'";
}

void FieldReadContext::Error(std::string_view message) const {
    std::string line = Where() + ": " + std::string(message);
    if (errors != nullptr) {
        errors->push_back(std::move(line));
    } else if (log != nullptr) {
        log->Error(line);
    }
}

bool ReadValue(const ValueIn& in, bool& out, FieldReadContext& context) {
    const json& value = in.json;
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
        if (number > static_cast<uint64_t>(high)) {
            return false;
        }
        out = static_cast<int64_t>(number);
        return true;
    }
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
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1; i < text.size(); i += 2) {
        int high = HexDigit(text[i]);
        int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace

bool ReadValue(const ValueIn& in, int& out, FieldReadContext& context) {
    const json& value = in.json;
    int64_t number = 0;
    if (!IntegerInRange(value, INT32_MIN, INT32_MAX, number)) {
        context.Error("expected a whole number from -2147483648 to 2147483647");
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

namespace {

// JSON numbers are read as doubles; one beyond the range of a float would become an infinity
// (strictly, converting it is undefined), so it is refused as no float at all.
bool FitsAFloat(const json& value) {
    return std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
}

constexpr const char* BEYOND_FLOAT = "expected a number from -3.4e38 to 3.4e38";

} // namespace

bool ReadValue(const ValueIn& in, float& out, FieldReadContext& context) {
    const json& value = in.json;
    if (!value.is_number()) {
        context.Error("expected a number");
        return false;
    }
    if (!FitsAFloat(value)) {
        context.Error(BEYOND_FLOAT);
        return false;
    }
    out = value.get<float>();
    return true;
}

bool ReadValue(const ValueIn& in, std::string& out, FieldReadContext& context) {
    const json& value = in.json;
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
    if (!value.is_array() || value.size() < minimum || value.size() > count) {
        context.Error("expected a list of " + std::to_string(minimum == count ? count : minimum) +
                      (minimum == count ? "" : " or " + std::to_string(count)) + " numbers");
        return false;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            context.Error("expected a list of numbers");
            return false;
        }
        if (!FitsAFloat(value[i])) {
            context.Error(std::string(BEYOND_FLOAT) + " at place " + std::to_string(i + 1) + " of the list");
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}

} // namespace

bool ReadValue(const ValueIn& in, Vec2& out, FieldReadContext& context) {
    const json& value = in.json;
    float numbers[2];
    if (!ReadNumbers(value, numbers, 2, 2, context)) {
        return false;
    }
    out = {numbers[0], numbers[1]};
    return true;
}

bool ReadValue(const ValueIn& in, Vec3& out, FieldReadContext& context) {
    const json& value = in.json;
    float numbers[3];
    if (!ReadNumbers(value, numbers, 3, 3, context)) {
        return false;
    }
    out = {numbers[0], numbers[1], numbers[2]};
    return true;
}

bool ReadValue(const ValueIn& in, Quat& out, FieldReadContext& context) {
    Vec3 euler;
    if (!ReadValue(in, euler, context)) {
        return false;
    }
    out = Quat::Euler(euler);
    return true;
}

bool ReadValue(const ValueIn& in, Color& out, FieldReadContext& context) {
    const json& value = in.json;
    if (value.is_string()) {
        if (ParseHexColor(value.get<std::string>(), out)) {
            return true;
        }
        context.Error("expected a colour like \"#rrggbb\" or \"#rrggbbaa\"");
        return false;
    }
    float numbers[4] = {1, 1, 1, 1};
    if (!ReadNumbers(value, numbers, 3, 4, context)) {
        return false;
    }
    out = {numbers[0], numbers[1], numbers[2], numbers[3]};
    return true;
}

bool ReadValue(const ValueIn& in, LayerMask& out, FieldReadContext& context) {
    const json& value = in.json;
    if (value.is_number_integer()) {
        // Negative numbers are the bits read as a signed 32-bit number: -1 is every layer.
        int64_t bits = 0;
        if (!IntegerInRange(value, INT32_MIN, UINT32_MAX, bits)) {
            context.Error("expected the layer bits as a 32-bit number");
            return false;
        }
        out.bits = static_cast<uint32_t>(bits);
        return true;
    }
    if (value.is_array()) {
        LayerMask mask;
        for (const json& layer : value) {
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

bool ReadValue(const ValueIn& in, TemplateRef& out, FieldReadContext& context) {
    const json& value = in.json;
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

bool ReadValue(const ValueIn& in, std::vector<bool>& out, FieldReadContext& context) {
    std::vector<bool> read;
    bool allRead = ReadList(
        in, context, [&read](size_t count) { read.assign(count, false); },
        [&read](size_t index, const ValueIn& element, FieldReadContext& elementContext) {
            bool value = false;
            bool ok = ReadValue(element, value, elementContext);
            read[index] = value;
            return ok;
        });
    if (in.json.is_array()) {
        out = std::move(read);
    }
    return allRead;
}

std::shared_ptr<void> ReadAssetPath(const ValueIn& in, std::type_index type, FieldReadContext& context,
                                    bool& ok) {
    const json& value = in.json;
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
    std::shared_ptr<void> asset = context.assets->LoadAsset(type, value.get<std::string>(), error);
    if (asset == nullptr) {
        context.Error(error);
        return nullptr;
    }
    ok = true;
    return asset;
}

bool IsNull(const ValueIn& in) {
    return in.json.is_null();
}

void WriteNull(ValueOut& out) {
    out.json = nullptr;
}

namespace {

// Reads one part of a list or record with the context's field naming that part.
class NestedField {
public:
    NestedField(FieldReadContext& context, const std::string& suffix)
        : context(context), outer(context.field) {
        context.field += suffix;
    }
    ~NestedField() { context.field = outer; }
    NestedField(const NestedField&) = delete;
    NestedField& operator=(const NestedField&) = delete;

private:
    FieldReadContext& context;
    std::string outer;
};

} // namespace

bool ReadList(
    const ValueIn& in, FieldReadContext& context, const std::function<void(size_t count)>& resize,
    const std::function<bool(size_t index, const ValueIn& element, FieldReadContext& context)>& element) {
    if (!in.json.is_array()) {
        context.Error("expected a list");
        return false;
    }
    resize(in.json.size());
    bool allRead = true;
    for (size_t i = 0; i < in.json.size(); ++i) {
        NestedField nested(context, "[" + std::to_string(i) + "]");
        allRead = element(i, ValueIn{in.json[i]}, context) && allRead;
    }
    return allRead;
}

void WriteList(ValueOut& out, size_t count,
               const std::function<void(size_t index, ValueOut& element)>& element) {
    out.json = ordered_json::array();
    for (size_t i = 0; i < count; ++i) {
        ordered_json item;
        ValueOut itemOut{item};
        element(i, itemOut);
        out.json.push_back(std::move(item));
    }
}

bool ReadEnumName(const ValueIn& in, FieldReadContext& context, std::string& name, bool& isNumber,
                  int64_t& number) {
    isNumber = in.json.is_number_integer();
    if (isNumber) {
        number = in.json.get<int64_t>();
        return true;
    }
    if (in.json.is_string()) {
        name = in.json.get<std::string>();
        return true;
    }
    context.Error("expected the name of a value of the enumeration");
    return false;
}

void WriteEnumName(std::string_view name, int64_t number, ValueOut& out) {
    if (name.empty()) {
        out.json = number;
    } else {
        out.json = std::string(name);
    }
}

bool ReadReference(const ValueIn& in, FieldReadContext& context, ReferenceFixups::Setter setter) {
    const json& value = in.json;
    bool wellFormed = value.is_object() && value.contains("ref") && value["ref"].is_string();
    int index = 0;
    for (const auto& [key, member] : value.items()) {
        if (!wellFormed) {
            break;
        }
        if (key == "index") {
            int64_t read = 0;
            wellFormed = IntegerInRange(member, 0, INT32_MAX, read);
            index = static_cast<int>(read);
        } else if (key != "ref") {
            wellFormed = false;
        }
    }
    if (!wellFormed) {
        context.Error(
            "expected a reference like {\"ref\": \"Root/Child\"} or {\"ref\": \"Root/Child\", \"index\": 1}");
        return false;
    }
    if (context.fixups == nullptr) {
        context.Error("references are not allowed here");
        return false;
    }
    context.fixups->Add(value["ref"].get<std::string>(), index, context.Where(), std::move(setter));
    return true;
}

bool ReadRecord(const ValueIn& in, const RecordInfo& info, void* record, FieldReadContext& context) {
    if (!in.json.is_object()) {
        context.Error("expected a record in braces");
        return false;
    }
    std::string prefix = context.field.empty() ? "" : ".";
    bool allRead = true;
    for (const auto& item : in.json.items()) {
        // Named apart from the loop: older compilers cannot capture a structured binding.
        const std::string& key = item.key();
        const auto& member = item.value();
        auto field = std::find_if(info.fields.begin(), info.fields.end(), [&key](const FieldInfo& candidate) {
            return !candidate.IsState() && candidate.name == key;
        });
        if (field == info.fields.end() && context.skipUnknownMembers) {
            continue;
        }
        NestedField nested(context, prefix + key);
        if (field == info.fields.end()) {
            context.Error("no such member");
            allRead = false;
            continue;
        }
        allRead = field->read(record, ValueIn{member}, context) && allRead;
    }
    for (const FieldInfo& field : info.fields) {
        if (!field.IsState() && !in.json.contains(field.name)) {
            NestedField nested(context, prefix + field.name);
            context.Error("missing");
            allRead = false;
        }
    }
    return allRead;
}

void WriteRecord(const RecordInfo& info, const void* record, ValueOut& out) {
    out.json = ordered_json::object();
    for (const FieldInfo& field : info.fields) {
        if (field.IsState()) {
            continue;
        }
        ordered_json member;
        ValueOut memberOut{member};
        field.write(record, memberOut);
        out.json[field.name] = std::move(member);
    }
}

void WriteValue(const bool& value, ValueOut& out) {
    out.json = value;
}

void WriteValue(const int& value, ValueOut& out) {
    out.json = value;
}

void WriteValue(const float& value, ValueOut& out) {
    // JSON has no infinities or NaN; they are written as null and refused on reading.
    if (std::isfinite(value)) {
        out.json = value;
    } else {
        out.json = nullptr;
    }
}

void WriteValue(const std::string& value, ValueOut& out) {
    out.json = value;
}

namespace {

void WriteNumbers(std::initializer_list<float> numbers, ValueOut& out) {
    out.json = ordered_json::array();
    for (float number : numbers) {
        ordered_json item;
        ValueOut itemOut{item};
        WriteValue(number, itemOut);
        out.json.push_back(std::move(item));
    }
}

} // namespace

void WriteValue(const Vec2& value, ValueOut& out) {
    WriteNumbers({value.x, value.y}, out);
}

void WriteValue(const Vec3& value, ValueOut& out) {
    WriteNumbers({value.x, value.y, value.z}, out);
}

void WriteValue(const Quat& value, ValueOut& out) {
    WriteValue(value.EulerDegrees(), out);
}

void WriteValue(const Color& value, ValueOut& out) {
    WriteNumbers({value.r, value.g, value.b, value.a}, out);
}

void WriteValue(const LayerMask& value, ValueOut& out) {
    out.json = value.bits;
}

void WriteValue(const TemplateRef& value, ValueOut& out) {
    if (value.path.empty()) {
        out.json = nullptr;
    } else {
        out.json = value.path;
    }
}

void WriteValue(const std::vector<bool>& value, ValueOut& out) {
    out.json = ordered_json::array();
    for (bool element : value) {
        out.json.push_back(element);
    }
}

} // namespace lantern
