#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace lantern {

// An RGBA8 2D texture, clamped at its edges. The first row of the pixel data is the image's top
// and sits at texture coordinate t = 0, so a picture drawn with t growing downwards is upright.
class GlTexture {
public:
    // `rgba` holds width * height * 4 bytes, rows from the top. `smooth` picks linear filtering
    // (with mipmaps) over nearest. nullptr when a size is not positive or the data is missing.
    static std::unique_ptr<GlTexture> FromRgba(int width, int height, const uint8_t* rgba,
                                               bool smooth = true);
    // A PNG (or any picture SDL2_image reads), converted to RGBA; nullptr with `error` naming the file.
    static std::unique_ptr<GlTexture> FromFile(const std::string& path, std::string& error);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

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
