#pragma once

#include <cstdint>
#include <vector>

namespace lantern {

// One level of a texture's mipmap chain: RGBA8 pixels, rows from the top.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// The smaller levels of a texture, made on the CPU by averaging each 2 x 2 block of the level
// above (a side of odd length drops its last row or column, as halving rounds down). Asking
// the driver for them instead costs a software renderer a shader compile of tens of
// milliseconds the first time, which lands in the game's very first frame.
class MipChain {
public:
    // [Limit: width, height > 0] the levels after the full-size one, down to 1 x 1; `rgba`
    // holds width * height * 4 bytes.
    static std::vector<MipLevel> Below(int width, int height, const uint8_t* rgba);
    // The next level down of a width x height level.
    static MipLevel Halve(int width, int height, const uint8_t* rgba);
};

} // namespace lantern
