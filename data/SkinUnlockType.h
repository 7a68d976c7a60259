#pragma once

namespace lantern {

// How a skin is obtained.
enum class SkinUnlockType {
    CommingSoon = 0, // not obtainable yet
    Video = 1,       // after `Price` completed rewarded videos
    Coin = 2         // bought for `Price` coins
};

} // namespace lantern
