#pragma once

#include "data/SkinData.h"
#include "data/SkinType.h"

#include <memory>
#include <string>
#include <vector>

namespace lantern {

class ContentLibrary;
struct AssetFile;
template <class T> class FieldList;
class Log;

// The skin catalogue, one content asset; never changed during a run.
struct SkinDatabase {
    std::vector<SkinData> SeekerSkin;
    std::vector<SkinData> HiderSkin;

    const std::vector<SkinData>& Skins(SkinType type) const {
        return type == SkinType::Seeker ? SeekerSkin : HiderSkin;
    }
    // The skin with this id, or nullptr when the role's list has none.
    const SkinData* Find(SkinType type, int id) const;

    static void Describe(FieldList<SkinDatabase>& record);
};

// Reads {"SeekerSkin": [...], "HiderSkin": [...]}, each skin an object with every member of
// SkinData; ShopIcon and SkinMat are content paths. A member that is unknown, missing or of the
// wrong kind, art that is not in the content, an Id that is not the skin's position, a negative
// Price (read as 0) and shop places that are not 0 to n - 1 once each give an error line naming
// the file, the skin and the member, and the rest still loads. A file that is not JSON is refused.
std::shared_ptr<SkinDatabase> LoadSkinDatabase(const AssetFile& file, ContentLibrary& content, Log& log,
                                               std::string& error);

} // namespace lantern
