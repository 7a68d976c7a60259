#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lantern {

// A picture read from a file: RGBA8 pixels, rows from the top, packed.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// A PNG (or any picture SDL2_image reads), converted to RGBA; false with `error` naming the file.
bool ReadRgbaPicture(const std::string& path, RgbaPicture& picture, std::string& error);

// An RGBA8 2D texture, clamped at its edges. The first row of the pixel data is the image's top
// and sits at texture coordinate t = 0, so a picture drawn with t growing downwards is upright.
class GlTexture {
public:
    // `rgba` holds width * height * 4 bytes, rows from the top. `smooth` picks linear filtering
    // (with mipmaps) over nearest. nullptr when a size is not positive or the data is missing.
    static std::unique_ptr<GlTexture> FromRgba(int width, int height, const uint8_t* rgba,
                                               bool smooth = true);
    // [Units: px, Limit: width, height > 0, levels >= 0] a smooth texture whose levels 0 to `levels`
    // (each half the one above) are allocated but not filled; Write fills them. nullptr when a
    // size is not positive.
    static std::unique_ptr<GlTexture> Blank(int width, int height, int levels);
    // A PNG (or any picture SDL2_image reads), converted to RGBA; nullptr with `error` naming the file.
    static std::unique_ptr<GlTexture> FromFile(const std::string& path, std::string& error);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // [Units: texels of `level`] copies width * height RGBA8 pixels, rows from the top, into the
    // level at (x, y) from its top-left.
    void Write(int level, int x, int y, int width, int height, const uint8_t* rgba) const;
    // Binds to texture unit `unit` (0 = GL_TEXTURE0).
    void Bind(int unit) const;
    int Width() const { return width; }
    int Height() const { return height; }
    unsigned Id() const { return id; }

private:
    GlTexture(unsigned id, int width, int height) : id(id), width(width), height(height) {}

    unsigned id = 0;
    int width = 0;
    int height = 0;
};

} // namespace lantern
