#include "data/SkinData.h"

#include "core/TypeRegistry.h"
#include "interface/Picture.h"
#include "render/Material.h"

namespace lantern {

void SkinData::Describe(FieldList<SkinData>& record) {
    record.Field("Id", &SkinData::Id)
        .Field("IsFirstOpen", &SkinData::IsFirstOpen)
        .Field("ShopIcon", &SkinData::ShopIcon)
        .Field("SkinMat", &SkinData::SkinMat)
        .Field("ShopPos", &SkinData::ShopPos)
        .Field("SkinUnlockType", &SkinData::SkinUnlockType)
        .Field("Price", &SkinData::Price);
}

} // namespace lantern
