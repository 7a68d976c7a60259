#pragma once

#include "GlTexture.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace lantern {

class ContentLibrary;
class Log;

// Material pictures by content path, each read once. A picture that cannot be read is reported
// once and drawn as plain white from then on, so a bad path costs one error line, not one a frame.
class GlTextureCache {
public:
    GlTextureCache(ContentLibrary* content, Log& log);

    // The picture at `path`, or the white texture for an empty or unreadable path.
    const GlTexture& Find(const std::string& path);
    const GlTexture& White() const { return *white; }

private:
    ContentLibrary* content;
    Log& log;
    std::unique_ptr<GlTexture> white;
    // nullptr: tried and failed.
    std::unordered_map<std::string, std::unique_ptr<GlTexture>> byPath;
};

} // namespace lantern
