#include "gl/GlTextCache.h"

#include "core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace lantern {

struct GlTextCache::Font {
    TTF_Font* font = nullptr;

    ~Font() {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
};

namespace {

int WrappedAlign(LineAlignment alignment) {
    switch (alignment) {
    case LineAlignment::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case LineAlignment::Center:
        return TTF_WRAPPED_ALIGN_CENTER;
    case LineAlignment::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// True for an empty string as well, though Get turns that away before Render can ask.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; });
}

} // namespace

GlTextCache::GlTextCache(Log& log, GlAtlas& atlas) : log(log), atlas(atlas) {
    started = TTF_Init() == 0;
    if (!started) {
        log.Error(std::string("text is not drawn: the font library does not start: ") + TTF_GetError());
    }
}

GlTextCache::~GlTextCache() {
    for (const auto& [text, looks] : entries) {
        for (const Entry& entry : looks) {
            atlas.Remove(entry.region);
        }
    }
    entries.clear();
    // Fonts close before the library they belong to is shut down.
    fonts.clear();
    if (started) {
        TTF_Quit();
    }
}

GlAtlasRegion GlTextCache::Get(const std::string& text, const std::string& fontFile, int pixelSize,
                               int wrapWidth, LineAlignment alignment) {
    if (text.empty() || pixelSize < 1 || !started) {
        return {};
    }
    wrapWidth = std::max(wrapWidth, 0);
    auto found = entries.find(text);
    if (found == entries.end()) {
        found = entries.emplace(text, std::vector<Entry>()).first;
    }
    for (Entry& entry : found->second) {
        if (entry.pixelSize == pixelSize && entry.wrapWidth == wrapWidth && entry.alignment == alignment &&
            entry.fontFile == fontFile) {
            entry.lastUsed = frame;
            return entry.region;
        }
    }
    Entry entry;
    entry.fontFile = fontFile;
    entry.pixelSize = pixelSize;
    entry.wrapWidth = wrapWidth;
    entry.alignment = alignment;
    entry.region = Render(text, fontFile, pixelSize, wrapWidth, alignment);
    entry.lastUsed = frame;
    found->second.push_back(std::move(entry));
    return found->second.back().region;
}

void GlTextCache::EndFrame() {
    ++frame;
    for (auto text = entries.begin(); text != entries.end();) {
        std::erase_if(text->second, [this](const Entry& entry) {
            const bool unused = frame - entry.lastUsed > EVICT_AFTER_FRAMES;
            if (unused) {
                atlas.Remove(entry.region);
            }
            return unused;
        });
        text = text->second.empty() ? entries.erase(text) : std::next(text);
    }
}

int GlTextCache::Size() const {
    size_t count = 0;
    for (const auto& [text, looks] : entries) {
        count += looks.size();
    }
    return static_cast<int>(count);
}

// Fonts are keyed by file alone, so `pixelSize` counts only at the first opening; Render sets the
// wanted size every time.
GlTextCache::Font* GlTextCache::OpenFont(const std::string& fontFile, int pixelSize) {
    auto found = fonts.find(fontFile);
    if (found != fonts.end()) {
        return found->second->font != nullptr ? found->second.get() : nullptr;
    }
    auto font = std::make_unique<Font>();
    font->font = TTF_OpenFont(fontFile.c_str(), pixelSize);
    if (font->font == nullptr) {
        // Remembered as missing, so the error is reported once and not retried every frame.
        log.Error("text is not drawn: cannot open font '" + fontFile + "': " + TTF_GetError());
    }
    // Taken before the move below empties `font`; the object itself keeps its address inside the
    // map.
    Font* opened = font->font != nullptr ? font.get() : nullptr;
    fonts.emplace(fontFile, std::move(font));
    return opened;
}

GlAtlasRegion GlTextCache::Render(const std::string& text, const std::string& fontFile, int pixelSize,
                                  int wrapWidth, LineAlignment alignment) {
    Font* font = OpenFont(fontFile, pixelSize);
    if (font == nullptr) {
        return {};
    }
    // One open font serves every size: sizes change rarely (with the window), and each text is
    // drawn only once per look.
    if (TTF_SetFontSize(font->font, pixelSize) != 0) {
        log.Error("cannot set font '" + fontFile + "' to " + std::to_string(pixelSize) +
                  " px: " + TTF_GetError());
        return {};
    }
    TTF_SetFontWrappedAlign(font->font, WrappedAlign(alignment));
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(
        font->font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (rendered == nullptr) {
        // Blank text has no width to draw; that is not a fault.
        if (!IsBlank(text)) {
            log.Error("cannot draw text '" + text + "': " + TTF_GetError());
        }
        return {};
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (converted == nullptr) {
        log.Error("cannot convert text '" + text + "' to RGBA: " + SDL_GetError());
        return {};
    }
    const int width = converted->w;
    const int height = converted->h;
    const size_t row = static_cast<size_t>(width) * 4;
    pixels.resize(row * static_cast<size_t>(height));
    SDL_LockSurface(converted);
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels.data() + row * static_cast<size_t>(y),
                    static_cast<const unsigned char*>(converted->pixels) +
                        static_cast<size_t>(y) * converted->pitch,
                    row);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return atlas.Add(width, height, pixels.data());
}

} // namespace lantern
