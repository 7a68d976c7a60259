#pragma once

#include "core/Math.h"

namespace lantern {

// An axis-aligned rectangle: its lower-left corner and its size (never negative).
struct Rect {
    Vec2 min;
    Vec2 size;

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    // Lower and left edges inside, upper and right edges outside, so that rectangles that
    // share an edge never both contain a point of it.
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x < min.x + size.x && point.y < min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace lantern
