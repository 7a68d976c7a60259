#pragma once

#include "core/Math.h"
#include "nav/NavSurface.h"

#include <vector>

namespace lantern {

class Engine;
class Transform;

// The triangles a walk mesh is baked from, in world space, each with the kind of its surface.
class NavGeometry {
public:
    // [Units: m, object's frame] adds the 12 triangles of an oriented box, each wound so that
    // its normal points out of the box, also under mirroring scales.
    void AddBox(const Transform& placement, Vec3 center, Vec3 size, NavSurfaceKind kind);

    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(kinds.size()); }
    bool IsEmpty() const { return kinds.empty(); }
    bool operator==(const NavGeometry&) const = default;

    // x, y, z per vertex.
    std::vector<float> vertices;
    // Three vertex indices per triangle.
    std::vector<int> triangles;
    std::vector<NavSurfaceKind> kinds;
};

// The boxes of every enabled NavSurface on an active object.
NavGeometry CollectNavGeometry(const Engine& engine);

} // namespace lantern
