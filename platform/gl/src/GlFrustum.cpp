#include "GlFrustum.h"

#include <cmath>

namespace lantern {

namespace {

// Row `row` of a column-major matrix.
std::array<float, 4> Row(const Mat4& matrix, int row) {
    return {matrix.m[row], matrix.m[4 + row], matrix.m[8 + row], matrix.m[12 + row]};
}

} // namespace

GlFrustum::GlFrustum(const Mat4& viewProjection) {
    // A point is inside the clip cube when -w <= x, y, z <= w: each side is the last row plus or
    // minus one of the first three.
    const std::array<float, 4> w = Row(viewProjection, 3);
    int next = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const std::array<float, 4> a = Row(viewProjection, axis);
        for (const float sign : {1.0f, -1.0f}) {
            const Vec3 normal{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            const float length = normal.Length();
            // A degenerate side (a broken camera) cuts nothing away.
            planes[next++] = length > 0 ? Plane{normal / length, (w[3] + sign * a[3]) / length}
                                        : Plane{Vec3::Zero(), 1.0f};
        }
    }
}

bool GlFrustum::SeesSphere(Vec3 center, float radius) const {
    for (const Plane& plane : planes) {
        if (Dot(plane.normal, center) + plane.offset < -radius) {
            return false;
        }
    }
    return true;
}

bool GlFrustum::SeesBox(Vec3 low, Vec3 high) const {
    for (const Plane& plane : planes) {
        // The box's corner furthest along the plane's normal: if even it is outside, all are.
        const Vec3 corner{plane.normal.x >= 0 ? high.x : low.x, plane.normal.y >= 0 ? high.y : low.y,
                          plane.normal.z >= 0 ? high.z : low.z};
        if (Dot(plane.normal, corner) + plane.offset < 0) {
            return false;
        }
    }
    return true;
}

} // namespace lantern
