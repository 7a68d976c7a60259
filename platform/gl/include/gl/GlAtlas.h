#pragma once

#include "core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lantern {

class GlTexture;
class ShelfPacker;

// Where a picture lies in a texture: the texture to bind and the corners of the picture in its
// texture coordinates, t growing downwards (t of the top row < t of the bottom row).
struct GlAtlasRegion {
    const GlTexture* texture = nullptr;
    Vec2 uvTopLeft{0, 0};
    Vec2 uvBottomRight{1, 1};
    // [Units: px] the picture's size.
    int width = 0;
    int height = 0;
    // Where GlAtlas keeps it: the page and the cell's top-left corner; page -1 for a texture of
    // its own.
    int page = -1;
    int cellX = 0;
    int cellY = 0;
    int cellWidth = 0;
    int cellHeight = 0;

    bool IsNull() const { return texture == nullptr; }
    // [Limit: 0 to 1] the texture point at these fractions of the picture, across from the left
    // and down from the top.
    Vec2 At(Vec2 fraction) const;
    bool operator==(const GlAtlasRegion&) const = default;
};

// Small pictures gathered into a few large textures, the pages, so that an interface drawn from
// them binds a page where it bound a texture per picture and its consecutive elements share one
// draw. Each picture looks as it would as a texture of its own: its smaller levels are made from
// it alone, and a frame of copies of its own edge pixels around it, 2^MIP_LEVELS pixels wide,
// stands in for clamping at its edges, so that filtering never reaches a neighbour. Cells start
// and end on multiples of that width, so every level holds the same layout halved. A picture
// too large for a page gets a texture of its own. Needs a current GL context for its whole life.
class GlAtlas {
public:
    // [Units: px] the side of a page.
    static constexpr int PAGE_SIDE = 1024;
    // The smaller levels a page has. A picture drawn more than 2^MIP_LEVELS times smaller than it
    // is (a screen popping up from nothing) is sampled from the smallest of them.
    static constexpr int MIP_LEVELS = 3;

    GlAtlas();
    ~GlAtlas();
    GlAtlas(const GlAtlas&) = delete;
    GlAtlas& operator=(const GlAtlas&) = delete;

    // [Units: px, Limit: > 0] copies a picture of width * height RGBA8 pixels, rows from the top,
    // in. A null region when a size is not positive or there are no pixels.
    GlAtlasRegion Add(int width, int height, const uint8_t* rgba);
    // Gives back the room of a region that Add returned; another picture may take it.
    void Remove(const GlAtlasRegion& region);
    // Pages made so far.
    int PageCount() const;

private:
    struct Page;

    GlAtlasRegion AddToPage(int pageIndex, int width, int height, const uint8_t* rgba);
    GlAtlasRegion AddAlone(int width, int height, const uint8_t* rgba);
    void WriteLevel(const GlTexture& texture, int level, int cellX, int cellY, int cellWidth, int cellHeight,
                    int width, int height, const uint8_t* rgba);

    std::vector<Page> pages;
    // Pictures too large for a page.
    std::vector<std::unique_ptr<GlTexture>> alone;
    // One cell's pixels on their way to a page, kept so that adding allocates little.
    std::vector<uint8_t> framed;
};

} // namespace lantern
