#pragma once

#include <cstdint>

namespace lantern {

template <class T> class FieldList;

// One level: the gameplay scene to load ("Level " followed by `mapId`) and how many of each
// item to place on it. Each count must not exceed the markers of its kind in that scene.
struct LevelData {
    int32_t mapId = 0;
    int32_t coin = 0;
    int32_t diamond = 0;
    int32_t pond = 0;
    int32_t door = 0;
    int32_t speed = 0;

    static void Describe(FieldList<LevelData>& record);
};

} // namespace lantern
