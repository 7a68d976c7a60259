/*
 * Packs layer membership into one integer, so sets are built, tested and compared with plain bit
 * operations.
 */
#pragma once

#include <cstdint>
#include <initializer_list>

namespace lantern {

// A set of the layers 0 to 31, one bit each.
struct LayerMask {
    uint32_t bits = 0;

    // The range test comes first because shifting by a negative count or by 32 or more is
    // undefined.
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer & 1u) != 0; }
    static LayerMask Of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (int layer : layers) {
            // Layers out of range are skipped silently: {1, 3, 40} gives bits 2 + 8 = 10.
            if (layer >= 0 && layer < 32) {
                mask.bits |= 1u << layer;
            }
        }
        return mask;
    }
    static LayerMask All() { return {0xFFFFFFFFu}; }
    bool operator==(const LayerMask&) const = default;
};

} // namespace lantern
