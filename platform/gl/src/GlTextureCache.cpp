/*
 * Looks up material textures by path, loading each on first request and falling back to a white
 * pixel.
 */
#include "GlTextureCache.h"

#include "content/ContentLibrary.h"
#include "core/Log.h"

#include <cstdint>

namespace lantern {

GlTextureCache::GlTextureCache(ContentLibrary* content, Log& log) : content(content), log(log) {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    // White leaves a colour multiplied with it unchanged.
    white = GlTexture::FromRgba(1, 1, pixel, false);
}

const GlTexture& GlTextureCache::Find(const std::string& path) {
    if (path.empty()) {
        return *white;
    }
    auto found = byPath.find(path);
    if (found == byPath.end()) {
        std::string error;
        std::unique_ptr<GlTexture> texture;
        if (content == nullptr) {
            error = "cannot read picture '" + path + "': no content library to find it in";
        } else {
            texture = GlTexture::FromFile(content->FullPath(path), error);
        }
        if (texture == nullptr) {
            log.Error("material texture: " + error);
        }
        // A failed load is stored as null, which stops further attempts. Nothing here removes
        // entries, so returned references last as long as the cache.
        found = byPath.emplace(path, std::move(texture)).first;
    }
    return found->second != nullptr ? *found->second : *white;
}

} // namespace lantern
