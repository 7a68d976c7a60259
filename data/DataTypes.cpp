#include "data/DataTypes.h"

#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "data/DynamicDataController.h"
#include "data/LevelDatas.h"
#include "data/SkinDatabase.h"
#include "data/StaticDataController.h"

namespace lantern {

void InstallDataTypes(Engine& engine) {
    TypeRegistry& types = engine.Types();
    types.Register<StaticDataController>();
    types.Register<DynamicDataController>();
    if (ContentLibrary* content = ContentOf(engine); content != nullptr) {
        Log& log = engine.GetLog();
        content->RegisterLoader<SkinDatabase>([content, &log](const AssetFile& file, std::string& error) {
            return LoadSkinDatabase(file, *content, log, error);
        });
        content->RegisterLoader<LevelDatas>([content, &log](const AssetFile& file, std::string& error) {
            return LoadLevelDatas(file, *content, log, error);
        });
    }
}

} // namespace lantern
