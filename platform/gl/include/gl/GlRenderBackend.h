#pragma once

#include "core/Math.h"
#include "gl/GlFrameStats.h"
#include "render/RenderBackend.h"

#include <functional>
#include <memory>

namespace lantern {

class ContentLibrary;
class GlInterfaceRenderer;
class GlSceneRenderer;

struct GlBackendDef {
    // [Units: pixels] the size of the surface drawn into, asked for every frame.
    std::function<void(int& width, int& height)> drawableSize;
    // Where material pictures, interface pictures and fonts are read from; nullptr: the
    // engine's content library, if it has one.
    ContentLibrary* content = nullptr;
    // The colour behind everything.
    Color clearColor = {0.47f, 0.66f, 0.84f, 1};
    // Light from above and from below where no light reaches (lit surfaces only).
    Color skyAmbient = {0.42f, 0.45f, 0.52f, 1};
    Color groundAmbient = {0.24f, 0.22f, 0.20f, 1};
};

// Draws each frame with OpenGL into the current context: clears it, draws the 3D world, then
// the interface over it. It does not swap buffers; the caller does. The GL context must be
// current whenever a frame is drawn and when the backend is destroyed, so destroy the engine
// that owns it before its window. GL resources are made on the first frame; if a shader does
// not build, the error is logged once and frames are only cleared.
class GlRenderBackend : public RenderBackend {
public:
    explicit GlRenderBackend(GlBackendDef def);
    ~GlRenderBackend() override;

    void DrawFrame(Engine& engine) override;
    // Draw calls and triangles of the last frame drawn, 3D and interface together.
    GlFrameStats LastFrameStats() const { return lastStats; }

private:
    void Start(Engine& engine);

    GlBackendDef def;
    std::unique_ptr<GlSceneRenderer> scene;
    std::unique_ptr<GlInterfaceRenderer> interface;
    bool started = false;
    GlFrameStats lastStats;
};

} // namespace lantern
