#pragma once

#include "GlSceneShaders.h"
#include "core/Math.h"

namespace lantern {

class GlProgram;
struct RenderScene;

// The lights of one frame, in the shape the mesh shader takes them.
struct GlSceneLights {
    Color skyAmbient;
    Color groundAmbient;
    // The way the sun's light travels, unit length; the sun's colour is black without a sun.
    Vec3 sunDirection = {0, -1, 0};
    Vec3 sunColor;
    int spotCount = 0;
    float spotPosition[MAX_SPOT_LIGHTS * 3] = {};
    float spotDirection[MAX_SPOT_LIGHTS * 3] = {};
    float spotColor[MAX_SPOT_LIGHTS * 3] = {};
    float spotShape[MAX_SPOT_LIGHTS * 3] = {};
};

// The first directional light, and the spot lights nearest to `eye` when there are more than
// the shader takes.
GlSceneLights CollectLights(const RenderScene& scene, Vec3 eye, Color skyAmbient, Color groundAmbient);
// Sets the light uniforms of the mesh program, which must be in use and built for
// lights.spotCount spots.
void ApplyLights(const GlProgram& program, const GlSceneLights& lights);

} // namespace lantern
