#pragma once

#include "data/SkinData.h"
#include "data/SkinType.h"

#include <memory>
#include <string>
#include <vector>

namespace lantern {

class ContentLibrary;
struct AssetFile;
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
};

// Reads {"SeekerSkin": [...], "HiderSkin": [...]}, each skin an object with the members of
// SkinData; ShopIcon and SkinMat are content paths. Bad members give an error line naming the
// file, the skin and the member; a picture or material not in the content yet is only noted,
// so the catalogue works before its art exists. A file that is not such an object is refused.
std::shared_ptr<SkinDatabase> LoadSkinDatabase(const AssetFile& file, ContentLibrary& content, Log& log,
                                               std::string& error);

} // namespace lantern
