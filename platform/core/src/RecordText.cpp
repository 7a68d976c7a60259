#include "core/RecordText.h"

#include "core/JsonValue.h"
#include "core/Utf8.h"

namespace lantern {

namespace {

// Where the first text below `value` that is not UTF-8 sits, named as reading names a member
// ("skins[1].name"); nothing when every text is. Member names are field names, which are code.
std::optional<std::string> FirstNonUtf8Text(const nlohmann::ordered_json& value, const std::string& path) {
    if (value.is_string()) {
        return IsUtf8(value.get_ref<const std::string&>()) ? std::nullopt : std::optional(path);
    }
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            if (auto where = FirstNonUtf8Text(value[i], path + "[" + std::to_string(i) + "]")) {
                return where;
            }
        }
    }
    if (value.is_object()) {
        for (const auto& [name, member] : value.items()) {
            if (auto where = FirstNonUtf8Text(member, path.empty() ? name : path + "." + name)) {
                return where;
            }
        }
    }
    return std::nullopt;
}

} // namespace

RecordTextResult ReadRecordText(std::string_view text, const RecordInfo& info, void* record,
                                UnknownMembers unknown) {
    RecordTextResult result;
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        result.errors.push_back("the text is not JSON");
        return result;
    }
    result.outcome = RecordTextResult::Outcome::Read;
    FieldReadContext context;
    context.file = "record";
    context.errors = &result.errors;
    context.skipUnknownMembers = unknown == UnknownMembers::Skip;
    ReadRecord(ValueIn{parsed}, info, record, context);
    return result;
}

std::optional<std::string> WriteRecordText(const RecordInfo& info, const void* record, std::string& error) {
    nlohmann::ordered_json written;
    ValueOut out{written};
    WriteRecord(info, record, out);
    if (std::optional<std::string> where = FirstNonUtf8Text(written, ""); where.has_value()) {
        error = "record: field '" + *where + "': the text is not UTF-8, so it cannot be written as JSON";
        return std::nullopt;
    }
    return written.dump();
}

} // namespace lantern
