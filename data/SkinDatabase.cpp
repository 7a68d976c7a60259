#include "data/SkinDatabase.h"

#include "content/ContentLibrary.h"
#include "content/RecordAsset.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"

#include <set>

namespace lantern {

namespace {

// Ids are positions and shop places are 0 to n - 1 once each: the unlock records and the shop
// address skins by them. A price below 0 reads as 0, as a missing one does: a purchase at a
// negative price would hand the player coins.
void CheckRole(std::vector<SkinData>& skins, const std::string& role, FieldReadContext& context) {
    std::set<int32_t> places;
    for (size_t i = 0; i < skins.size(); ++i) {
        const std::string skin = role + "[" + std::to_string(i) + "]";
        if (skins[i].Id != static_cast<int32_t>(i)) {
            context.field = skin + ".Id";
            context.Error(std::to_string(skins[i].Id) + " must equal its position " + std::to_string(i));
        }
        if (skins[i].Price < 0) {
            context.field = skin + ".Price";
            context.Error(std::to_string(skins[i].Price) + " must not be negative; the skin is priced 0");
            skins[i].Price = 0;
        }
        places.insert(skins[i].ShopPos);
    }
    const bool placesCovered =
        places.size() == skins.size() &&
        (skins.empty() ||
         (*places.begin() == 0 && *places.rbegin() == static_cast<int32_t>(skins.size()) - 1));
    if (!placesCovered) {
        context.field = role;
        context.Error("ShopPos must hold each of 0 to " + std::to_string(skins.size() - 1) + " once");
    }
}

} // namespace

const SkinData* SkinDatabase::Find(SkinType type, int id) const {
    const std::vector<SkinData>& skins = Skins(type);
    if (id < 0 || id >= static_cast<int>(skins.size())) {
        return nullptr;
    }
    return &skins[id];
}

void SkinDatabase::Describe(FieldList<SkinDatabase>& record) {
    record.Field("SeekerSkin", &SkinDatabase::SeekerSkin).Field("HiderSkin", &SkinDatabase::HiderSkin);
}

std::shared_ptr<SkinDatabase> LoadSkinDatabase(const AssetFile& file, ContentLibrary& content, Log& log,
                                               std::string& error) {
    auto catalogue = std::make_shared<SkinDatabase>();
    if (!ReadRecordFile(content, log, file.path, RecordInfoOf<SkinDatabase>(), catalogue.get(), error)) {
        return nullptr;
    }
    FieldReadContext context{.log = &log, .file = content.FullPath(file.path)};
    CheckRole(catalogue->SeekerSkin, "SeekerSkin", context);
    CheckRole(catalogue->HiderSkin, "HiderSkin", context);
    return catalogue;
}

} // namespace lantern
