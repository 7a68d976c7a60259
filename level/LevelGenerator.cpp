#include "level/LevelGenerator.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "data/DynamicDataController.h"

#include <string>

namespace lantern {

void LevelGenerator::OnStart() {
    DynamicDataController* progress = DynamicDataController::Ins.Get();
    if (progress == nullptr) {
        // A map opened on its own (a tool, a test) has no level to play: nothing to place.
        GetLog().Info(Object().PathInTree() + ": LevelGenerator places nothing: no saved progress is loaded");
        return;
    }
    const LevelData* record = progress->CurrentLevelData();
    if (record == nullptr) {
        GetLog().Error(Object().PathInTree() +
                       ": LevelGenerator places nothing: saved progress has no level record for level " +
                       std::to_string(progress->CurLevel()) + " (check its level list)");
        return;
    }
    data = *record;
    RandomGenerate(pondPositions, progress->PondPrefab, data.pond);
    RandomGenerate(coinPositions, progress->CoinPrefab, data.coin);
    RandomGenerate(doorPositions, progress->DoorPrefab, data.door);
    RandomGenerate(bigCoinPositions, progress->BigCoinPrefab, data.diamond);
    RandomGenerate(speedPosition, progress->SpeedPrefab, data.speed);
}

void LevelGenerator::RandomGenerate(const std::vector<Ref<WorldObject>>& listPosition,
                                    const TemplateRef& prefab, int num) {
    int markerCount = static_cast<int>(listPosition.size());
    if (num > markerCount) {
        GetLog().Error(Object().PathInTree() + ": LevelGenerator: the level asks for " + std::to_string(num) +
                       " of '" + prefab.path + "' but its list has " + std::to_string(markerCount) +
                       " markers; placing " + std::to_string(markerCount));
        num = markerCount;
    }
    if (num > 0 && !prefab.IsValid()) {
        GetLog().Error(Object().PathInTree() + ": LevelGenerator: the template '" + prefab.path +
                       "' is not loaded; nothing of it is placed");
        return;
    }
    for (int index : DrawMarkers(markerCount, num)) {
        if (WorldObject* marker = listPosition[index].Get(); marker != nullptr) {
            PlaceOn(*marker, prefab);
        }
    }
}

std::vector<int> LevelGenerator::DrawMarkers(int markerCount, int num) {
    std::vector<int> candidates;
    for (int i = 0; i < markerCount; ++i) {
        candidates.push_back(i);
    }
    std::vector<int> chosen;
    for (int i = 0; i < num; ++i) {
        int k = GetRandom().RandomInt(0, static_cast<int>(candidates.size()));
        chosen.push_back(candidates[k]);
        candidates.erase(candidates.begin() + k);
    }
    return chosen;
}

void LevelGenerator::PlaceOn(WorldObject& marker, const TemplateRef& prefab) {
    Transform& spot = marker.GetTransform();
    // Placed before its creation runs, so the item's own start-up already sees where it stands.
    WorldObject* item = GetEngine().Spawn(
        prefab, SpawnPlacement{.parent = &marker, .position = spot.Position(), .rotation = spot.Rotation()});
    if (item == nullptr) {
        return;
    }
    Transform& placement = item->GetTransform();
    placement.SetLocalPosition(Vec3::Zero());
    placement.SetLocalScale(Vec3::One());
    placement.SetLocalEulerAngles(Vec3::Zero());
}

void LevelGenerator::Describe(TypeBuilder<LevelGenerator>& type) {
    type.Name("LevelGenerator")
        .Field("coinPositions", &LevelGenerator::coinPositions)
        .Field("bigCoinPositions", &LevelGenerator::bigCoinPositions)
        .Field("doorPositions", &LevelGenerator::doorPositions)
        .Field("pondPositions", &LevelGenerator::pondPositions)
        .Field("speedPosition", &LevelGenerator::speedPosition)
        .State(&LevelGenerator::data);
}

} // namespace lantern
