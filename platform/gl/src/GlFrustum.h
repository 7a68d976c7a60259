#pragma once

#include "GlMatrix.h"
#include "core/Math.h"

#include <array>

namespace lantern {

// What a camera takes in: the six planes of its view and projection, for leaving out of a frame
// what cannot show in it. A test errs towards drawing: anything that might show is seen.
class GlFrustum {
public:
    // The volume that `viewProjection` maps into GL's clip cube.
    explicit GlFrustum(const Mat4& viewProjection);

    bool SeesSphere(Vec3 center, float radius) const;
    // [Limit: low <= high on every axis] a box along the world's axes.
    bool SeesBox(Vec3 low, Vec3 high) const;

private:
    // The points p with Dot(normal, p) + offset >= 0 are on the inner side; `normal` has length 1.
    struct Plane {
        Vec3 normal;
        float offset = 0;
    };

    std::array<Plane, 6> planes;
};

} // namespace lantern
