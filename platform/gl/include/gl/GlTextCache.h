#pragma once

#include "gl/GlAtlas.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace lantern {

class Log;

// How the lines of a wrapped paragraph line up with each other.
enum class LineAlignment { Left, Center, Right };

// Text drawn once per distinct look (text, font, pixel size, wrap width, line alignment) into a
// picture of white glyphs on transparency in the atlas, to be tinted when drawn. A look that goes
// unused for EVICT_AFTER_FRAMES frames is dropped and its room in the atlas given back, so a
// label whose text changes every second (a countdown) keeps only its recent texts. Needs a
// current GL context for its whole life, and the atlas for longer.
class GlTextCache {
public:
    static constexpr int EVICT_AFTER_FRAMES = 300;

    GlTextCache(Log& log, GlAtlas& atlas);
    ~GlTextCache();
    GlTextCache(const GlTextCache&) = delete;
    GlTextCache& operator=(const GlTextCache&) = delete;

    // [Units: px, Limit: pixelSize > 0, wrapWidth >= 0 (0 breaks lines only at newlines)] where
    // the picture of this text in the font file is, or a null region for empty text and text that
    // cannot be drawn (reported once). Valid until the next EndFrame.
    GlAtlasRegion Get(const std::string& text, const std::string& fontFile, int pixelSize, int wrapWidth,
                      LineAlignment alignment);
    // Ends a frame of use: drops the looks not asked for in the last EVICT_AFTER_FRAMES frames.
    void EndFrame();
    // How many looks are kept.
    int Size() const;

private:
    struct Font;
    struct Entry {
        std::string fontFile;
        int pixelSize = 0;
        int wrapWidth = 0;
        LineAlignment alignment = LineAlignment::Left;
        // Null for a text that could not be drawn, so it is not tried every frame.
        GlAtlasRegion region;
        long lastUsed = 0;
    };

    GlAtlasRegion Render(const std::string& text, const std::string& fontFile, int pixelSize, int wrapWidth,
                         LineAlignment alignment);
    Font* OpenFont(const std::string& fontFile, int pixelSize);

    Log& log;
    GlAtlas& atlas;
    bool started = false;
    long frame = 0;
    // Keyed by text first, so a look-up with a label's own string allocates nothing.
    std::unordered_map<std::string, std::vector<Entry>> entries;
    std::unordered_map<std::string, std::unique_ptr<Font>> fonts;
    std::vector<unsigned char> pixels;
};

} // namespace lantern
