#include "interface/GridLayout.h"

#include "core/WorldObject.h"
#include "interface/UiRect.h"

#include <algorithm>

namespace lantern {

void GridLayout::Arrange() {
    const int perRow = std::max(columns, 1);
    const float rowWidth = perRow * cellSize.x + (perRow - 1) * spacing.x;
    WorldObject& self = Object();
    int placed = 0;
    for (int i = 0; i < self.ChildCount(); ++i) {
        WorldObject* child = self.Child(i);
        UiRect* rect = child->GetComponent<UiRect>();
        if (!child->OwnActive() || rect == nullptr) {
            continue;
        }
        int column = placed % perRow;
        int row = placed / perRow;
        rect->anchorMin = {0.5f, 1.0f};
        rect->anchorMax = {0.5f, 1.0f};
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = cellSize;
        rect->anchoredPosition = {-rowWidth / 2 + cellSize.x / 2 + column * (cellSize.x + spacing.x),
                                  -(cellSize.y / 2 + row * (cellSize.y + spacing.y))};
        ++placed;
    }
}

void GridLayout::Describe(TypeBuilder<GridLayout>& type) {
    type.Name("GridLayout")
        .Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("columns", &GridLayout::columns);
}

} // namespace lantern
