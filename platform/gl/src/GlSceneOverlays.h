#pragma once

#include "GlOverlayBatch.h"

namespace lantern {

class Engine;
struct GlSceneCamera;
struct RenderScene;

// The overlay vertices of one frame, by the pass that draws them.
struct GlSceneOverlays {
    // What lies on the ground: blob shadows and the spots' ground fans.
    GlOverlayBatch::Range shadows;
    GlOverlayBatch::Range particles;
    GlOverlayBatch::Range lines;
};

// Clears `batch` and fills it with the frame's blob shadows, ground fans, particle bursts and
// debug lines.
GlSceneOverlays BuildOverlays(const Engine& engine, const RenderScene& scene, const GlSceneCamera& camera,
                              GlOverlayBatch& batch);

} // namespace lantern
