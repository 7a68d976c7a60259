#pragma once

#include "core/Math.h"

namespace lantern {

// A 4 × 4 matrix in GL's column-major order: element (row, column) is m[column * 4 + row].
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(Vec3 p) const;
};

// A 3 × 3 matrix, column-major, for normals.
struct Mat3 {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};

// A scale this small draws nothing and has no usable normal matrix.
bool IsFlat(Vec3 scale);
// Placement in the world: translation, then rotation, then scale, as a matrix.
Mat4 ModelMatrix(Vec3 position, Quat rotation, Vec3 scale);
// Turns object-space normals into world space: the rotation times the inverse scale. Every
// scale component must be non-zero.
Mat3 NormalMatrix(Quat rotation, Vec3 scale);
// The world seen from an eye: the world's +X right, +Y up and +Z forward become GL's view space,
// which looks down -Z, so the forward axis is negated (the world is left-handed, GL's view is not).
Mat4 ViewMatrix(Vec3 eye, Quat rotation);
// [Units: degrees for fovY, world units for the planes, Limit: 0 < nearPlane < farPlane] GL clip space.
Mat4 PerspectiveMatrix(float fovY, float aspect, float nearPlane, float farPlane);

} // namespace lantern
