#include "UiScene.h"

#include "interface/GridLayout.h"

#include <vector>

namespace lantern::testing {
namespace {

using GridLayoutTest = UiScene;

TEST_F(GridLayoutTest, ActiveChildrenFillCentredRowsFromTheTopAndHiddenOnesLeaveNoGap) {
    UiRect* grid = Element("Grid", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 600});
    auto* layout = grid->Object().AddComponent<GridLayout>();
    layout->cellSize = {100, 80};
    layout->spacing = {20, 10};
    layout->columns = 3;
    std::vector<UiRect*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(Element("Cell" + std::to_string(i), &grid->Object(), {0, 0}, {0, 0}, {1, 1}));
    }
    cells[1]->Object().SetActive(false);
    Frame();

    // The grid spans x 300..700 and y 700..1300 on the 1000 x 2000 screen; three cells and two
    // gaps are 340 wide, so the first column starts 30 in from the grid's left edge.
    const Rect expected[] = {
        {{330, 1220}, {100, 80}}, {{0, 0}, {0, 0}},         {{450, 1220}, {100, 80}},
        {{570, 1220}, {100, 80}}, {{330, 1130}, {100, 80}},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        if (i == 1) {
            continue;
        }
        Rect placed = cells[i]->ScreenRect();
        EXPECT_NEAR(placed.min.x, expected[i].min.x, 1e-3);
        EXPECT_NEAR(placed.min.y, expected[i].min.y, 1e-3);
        EXPECT_NEAR(placed.size.x, expected[i].size.x, 1e-3);
        EXPECT_NEAR(placed.size.y, expected[i].size.y, 1e-3);
    }

    // Shown again, the child takes its place in the order at once.
    cells[1]->Object().SetActive(true);
    layout->Arrange();
    EXPECT_NEAR(cells[1]->ScreenRect().min.x, 450, 1e-3);
    EXPECT_NEAR(cells[4]->ScreenRect().min.x, 450, 1e-3);
    EXPECT_NEAR(cells[4]->ScreenRect().min.y, 1130, 1e-3);
}

} // namespace
} // namespace lantern::testing
