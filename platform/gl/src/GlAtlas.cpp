#include "gl/GlAtlas.h"

#include "GlTexture.h"
#include "ShelfPacker.h"
#include "gl/MipChain.h"

#include <algorithm>
#include <cstring>

namespace lantern {

namespace {

// [Units: px] the frame of edge copies around each picture, and the step cells are laid on:
// one texel of the smallest level.
constexpr int FRAME = 1 << GlAtlas::MIP_LEVELS;

int RoundUpToFrame(int length) {
    return (length + FRAME - 1) / FRAME * FRAME;
}

} // namespace

struct GlAtlas::Page {
    std::unique_ptr<GlTexture> texture;
    ShelfPacker shelves{PAGE_SIDE};
};

Vec2 GlAtlasRegion::At(Vec2 fraction) const {
    return {uvTopLeft.x + (uvBottomRight.x - uvTopLeft.x) * fraction.x,
            uvTopLeft.y + (uvBottomRight.y - uvTopLeft.y) * fraction.y};
}

GlAtlas::GlAtlas() = default;

GlAtlas::~GlAtlas() = default;

int GlAtlas::PageCount() const {
    return static_cast<int>(pages.size());
}

GlAtlasRegion GlAtlas::Add(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        return {};
    }
    if (RoundUpToFrame(width + 2 * FRAME) > PAGE_SIDE || RoundUpToFrame(height + 2 * FRAME) > PAGE_SIDE) {
        return AddAlone(width, height, rgba);
    }
    for (int page = 0; page < PageCount(); ++page) {
        if (GlAtlasRegion region = AddToPage(page, width, height, rgba); !region.IsNull()) {
            return region;
        }
    }
    std::unique_ptr<GlTexture> texture = GlTexture::Blank(PAGE_SIDE, PAGE_SIDE, MIP_LEVELS);
    if (texture == nullptr) {
        return {};
    }
    pages.push_back(Page{.texture = std::move(texture)});
    return AddToPage(PageCount() - 1, width, height, rgba);
}

void GlAtlas::Remove(const GlAtlasRegion& region) {
    if (region.IsNull()) {
        return;
    }
    if (region.page < 0) {
        std::erase_if(alone, [&region](const std::unique_ptr<GlTexture>& texture) {
            return texture.get() == region.texture;
        });
        return;
    }
    if (region.page < PageCount()) {
        pages[region.page].shelves.Free(
            {.x = region.cellX, .y = region.cellY, .width = region.cellWidth, .height = region.cellHeight});
    }
}

GlAtlasRegion GlAtlas::AddToPage(int pageIndex, int width, int height, const uint8_t* rgba) {
    Page& page = pages[pageIndex];
    const std::optional<ShelfPacker::Cell> cell =
        page.shelves.Place(RoundUpToFrame(width + 2 * FRAME), RoundUpToFrame(height + 2 * FRAME));
    if (!cell.has_value()) {
        return {};
    }
    // The picture's own smaller levels, each copied into the same cell halved.
    WriteLevel(*page.texture, 0, cell->x, cell->y, cell->width, cell->height, width, height, rgba);
    MipLevel level{.width = width, .height = height};
    const uint8_t* above = rgba;
    for (int step = 1; step <= MIP_LEVELS; ++step) {
        level = MipChain::Halve(level.width, level.height, above);
        above = level.rgba.data();
        WriteLevel(*page.texture, step, cell->x >> step, cell->y >> step, cell->width >> step,
                   cell->height >> step, level.width, level.height, above);
    }
    constexpr float PAGE = static_cast<float>(PAGE_SIDE);
    const float left = static_cast<float>(cell->x + FRAME);
    const float topRow = static_cast<float>(cell->y + FRAME);
    return GlAtlasRegion{.texture = page.texture.get(),
                         .uvTopLeft = {left / PAGE, topRow / PAGE},
                         .uvBottomRight = {(left + static_cast<float>(width)) / PAGE,
                                           (topRow + static_cast<float>(height)) / PAGE},
                         .width = width,
                         .height = height,
                         .page = pageIndex,
                         .cellX = cell->x,
                         .cellY = cell->y,
                         .cellWidth = cell->width,
                         .cellHeight = cell->height};
}

GlAtlasRegion GlAtlas::AddAlone(int width, int height, const uint8_t* rgba) {
    std::unique_ptr<GlTexture> texture = GlTexture::FromRgba(width, height, rgba);
    if (texture == nullptr) {
        return {};
    }
    alone.push_back(std::move(texture));
    return GlAtlasRegion{.texture = alone.back().get(), .width = width, .height = height};
}

void GlAtlas::WriteLevel(const GlTexture& texture, int level, int cellX, int cellY, int cellWidth,
                         int cellHeight, int width, int height, const uint8_t* rgba) {
    // The picture sits one frame in from the cell's corner; every pixel of the frame and of the
    // rounding beyond it repeats the nearest edge pixel, as clamping would.
    const int frame = FRAME >> level;
    framed.resize(static_cast<size_t>(cellWidth) * static_cast<size_t>(cellHeight) * 4);
    for (int y = 0; y < cellHeight; ++y) {
        const int fromY = std::clamp(y - frame, 0, height - 1);
        const uint8_t* row = rgba + static_cast<size_t>(fromY) * static_cast<size_t>(width) * 4;
        uint8_t* out = framed.data() + static_cast<size_t>(y) * static_cast<size_t>(cellWidth) * 4;
        for (int x = 0; x < cellWidth; ++x) {
            const int fromX = std::clamp(x - frame, 0, width - 1);
            std::memcpy(out + static_cast<size_t>(x) * 4, row + static_cast<size_t>(fromX) * 4, 4);
        }
    }
    texture.Write(level, cellX, cellY, cellWidth, cellHeight, framed.data());
}

} // namespace lantern
