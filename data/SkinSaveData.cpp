#include "data/SkinSaveData.h"

#include "core/RecordText.h"

namespace lantern {

std::string SkinSaveData::ToJson() const {
    // Flags and counts only: there is no text that could fail to be written.
    std::string unused;
    return WriteRecordText(*this, unused).value_or("");
}

std::optional<SkinSaveData> SkinSaveData::FromJson(std::string_view text, std::string& error) {
    SkinSaveData record;
    // Members another version of the game may have added are no reason to lose the unlocks.
    RecordTextResult result = ReadRecordText(text, record, UnknownMembers::Skip);
    if (!result.errors.empty()) {
        error = result.errors.front();
        for (size_t i = 1; i < result.errors.size(); ++i) {
            error += "; " + result.errors[i];
        }
        return std::nullopt;
    }
    return record;
}

void SkinSaveData::Describe(FieldList<SkinSaveData>& record) {
    record.Field("Data", &SkinSaveData::Data).Field("NumVideoWatch", &SkinSaveData::NumVideoWatch);
}

} // namespace lantern
