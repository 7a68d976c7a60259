#include "level/LevelTypes.h"

#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "level/BoostSpeed.h"
#include "level/Door.h"
#include "level/FootPrint.h"
#include "level/LevelDatas.h"
#include "level/LevelGenerator.h"
#include "level/Paint.h"
#include "level/Portal.h"
#include "level/Token.h"

#include <string>
#include <utility>

namespace lantern {

namespace {

template <class T> void AddType(TypeRegistry& types, std::string name) {
    TypeBuilder<T> type = types.Add<T>(std::move(name));
    T::Describe(type);
}

} // namespace

void InstallLevelTypes(Engine& engine) {
    TypeRegistry& types = engine.Types();
    AddType<Token>(types, "Token");
    AddType<BoostSpeed>(types, "BoostSpeed");
    AddType<Door>(types, "Door");
    AddType<Paint>(types, "Paint");
    AddType<FootPrint>(types, "FootPrint");
    AddType<Portal>(types, "Portal");
    AddType<LevelGenerator>(types, "LevelGenerator");
    if (ContentLibrary* content = ContentOf(engine); content != nullptr) {
        Log& log = engine.GetLog();
        content->RegisterLoader<LevelDatas>([content, &log](const AssetFile& file, std::string& error) {
            return LoadLevelDatas(file, *content, log, error);
        });
    }
}

} // namespace lantern
