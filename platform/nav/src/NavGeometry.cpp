#include "NavGeometry.h"

#include "core/Engine.h"
#include "core/Transform.h"

#include <array>
#include <utility>

namespace lantern {

namespace {

// Corner i of a unit box has x from bit 0, y from bit 1, z from bit 2.
Vec3 Corner(Vec3 center, Vec3 size, int i) {
    Vec3 half = size * 0.5f;
    return {center.x + ((i & 1) != 0 ? half.x : -half.x), center.y + ((i & 2) != 0 ? half.y : -half.y),
            center.z + ((i & 4) != 0 ? half.z : -half.z)};
}

// The six faces as corner quads.
constexpr std::array<std::array<int, 4>, 6> FACES = {{
    {0, 2, 6, 4}, // -x
    {1, 5, 7, 3}, // +x
    {0, 4, 5, 1}, // -y
    {2, 3, 7, 6}, // +y
    {0, 1, 3, 2}, // -z
    {4, 6, 7, 5}, // +z
}};

} // namespace

void NavGeometry::AddBox(const Transform& placement, Vec3 center, Vec3 size, NavSurfaceKind kind) {
    const int first = VertexCount();
    std::array<Vec3, 8> world;
    for (int i = 0; i < 8; ++i) {
        world[i] = placement.TransformPoint(Corner(center, size, i));
        vertices.insert(vertices.end(), {world[i].x, world[i].y, world[i].z});
    }
    const Vec3 middle = placement.TransformPoint(center);
    for (const auto& face : FACES) {
        Vec3 faceMiddle = (world[face[0]] + world[face[1]] + world[face[2]] + world[face[3]]) * 0.25f;
        Vec3 normal = Cross(world[face[1]] - world[face[0]], world[face[2]] - world[face[0]]);
        // A mirroring scale turns the winding inside out; the slope test needs outward normals.
        bool inward = Dot(normal, faceMiddle - middle) < 0;
        std::array<int, 4> quad = face;
        if (inward) {
            std::swap(quad[1], quad[3]);
        }
        triangles.insert(triangles.end(), {first + quad[0], first + quad[1], first + quad[2]});
        triangles.insert(triangles.end(), {first + quad[0], first + quad[2], first + quad[3]});
        kinds.push_back(kind);
        kinds.push_back(kind);
    }
}

NavGeometry CollectNavGeometry(const Engine& engine) {
    NavGeometry geometry;
    for (const NavSurface* surface : engine.FindAll<NavSurface>()) {
        if (surface->IsActiveAndEnabled()) {
            geometry.AddBox(surface->Object().GetTransform(), surface->center, surface->size, surface->kind);
        }
    }
    return geometry;
}

} // namespace lantern
