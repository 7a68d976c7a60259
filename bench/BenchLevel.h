#pragma once

#include "core/Math.h"
#include "core/Random.h"

#include <vector>

namespace lantern {

// The level every level benchmark measures on, so physics and navigation figures describe one
// scene: a 60 x 60 floor and 199 boxes on a jittered 15 x 15 grid, every ninth cell and the
// middle one left open; every fifth box is on the hider layer.
constexpr int BENCH_GRID = 15;
// [Units: world units] the side of one grid cell.
constexpr float BENCH_CELL = 4.0f;
constexpr int BENCH_WALL_LAYER = 0;
constexpr int BENCH_HIDER_LAYER = 6;

struct BoxPlacement {
    // [Units: world units] world centre and full edge lengths.
    Vec3 center;
    Vec3 size;
    int layer;
};

// The floor first, then the boxes.
inline std::vector<BoxPlacement> BenchLevelBoxes() {
    constexpr float SIDE = BENCH_GRID * BENCH_CELL;
    std::vector<BoxPlacement> boxes;
    boxes.push_back({{0, -0.5f, 0}, {SIDE, 1, SIDE}, BENCH_WALL_LAYER});
    Random layout(11);
    for (int i = 0; i < BENCH_GRID; ++i) {
        for (int j = 0; j < BENCH_GRID; ++j) {
            int cell = i * BENCH_GRID + j;
            if (cell % 9 == 4 || cell == BENCH_GRID * BENCH_GRID / 2) {
                continue;
            }
            Vec3 size{layout.RandomFloat(1.0f, 2.5f), 2.0f, layout.RandomFloat(1.0f, 2.5f)};
            float slackX = (BENCH_CELL - size.x - 1.5f) * 0.5f;
            float slackZ = (BENCH_CELL - size.z - 1.5f) * 0.5f;
            Vec3 at{(i + 0.5f) * BENCH_CELL - SIDE * 0.5f + layout.RandomFloat(-slackX, slackX), 1,
                    (j + 0.5f) * BENCH_CELL - SIDE * 0.5f + layout.RandomFloat(-slackZ, slackZ)};
            boxes.push_back({at, size, boxes.size() % 5 == 0 ? BENCH_HIDER_LAYER : BENCH_WALL_LAYER});
        }
    }
    return boxes;
}

} // namespace lantern
