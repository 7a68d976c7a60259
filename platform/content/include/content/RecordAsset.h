#pragma once

#include "content/ContentLibrary.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"

#include <memory>
#include <string>

namespace lantern {

// Reads the record stored at a content path ("SkinDatabase" names SkinDatabase.json). False,
// with `error` set, when the file cannot be read or is not JSON. A member that is unknown,
// missing or of the wrong kind is an error line naming the file and the member, and the rest
// of the record still loads.
bool ReadRecordFile(ContentLibrary& content, Log& log, const std::string& path, const RecordInfo& info,
                    void* record, std::string& error);

// Makes a record type an asset type, loaded by name like any other asset:
// content.Load<SkinDatabase>("SkinDatabase").
template <Record R> void RegisterRecordAsset(ContentLibrary& content, Log& log) {
    content.RegisterLoader<R>(
        [&content, &log](const AssetFile& file, std::string& error) -> std::shared_ptr<R> {
            auto record = std::make_shared<R>();
            if (!ReadRecordFile(content, log, file.path, RecordInfoOf<R>(), record.get(), error)) {
                return nullptr;
            }
            return record;
        });
}

} // namespace lantern
