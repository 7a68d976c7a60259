#pragma once

#include "core/Math.h"
#include "gl/GlAtlas.h"
#include "gl/GlFrameStats.h"
#include "gl/GlTextCache.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace lantern {

class ContentLibrary;
class Engine;
class GlProgram;
class Image;
class InterfaceMesh;
class Log;
class UiRect;
class TextLabel;
struct Picture;
struct RectPlacement;

// Draws the interface over the 3D view: every canvas the event system (InstallUi) counts as
// drawn, in its order (camera canvases, then overlays, each by sort order, then hierarchy
// order), each filling the screen; within a canvas its active elements in drawing order, so
// later siblings cover earlier ones. An element draws its image, then its text label.
//
// Images show their picture tinted by their colour, or a plain rectangle of their colour
// without one. A nine-part picture keeps its borders at one picture pixel per unit (so they
// follow the canvas scale). Fills start where the interface defines them: horizontal from the
// left, vertical from the bottom, both cropping the picture; radial clockwise from the top,
// around the centre, drawing a nine-part picture stretched. Text is drawn with the label's font,
// or the content's "fonts/DejaVuSans.ttf" when it names none, at the label's size times the
// canvas scale, wrapped to the element's width and aligned in its rectangle. A font path that
// leaves the content folder is reported once and its labels use the default font. Blending is on and depth
// testing off. Pictures and texts share the pages of one atlas, so each run of consecutive
// elements on one page is one draw call, and an interface that fits a page is one draw.
//
// Pictures are read once per file and kept; a picture that cannot be read is reported once and
// not drawn. Needs the window's GL context current for its whole life.
class GlInterfaceRenderer {
public:
    // `content` finds the font; without it text is not drawn (reported once).
    GlInterfaceRenderer(ContentLibrary* content, Log& log);
    ~GlInterfaceRenderer();
    GlInterfaceRenderer(const GlInterfaceRenderer&) = delete;
    GlInterfaceRenderer& operator=(const GlInterfaceRenderer&) = delete;

    // [Units: px, Limit: > 0] draws into the bound framebuffer of this size, adding its draw
    // calls and triangles to `stats`. Leaves depth testing, face culling and blending switched
    // on or off as it found them.
    void Draw(Engine& engine, int width, int height, GlFrameStats& stats);

private:
    void AddElement(const UiRect& element, Vec2 screenSize, float canvasScale);
    void AddImage(const Image& image, const RectPlacement& placement);
    void AddText(const TextLabel& label, const RectPlacement& placement, float canvasScale);
    GlAtlasRegion PictureRegion(const Picture& picture);
    const std::string& FontFileOf(const TextLabel& label);
    void Submit(int width, int height, GlFrameStats& stats);

    ContentLibrary* content;
    Log& log;
    std::string fontFile;
    // The file of each font a label has named, by its content path.
    std::unordered_map<std::string, std::string> labelFontFiles;
    bool reportedNoInterface = false;
    std::unique_ptr<GlProgram> program;
    int screenSizeUniform = -1;
    int pictureUniform = -1;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    // [Units: bytes] the size of the vertex buffer's store.
    long bufferCapacity = 0;
    // Declared before what keeps regions in it, which go first.
    GlAtlas atlas;
    // What a plain rectangle shows, tinted.
    GlAtlasRegion white;
    // By file on disk; a null region for a file that could not be read.
    std::unordered_map<std::string, GlAtlasRegion> pictures;
    GlTextCache textCache;
    std::unique_ptr<InterfaceMesh> mesh;
    // One canvas's elements in drawing order, kept between frames.
    std::vector<UiRect*> elements;
};

} // namespace lantern
