#pragma once

#include "level/LevelData.h"

#include <memory>
#include <string>
#include <vector>

namespace lantern {

struct AssetFile;
class Log;

// The designer's level list, a content asset; read only during a run.
struct LevelDatas {
    std::vector<LevelData> datas;

    // The record at `index`, or nullptr when there is none.
    const LevelData* At(int index) const;
};

// Reads {"datas": [{"mapId": 1, "coin": 30, ...}, ...]}. A member that is unknown, not a whole
// number or negative gives an error line naming the file, the record and the member, and the
// record keeps its default there; a file without a "datas" list is refused.
std::shared_ptr<LevelDatas> LoadLevelDatas(const AssetFile& file, Log& log, std::string& error);

} // namespace lantern
