#include "content/RecordAsset.h"

#include "core/JsonValue.h"

#include <filesystem>

namespace lantern {

bool ReadRecordFile(ContentLibrary& content, Log& log, const std::string& path, const RecordInfo& info,
                    void* record, std::string& error) {
    // Records are named the way templates are: without the file's extension.
    std::string file = std::filesystem::path(path).has_extension() ? path : path + ".json";
    std::shared_ptr<const nlohmann::json> json = content.ReadDocument(file, error);
    if (json == nullptr) {
        return false;
    }
    FieldReadContext context{&log, content.FullPath(file), "", "", &content, nullptr};
    ReadRecord(ValueIn{*json}, info, record, context);
    return true;
}

} // namespace lantern
