#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/TypeRegistry.h"

namespace lantern {

// Places the active children of its element in rows of `columns` equal cells, left to right
// and then downward, the block of columns centred and the first row at the element's top
// edge. Each child's rectangle is anchored to that top edge and sized to a cell. Children are
// arranged every frame, and at once by Arrange after children were added or shown.
class GridLayout : public Component {
public:
    // [Units: parent units, Limit: > 0] one cell's width and height.
    Vec2 cellSize{100, 100};
    // [Units: parent units, Limit: >= 0] the gaps between columns (x) and between rows (y).
    Vec2 spacing{0, 0};
    // [Limit: >= 1] cells per row; lower values count as 1.
    int columns = 1;

    void Arrange();

    static void Describe(TypeBuilder<GridLayout>& type);

protected:
    void OnFrame() override { Arrange(); }
};

} // namespace lantern
