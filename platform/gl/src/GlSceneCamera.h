#pragma once

#include "GlMatrix.h"

namespace lantern {

class Engine;

// Where the frame is seen from, and the camera's axes in the world (for camera-facing quads).
struct GlSceneCamera {
    Mat4 viewProjection;
    Vec3 eye;
    Vec3 right = Vec3::Right();
    Vec3 up = Vec3::Up();
    Vec3 forward = Vec3::Forward();
};

// [Limit: aspect > 0] the first enabled camera on an active object; without one, a view of the
// origin from above and behind it.
GlSceneCamera FindSceneCamera(const Engine& engine, float aspect);

} // namespace lantern
