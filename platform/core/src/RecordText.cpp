#include "core/RecordText.h"

#include "core/JsonValue.h"

namespace lantern {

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

std::string WriteRecordText(const RecordInfo& info, const void* record) {
    nlohmann::ordered_json written;
    ValueOut out{written};
    WriteRecord(info, record, out);
    return written.dump();
}

} // namespace lantern
