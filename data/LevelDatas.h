#pragma once

#include "data/LevelData.h"

#include <memory>
#include <string>
#include <vector>

namespace lantern {

class ContentLibrary;
struct AssetFile;
template <class T> class FieldList;
class Log;

// The designer's level list, a content asset; read only during a run.
struct LevelDatas {
    std::vector<LevelData> datas;

    // The record at `index`, or nullptr when there is none.
    const LevelData* At(int index) const;

    static void Describe(FieldList<LevelDatas>& record);
};

// Reads {"datas": [{"mapId": 1, "coin": 30, ...}, ...]}, every record with all six members. A
// member that is unknown, missing, not a whole number or negative gives an error line naming
// the file, the record and the member, and the record holds 0 there; a file that is not JSON
// is refused.
std::shared_ptr<LevelDatas> LoadLevelDatas(const AssetFile& file, ContentLibrary& content, Log& log,
                                           std::string& error);

} // namespace lantern
