#pragma once

#include "render/RenderBackend.h"

namespace lantern {

// Draws nothing; counts the frames it was asked for.
class NullRenderBackend : public RenderBackend {
public:
    void DrawFrame(Engine& engine) override { framesDrawn += 1; }
    bool DrawsPictures() const override { return false; }
    int FramesDrawn() const { return framesDrawn; }

private:
    int framesDrawn = 0;
};

} // namespace lantern
