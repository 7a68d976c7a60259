#include "GlMatrix.h"

#include <cmath>

namespace lantern {

namespace {

// The rotation's basis vectors: where +X, +Y and +Z of the object point in the world.
void Basis(Quat q, Vec3& x, Vec3& y, Vec3& z) {
    // The result is a pure rotation only for a quaternion of unit length; nothing here normalises
    // it.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    x = {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)};
    y = {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)};
    z = {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)};
}

} // namespace

// The right-hand matrix acts first: (a * b) applied to a point transforms it by b, then by a.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += m[k * 4 + row] * o.m[column * 4 + k];
            }
            r.m[column * 4 + row] = sum;
        }
    }
    return r;
}

// Treats the point's w as 1 and does not divide by the resulting w, so it suits model and view
// matrices but not a perspective one.
Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

bool IsFlat(Vec3 scale) {
    constexpr float EPSILON = 1e-6f;
    return std::fabs(scale.x) < EPSILON || std::fabs(scale.y) < EPSILON || std::fabs(scale.z) < EPSILON;
}

Mat4 ModelMatrix(Vec3 position, Quat rotation, Vec3 scale) {
    Vec3 x, y, z;
    Basis(rotation, x, y, z);
    x = x * scale.x;
    y = y * scale.y;
    z = z * scale.z;
    Mat4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
    r.m[12] = position.x, r.m[13] = position.y, r.m[14] = position.z, r.m[15] = 1;
    return r;
}

// Dividing by the scale keeps normals perpendicular to a stretched surface: with scale (2, 1, 1),
// the direction (1, 1, 0) becomes (0.5, 1, 0). Every scale axis must be non-zero, and results need
// normalising.
Mat3 NormalMatrix(Quat rotation, Vec3 scale) {
    Vec3 x, y, z;
    Basis(rotation, x, y, z);
    x = x / scale.x;
    y = y / scale.y;
    z = z / scale.z;
    Mat3 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z;
    r.m[3] = y.x, r.m[4] = y.y, r.m[5] = y.z;
    r.m[6] = z.x, r.m[7] = z.y, r.m[8] = z.z;
    return r;
}

Mat4 ViewMatrix(Vec3 eye, Quat rotation) {
    Vec3 right, up, forward;
    Basis(rotation, right, up, forward);
    const Vec3 back = -forward;
    Mat4 r;
    // Rows are the camera's axes in the world; the third row is negated forward.
    r.m[0] = right.x, r.m[4] = right.y, r.m[8] = right.z;
    r.m[1] = up.x, r.m[5] = up.y, r.m[9] = up.z;
    r.m[2] = back.x, r.m[6] = back.y, r.m[10] = back.z;
    r.m[3] = 0, r.m[7] = 0, r.m[11] = 0;
    // The translation is the eye position measured along the camera's axes and negated, so the eye
    // itself lands on the origin.
    r.m[12] = -Dot(right, eye);
    r.m[13] = -Dot(up, eye);
    r.m[14] = -Dot(back, eye);
    r.m[15] = 1;
    return r;
}

Mat4 PerspectiveMatrix(float fovY, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(fovY * DEG_TO_RAD * 0.5f);
    Mat4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    // Maps the near plane to depth -1 and the far plane to 1 after the division by w, which is -z.
    // With planes at 1 and 3, the entries are -2 and -3: z = -1 gives -1 / 1, and z = -3 gives 3 /
    // 3.
    r.m[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
    r.m[11] = -1;
    r.m[14] = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    r.m[15] = 0;
    return r;
}

} // namespace lantern
