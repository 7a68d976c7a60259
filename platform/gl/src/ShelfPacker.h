#pragma once

#include <optional>
#include <vector>

namespace lantern {

// Places rectangles in a square without overlap, in shelves: rows laid from the top down, each
// as tall as the rectangle that opened it, filled from the left. A rectangle goes on the least
// tall shelf with a wide enough gap that is at least as tall as it and at most twice as tall,
// so that short rectangles do not use up tall rows. Freed room is used again; a shelf left
// empty at the bottom of the pile is taken away, so its rows can open a shelf of another height.
class ShelfPacker {
public:
    struct Cell {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // [Units: px, Limit: > 0]
    explicit ShelfPacker(int size);

    // [Units: px, Limit: > 0] a free place of this size, or nothing when there is no room.
    std::optional<Cell> Place(int width, int height);
    // Gives back a cell that Place returned.
    void Free(const Cell& cell);
    bool IsEmpty() const { return shelves.empty(); }

private:
    // A run of free columns of a shelf.
    struct Gap {
        int x = 0;
        int width = 0;
    };
    struct Shelf {
        int y = 0;
        int height = 0;
        // Left to right, never touching each other.
        std::vector<Gap> gaps;
    };

    std::optional<Cell> PlaceOn(Shelf& shelf, int width);
    bool IsEmpty(const Shelf& shelf) const;

    int size;
    // Top to bottom; the last one ends at `top`.
    std::vector<Shelf> shelves;
    int top = 0;
};

} // namespace lantern
