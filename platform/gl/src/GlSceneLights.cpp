#include "GlSceneLights.h"

#include "GlApi.h"
#include "GlProgram.h"
#include "core/Transform.h"
#include "render/DirectionalLight.h"
#include "render/RenderScene.h"
#include "render/SpotLight.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lantern {

namespace {

// The share of a spot's half angle lit at full strength; the rest fades out to its edge.
constexpr float SPOT_INNER_SHARE = 0.75f;

void Put(float* target, int index, Vec3 value) {
    target[index * 3 + 0] = value.x;
    target[index * 3 + 1] = value.y;
    target[index * 3 + 2] = value.z;
}

Vec3 Scaled(Color color, float intensity) {
    // A negative intensity counts as zero, so a light cannot darken the scene.
    const float strength = std::max(intensity, 0.0f);
    return {color.r * strength, color.g * strength, color.b * strength};
}

void AddSpot(GlSceneLights& lights, const SpotLight& spot) {
    const Transform& transform = spot.GetTransform();
    const float halfAngle = std::clamp(spot.spotAngle, 1.0f, 179.0f) * 0.5f * DEG_TO_RAD;
    // The arrays are not checked here; the caller passes at most MAX_SPOT_LIGHTS spots.
    const int i = lights.spotCount++;
    Put(lights.spotPosition, i, transform.Position());
    Put(lights.spotDirection, i, transform.Forward().Normalized());
    Put(lights.spotColor, i, Scaled(spot.color, spot.intensity));
    // Cosine of the outer edge, cosine of the full-strength edge, and inverse range. A 60 degree
    // spot with range 10 gives cos 30 = 0.866, cos 22.5 = 0.924 and 0.1. The floor on range
    // prevents a division by zero.
    Put(lights.spotShape, i,
        {std::cos(halfAngle), std::cos(halfAngle * SPOT_INNER_SHARE), 1.0f / std::max(spot.range, 0.001f)});
}

} // namespace

GlSceneLights CollectLights(const RenderScene& scene, Vec3 eye, Color skyAmbient, Color groundAmbient) {
    GlSceneLights lights;
    lights.skyAmbient = skyAmbient;
    lights.groundAmbient = groundAmbient;
    if (!scene.directionalLights.empty()) {
        const DirectionalLight& sun = *scene.directionalLights.front();
        lights.sunDirection = sun.GetTransform().Forward().Normalized();
        lights.sunColor = Scaled(sun.color, sun.intensity);
    }
    // The nearest few, found without allocating: an insertion into a short sorted list.
    std::array<float, MAX_SPOT_LIGHTS> distances{};
    std::array<const SpotLight*, MAX_SPOT_LIGHTS> nearest{};
    int kept = 0;
    for (const SpotLight* spot : scene.spotLights) {
        const float distance = (spot->GetTransform().Position() - eye).LengthSquared();
        // While there is room the list grows by one; once full, the search starts just past the
        // end, and whatever is pushed off the end is dropped. If the limit were 2 and the list
        // held 4 and 9, a spot at 5 would replace the 9, and one at 12 would stay past the end and
        // be skipped. Squared distances give the same order without a root.
        int at = kept < MAX_SPOT_LIGHTS ? kept++ : MAX_SPOT_LIGHTS;
        while (at > 0 && distances[at - 1] > distance) {
            if (at < MAX_SPOT_LIGHTS) {
                distances[at] = distances[at - 1];
                nearest[at] = nearest[at - 1];
            }
            at -= 1;
        }
        if (at < MAX_SPOT_LIGHTS) {
            distances[at] = distance;
            nearest[at] = spot;
        }
    }
    for (int i = 0; i < kept; ++i) {
        AddSpot(lights, *nearest[i]);
    }
    return lights;
}

void ApplyLights(const GlProgram& program, const GlSceneLights& lights) {
    const Color sky = lights.skyAmbient;
    const Color ground = lights.groundAmbient;
    glUniform3f(program.Uniform("uSkyAmbient"), sky.r, sky.g, sky.b);
    glUniform3f(program.Uniform("uGroundAmbient"), ground.r, ground.g, ground.b);
    glUniform3f(program.Uniform("uSunDirection"), lights.sunDirection.x, lights.sunDirection.y,
                lights.sunDirection.z);
    glUniform3f(program.Uniform("uSunColor"), lights.sunColor.x, lights.sunColor.y, lights.sunColor.z);
    glUniform3fv(program.Uniform("uSpotPosition"), MAX_SPOT_LIGHTS, lights.spotPosition);
    glUniform3fv(program.Uniform("uSpotDirection"), MAX_SPOT_LIGHTS, lights.spotDirection);
    glUniform3fv(program.Uniform("uSpotColor"), MAX_SPOT_LIGHTS, lights.spotColor);
    glUniform3fv(program.Uniform("uSpotShape"), MAX_SPOT_LIGHTS, lights.spotShape);
}

} // namespace lantern
