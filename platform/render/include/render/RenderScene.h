#pragma once

#include "core/DebugLines.h"

#include <vector>

namespace lantern {

class BlobShadow;
class DirectionalLight;
class Engine;
class ParticleEffect;
class Renderer;
class SpotLight;

// What is to be drawn now. The pointers are valid until the world next changes: use a scene
// within the frame it was gathered in.
struct RenderScene {
    // Enabled, with a mesh, on active objects.
    std::vector<const Renderer*> renderers;
    std::vector<const SpotLight*> spotLights;
    std::vector<const DirectionalLight*> directionalLights;
    std::vector<const BlobShadow*> shadows;
    // Playing ones.
    std::vector<const ParticleEffect*> particles;
    // This frame's debug lines; nullptr when nothing has drawn any.
    const std::vector<DebugLine>* debugLines = nullptr;
};

// The render system's scene (RenderSystem::GatherScene); an empty one without a render system.
const RenderScene& GatherRenderScene(const Engine& engine);

} // namespace lantern
