#include "level/LevelTypes.h"

#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "level/BoostSpeed.h"
#include "level/Door.h"
#include "level/FootPrint.h"
#include "level/LevelDatas.h"
#include "level/LevelGenerator.h"
#include "level/Paint.h"
#include "level/Portal.h"
#include "level/Token.h"

#include <string>

namespace lantern {

void InstallLevelTypes(Engine& engine) {
    TypeRegistry& types = engine.Types();
    types.Register<Token>();
    types.Register<BoostSpeed>();
    types.Register<Door>();
    types.Register<Paint>();
    types.Register<FootPrint>();
    types.Register<Portal>();
    types.Register<LevelGenerator>();
    if (ContentLibrary* content = ContentOf(engine); content != nullptr) {
        Log& log = engine.GetLog();
        content->RegisterLoader<LevelDatas>([content, &log](const AssetFile& file, std::string& error) {
            return LoadLevelDatas(file, *content, log, error);
        });
    }
}

} // namespace lantern
