#include "GlTexture.h"

#include "GlApi.h"
#include "gl/MipChain.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

namespace lantern {

std::unique_ptr<GlTexture> GlTexture::FromRgba(int width, int height, const uint8_t* rgba, bool smooth) {
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        return nullptr;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (smooth) {
        int level = 0;
        for (const MipLevel& smaller : MipChain::Below(width, height, rgba)) {
            glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, smaller.width, smaller.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, smaller.rgba.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return std::unique_ptr<GlTexture>(new GlTexture(id, width, height));
}

std::unique_ptr<GlTexture> GlTexture::FromFile(const std::string& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        error = "cannot read picture '" + path + "': " + IMG_GetError();
        return nullptr;
    }
    // RGBA32 means the bytes lie in R, G, B, A order on any machine, as the upload expects.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        error = "cannot convert picture '" + path + "' to RGBA: " + SDL_GetError();
        return nullptr;
    }
    // Surface rows may be padded; the texture wants them packed.
    const int width = converted->w;
    const int height = converted->h;
    std::vector<uint8_t> packed(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_LockSurface(converted);
    for (int row = 0; row < height; ++row) {
        const auto* source = static_cast<const uint8_t*>(converted->pixels) + row * converted->pitch;
        // For a picture 3 pixels wide, row 1 starts at byte 12 of the packed buffer, whatever the
        // surface's pitch.
        std::memcpy(packed.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 4, source,
                    static_cast<size_t>(width) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    auto texture = FromRgba(width, height, packed.data());
    if (texture == nullptr) {
        error = "picture '" + path + "' is empty";
    }
    return texture;
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &id);
}

void GlTexture::Bind(int unit) const {
    // `unit` stays the active one afterwards, so later texture calls act on it.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id);
}

} // namespace lantern
