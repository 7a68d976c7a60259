#include "ShelfPacker.h"

#include <algorithm>

namespace lantern {

ShelfPacker::ShelfPacker(int size) : size(size) {}

std::optional<ShelfPacker::Cell> ShelfPacker::Place(int width, int height) {
    if (width <= 0 || height <= 0 || width > size || height > size) {
        return std::nullopt;
    }
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves) {
        const bool fits = shelf.height >= height && shelf.height <= 2 * height;
        const bool roomy = std::any_of(shelf.gaps.begin(), shelf.gaps.end(),
                                       [width](const Gap& gap) { return gap.width >= width; });
        if (fits && roomy && (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    if (best != nullptr) {
        return PlaceOn(*best, width);
    }
    if (top + height > size) {
        return std::nullopt;
    }
    shelves.push_back({.y = top, .height = height, .gaps = {{0, size}}});
    top += height;
    return PlaceOn(shelves.back(), width);
}

std::optional<ShelfPacker::Cell> ShelfPacker::PlaceOn(Shelf& shelf, int width) {
    for (auto gap = shelf.gaps.begin(); gap != shelf.gaps.end(); ++gap) {
        if (gap->width < width) {
            continue;
        }
        const Cell cell{.x = gap->x, .y = shelf.y, .width = width, .height = shelf.height};
        gap->x += width;
        gap->width -= width;
        if (gap->width == 0) {
            shelf.gaps.erase(gap);
        }
        return cell;
    }
    return std::nullopt;
}

void ShelfPacker::Free(const Cell& cell) {
    auto shelf =
        std::find_if(shelves.begin(), shelves.end(), [&cell](const Shelf& s) { return s.y == cell.y; });
    if (shelf == shelves.end()) {
        return;
    }
    std::vector<Gap>& gaps = shelf->gaps;
    auto after = std::find_if(gaps.begin(), gaps.end(), [&cell](const Gap& gap) { return gap.x > cell.x; });
    auto at = gaps.insert(after, Gap{cell.x, cell.width});
    // Joined with the gaps it touches, so that a wide rectangle fits again where narrow ones were.
    if (auto next = std::next(at); next != gaps.end() && at->x + at->width == next->x) {
        at->width += next->width;
        gaps.erase(next);
    }
    if (at != gaps.begin()) {
        auto previous = std::prev(at);
        if (previous->x + previous->width == at->x) {
            previous->width += at->width;
            gaps.erase(at);
        }
    }
    while (!shelves.empty() && IsEmpty(shelves.back())) {
        top = shelves.back().y;
        shelves.pop_back();
    }
}

bool ShelfPacker::IsEmpty(const Shelf& shelf) const {
    return shelf.gaps.size() == 1 && shelf.gaps.front().x == 0 && shelf.gaps.front().width == size;
}

} // namespace lantern
