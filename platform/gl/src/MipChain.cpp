#include "gl/MipChain.h"

#include <algorithm>

namespace lantern {

MipLevel MipChain::Halve(int width, int height, const uint8_t* rgba) {
    MipLevel level{.width = std::max(1, width / 2), .height = std::max(1, height / 2)};
    level.rgba.resize(static_cast<size_t>(level.width) * static_cast<size_t>(level.height) * 4);
    // A side of length 1 stays 1: its one row or column is used twice.
    const int stepX = width > 1 ? 1 : 0;
    const int stepY = height > 1 ? 1 : 0;
    auto at = [&](int x, int y, int channel) {
        return static_cast<unsigned>(
            rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4 + channel]);
    };
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            const int left = x * 2;
            const int top = y * 2;
            for (int channel = 0; channel < 4; ++channel) {
                const unsigned sum = at(left, top, channel) + at(left + stepX, top, channel) +
                                     at(left, top + stepY, channel) + at(left + stepX, top + stepY, channel);
                level.rgba[(static_cast<size_t>(y) * static_cast<size_t>(level.width) + x) * 4 + channel] =
                    static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return level;
}

std::vector<MipLevel> MipChain::Below(int width, int height, const uint8_t* rgba) {
    std::vector<MipLevel> levels;
    while (width > 1 || height > 1) {
        levels.push_back(Halve(width, height, rgba));
        width = levels.back().width;
        height = levels.back().height;
        rgba = levels.back().rgba.data();
    }
    return levels;
}

} // namespace lantern
