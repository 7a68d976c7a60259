#include "data/DataTypes.h"

#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "data/DynamicDataController.h"
#include "data/SkinDatabase.h"
#include "data/StaticDataController.h"

namespace lantern {

void InstallDataTypes(Engine& engine) {
    TypeRegistry& types = engine.Types();
    types.Add<StaticDataController>("StaticDataController");
    types.Add<DynamicDataController>("DynamicDataController")
        .Field("totalLevel", &DynamicDataController::totalLevel)
        .Field("PondPrefab", &DynamicDataController::PondPrefab)
        .Field("CoinPrefab", &DynamicDataController::CoinPrefab)
        .Field("BigCoinPrefab", &DynamicDataController::BigCoinPrefab)
        .Field("DoorPrefab", &DynamicDataController::DoorPrefab)
        .Field("SpeedPrefab", &DynamicDataController::SpeedPrefab)
        .Field("LevelDatas", &DynamicDataController::LevelDatas);
    if (ContentLibrary* content = ContentOf(engine); content != nullptr) {
        Log& log = engine.GetLog();
        content->RegisterLoader<SkinDatabase>([content, &log](const AssetFile& file, std::string& error) {
            return LoadSkinDatabase(file, *content, log, error);
        });
    }
}

} // namespace lantern
