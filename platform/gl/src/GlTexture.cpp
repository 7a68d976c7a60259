#include "GlTexture.h"

#include "GlApi.h"
#include "gl/MipChain.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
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

std::unique_ptr<GlTexture> GlTexture::Blank(int width, int height, int levels) {
    if (width <= 0 || height <= 0 || levels < 0) {
        return nullptr;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    for (int level = 0; level <= levels; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, std::max(1, width >> level),
                     std::max(1, height >> level), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return std::unique_ptr<GlTexture>(new GlTexture(id, width, height));
}

void GlTexture::Write(int level, int x, int y, int width, int height, const uint8_t* rgba) const {
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, level, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool ReadRgbaPicture(const std::string& path, RgbaPicture& picture, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        error = "cannot read picture '" + path + "': " + IMG_GetError();
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (converted == nullptr) {
        error = "cannot convert picture '" + path + "' to RGBA: " + SDL_GetError();
        return false;
    }
    // Surface rows may be padded; pictures are packed.
    picture.width = converted->w;
    picture.height = converted->h;
    const size_t row = static_cast<size_t>(picture.width) * 4;
    picture.rgba.resize(row * static_cast<size_t>(picture.height));
    SDL_LockSurface(converted);
    for (int y = 0; y < picture.height; ++y) {
        const auto* source = static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch;
        std::memcpy(picture.rgba.data() + row * static_cast<size_t>(y), source, row);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    if (picture.width <= 0 || picture.height <= 0) {
        error = "picture '" + path + "' is empty";
        return false;
    }
    return true;
}

std::unique_ptr<GlTexture> GlTexture::FromFile(const std::string& path, std::string& error) {
    RgbaPicture picture;
    if (!ReadRgbaPicture(path, picture, error)) {
        return nullptr;
    }
    return FromRgba(picture.width, picture.height, picture.rgba.data());
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &id);
}

void GlTexture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id);
}

} // namespace lantern
