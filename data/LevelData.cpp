#include "data/LevelData.h"

#include "core/TypeRegistry.h"

namespace lantern {

void LevelData::Describe(FieldList<LevelData>& record) {
    record.Field("mapId", &LevelData::mapId)
        .Field("coin", &LevelData::coin)
        .Field("diamond", &LevelData::diamond)
        .Field("pond", &LevelData::pond)
        .Field("door", &LevelData::door)
        .Field("speed", &LevelData::speed);
}

} // namespace lantern
