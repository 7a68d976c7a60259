#include "level/LevelTypes.h"

#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "level/LevelDatas.h"

namespace lantern {

void InstallLevelTypes(Engine& engine) {
    if (ContentLibrary* content = ContentOf(engine); content != nullptr) {
        Log& log = engine.GetLog();
        content->RegisterLoader<LevelDatas>([content, &log](const AssetFile& file, std::string& error) {
            return LoadLevelDatas(file, *content, log, error);
        });
    }
}

} // namespace lantern
