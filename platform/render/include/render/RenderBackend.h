#pragma once

namespace lantern {

class Engine;

// The drawing side: a window and a GPU, or nothing. It knows nothing of components beyond
// what GatherRenderScene hands it; meshes and materials are its to upload and keep.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws one frame, at its end, once poses are written.
    virtual void DrawFrame(Engine& engine) = 0;
    // Whether the frames it draws are seen; when not, purely visual work is left out
    // (Engine::IsDrawn).
    virtual bool DrawsPictures() const { return true; }
};

} // namespace lantern
