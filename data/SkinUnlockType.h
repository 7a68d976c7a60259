#pragma once

#include "core/EnumNames.h"

#include <array>

namespace lantern {

// How a skin is obtained.
enum class SkinUnlockType {
    CommingSoon = 0, // not obtainable yet
    Video = 1,       // after `Price` completed rewarded videos
    Coin = 2         // bought for `Price` coins
};

inline auto EnumNames(SkinUnlockType) {
    return std::to_array<EnumName<SkinUnlockType>>({
        {"CommingSoon", SkinUnlockType::CommingSoon},
        {"Video", SkinUnlockType::Video},
        {"Coin", SkinUnlockType::Coin},
    });
}

} // namespace lantern
