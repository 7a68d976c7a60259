#include "platform/gl/src/ShelfPacker.h"

#include <gtest/gtest.h>

#include <vector>

namespace lantern {
namespace {

bool Overlap(const ShelfPacker::Cell& a, const ShelfPacker::Cell& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Mixed sizes until the square is full: every cell inside it, none over another.
TEST(ShelfPackerTest, CellsStayInsideAndNeverOverlap) {
    ShelfPacker packer(256);
    const int sizes[][2] = {{48, 24}, {16, 16}, {100, 40}, {8, 8}, {64, 64}, {24, 48}, {200, 16}};
    std::vector<ShelfPacker::Cell> cells;
    for (int i = 0; i < 200; ++i) {
        const auto [width, height] = sizes[i % 7];
        if (std::optional<ShelfPacker::Cell> cell = packer.Place(width, height); cell.has_value()) {
            EXPECT_GE(cell->width, width);
            EXPECT_GE(cell->height, height);
            cells.push_back(*cell);
        }
    }
    ASSERT_GT(cells.size(), 20u);
    for (size_t i = 0; i < cells.size(); ++i) {
        const ShelfPacker::Cell& cell = cells[i];
        EXPECT_TRUE(cell.x >= 0 && cell.y >= 0 && cell.x + cell.width <= 256 && cell.y + cell.height <= 256)
            << i;
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(Overlap(cell, cells[j])) << i << " and " << j;
        }
    }
}

TEST(ShelfPackerTest, FreedRoomIsUsedAgain) {
    ShelfPacker packer(128);
    std::vector<ShelfPacker::Cell> cells;
    while (std::optional<ShelfPacker::Cell> cell = packer.Place(32, 32)) {
        cells.push_back(*cell);
    }
    ASSERT_EQ(cells.size(), 16u) << "a full square";
    // Two neighbours freed make room for one twice as wide.
    packer.Free(cells[5]);
    packer.Free(cells[6]);
    const std::optional<ShelfPacker::Cell> wide = packer.Place(64, 32);
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->x, cells[5].x);
    EXPECT_EQ(wide->y, cells[5].y);
    EXPECT_FALSE(packer.Place(32, 32).has_value()) << "full again";

    // Emptied, the whole square is free for any height.
    packer.Free(*wide);
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i != 5 && i != 6) {
            packer.Free(cells[i]);
        }
    }
    EXPECT_TRUE(packer.IsEmpty());
    EXPECT_TRUE(packer.Place(128, 128).has_value());
}

// A short rectangle does not take a shelf more than twice its height, and a tall one never
// shares a short shelf.
TEST(ShelfPackerTest, ShelvesKeepToTheirHeight) {
    ShelfPacker packer(256);
    const ShelfPacker::Cell tall = *packer.Place(16, 64);
    EXPECT_EQ(packer.Place(16, 40)->y, tall.y) << "at least half as tall: the same shelf";
    const ShelfPacker::Cell shortCell = *packer.Place(16, 16);
    EXPECT_EQ(shortCell.y, 64) << "a shelf of its own";
    EXPECT_EQ(shortCell.height, 16);
    EXPECT_EQ(packer.Place(16, 20)->y, 80) << "taller than the short shelf";
}

TEST(ShelfPackerTest, RefusesWhatCannotFit) {
    ShelfPacker packer(64);
    EXPECT_FALSE(packer.Place(65, 8).has_value());
    EXPECT_FALSE(packer.Place(8, 65).has_value());
    EXPECT_FALSE(packer.Place(0, 8).has_value());
    EXPECT_TRUE(packer.Place(64, 64).has_value());
    EXPECT_FALSE(packer.Place(1, 1).has_value());
}

} // namespace
} // namespace lantern
