#include "gl/MipChain.h"

#include <gtest/gtest.h>

#include <vector>

namespace lantern {
namespace {

// Each smaller level averages 2 x 2 blocks, rounding to nearest; sides of odd length lose their
// last row or column and sides of length 1 stay 1, so every level has the size GL expects.
TEST(MipChainTest, HalvesByAveragingBlocksAndEndsAtOnePixel) {
    // 2 x 2: red, green / blue, white with alpha 0, 255, 255, 1.
    const std::vector<uint8_t> square = {255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 1};
    MipLevel one = MipChain::Halve(2, 2, square.data());
    EXPECT_EQ(one.width, 1);
    EXPECT_EQ(one.height, 1);
    EXPECT_EQ(one.rgba, (std::vector<uint8_t>{128, 128, 128, 128}));

    // 3 x 1: the third column is dropped; the single row counts twice.
    const std::vector<uint8_t> row = {10, 20, 30, 40, 30, 40, 50, 60, 255, 255, 255, 255};
    EXPECT_EQ(MipChain::Halve(3, 1, row.data()).rgba, (std::vector<uint8_t>{20, 30, 40, 50}));

    struct Case {
        int width;
        int height;
        std::vector<std::pair<int, int>> sizes;
    };
    for (const Case& item : std::vector<Case>{
             {1, 1, {}},
             {4, 1, {{2, 1}, {1, 1}}},
             {5, 3, {{2, 1}, {1, 1}}},
             {16, 4, {{8, 2}, {4, 1}, {2, 1}, {1, 1}}},
         }) {
        std::vector<uint8_t> pixels(static_cast<size_t>(item.width * item.height * 4), 77);
        std::vector<MipLevel> levels = MipChain::Below(item.width, item.height, pixels.data());
        ASSERT_EQ(levels.size(), item.sizes.size()) << item.width << " x " << item.height;
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, item.sizes[i].first);
            EXPECT_EQ(levels[i].height, item.sizes[i].second);
            EXPECT_EQ(levels[i].rgba, std::vector<uint8_t>(levels[i].rgba.size(), 77))
                << "a flat picture stays flat";
        }
    }
}

} // namespace
} // namespace lantern
