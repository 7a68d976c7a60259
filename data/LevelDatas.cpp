#include "data/LevelDatas.h"

#include "content/ContentLibrary.h"
#include "content/RecordAsset.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"

#include <utility>

namespace lantern {

namespace {

// A scene number or an item count below 0 names no scene and places nothing sensible.
void CheckCounts(LevelData& record, const std::string& where, FieldReadContext& context) {
    const std::pair<const char*, int32_t*> counts[] = {
        {"mapId", &record.mapId}, {"coin", &record.coin}, {"diamond", &record.diamond},
        {"pond", &record.pond},   {"door", &record.door}, {"speed", &record.speed},
    };
    for (const auto& [name, value] : counts) {
        if (*value < 0) {
            context.field = where + "." + name;
            context.Error("must be at least 0, not " + std::to_string(*value));
            *value = 0;
        }
    }
}

} // namespace

const LevelData* LevelDatas::At(int index) const {
    if (index < 0 || index >= static_cast<int>(datas.size())) {
        return nullptr;
    }
    return &datas[index];
}

void LevelDatas::Describe(FieldList<LevelDatas>& record) {
    record.Field("datas", &LevelDatas::datas);
}

std::shared_ptr<LevelDatas> LoadLevelDatas(const AssetFile& file, ContentLibrary& content, Log& log,
                                           std::string& error) {
    auto levels = std::make_shared<LevelDatas>();
    if (!ReadRecordFile(content, log, file.path, RecordInfoOf<LevelDatas>(), levels.get(), error)) {
        return nullptr;
    }
    FieldReadContext context{.log = &log, .file = content.FullPath(file.path)};
    for (size_t i = 0; i < levels->datas.size(); ++i) {
        CheckCounts(levels->datas[i], "datas[" + std::to_string(i) + "]", context);
    }
    return levels;
}

} // namespace lantern
