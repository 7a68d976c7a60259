#pragma once

#include "core/TypeRegistry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

// What reading a record from text came to. Bad text (not JSON at all) leaves the record as it
// was; read text sets every member that was right and names each one that was not.
struct RecordTextResult {
    enum class Outcome { BadText, Read };

    Outcome outcome = Outcome::BadText;
    // The parse error for bad text; unknown, missing and mistyped members for read text.
    std::vector<std::string> errors;

    bool IsBadText() const { return outcome == Outcome::BadText; }
    // Read, and every member present, known and of its kind.
    bool IsClean() const { return outcome == Outcome::Read && errors.empty(); }
};

// What reading does with a member the record does not describe.
enum class UnknownMembers {
    Report, // an error naming it, as for anything a person wrote by hand
    Skip    // passed over: saved text from another version of the game may carry such members
};

RecordTextResult ReadRecordText(std::string_view text, const RecordInfo& info, void* record,
                                UnknownMembers unknown = UnknownMembers::Report);
std::optional<std::string> WriteRecordText(const RecordInfo& info, const void* record, std::string& error);

// A record from JSON text whose members are named after its fields.
template <Record R>
RecordTextResult ReadRecordText(std::string_view text, R& record,
                                UnknownMembers unknown = UnknownMembers::Report) {
    return ReadRecordText(text, RecordInfoOf<R>(), &record, unknown);
}

// The record as one line of JSON, members named after its fields in declaration order:
// {"Data":[true,false],"NumVideoWatch":[0,2]}. JSON holds only UTF-8 text, so a text member
// that is not gives nothing, and `error` names the member.
template <Record R> std::optional<std::string> WriteRecordText(const R& record, std::string& error) {
    return WriteRecordText(RecordInfoOf<R>(), &record, error);
}

} // namespace lantern
