#pragma once

#include "data/SkinUnlockType.h"

#include <cstdint>
#include <memory>

namespace lantern {

template <class T> class FieldList;
struct Material;
struct Picture;

// One skin of the catalogue, designer-made.
struct SkinData {
    // The skin's identity: the stored selected skin, its index in the unlock record and its
    // position in its role's list, so the ids of a role are 0 to n - 1 in list order.
    int32_t Id = 0;
    // Unlocked from the first run on; also for skins added to the catalogue later.
    bool IsFirstOpen = false;
    // Empty when the content lacks the art; reading the catalogue has said so.
    std::shared_ptr<Picture> ShopIcon;
    std::shared_ptr<Material> SkinMat;
    // The skin's place in the shop: a role's skins hold 0 to n - 1, each once.
    int32_t ShopPos = 0;
    lantern::SkinUnlockType SkinUnlockType = lantern::SkinUnlockType::CommingSoon;
    // Coins for a Coin skin, videos for a Video skin; unused for CommingSoon.
    int32_t Price = 0;

    static void Describe(FieldList<SkinData>& record);
};

} // namespace lantern
