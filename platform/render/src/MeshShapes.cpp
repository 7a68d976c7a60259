/*
 * Generates positions, normals, texture coordinates and triangle indices for simple shapes centred
 * on the origin with +Y as their axis. BuildMeshData limits the divisions and picks a builder, and
 * the builders append to one MeshData through shared helpers. Triangle corners are ordered so that
 * the cross product of their edges points outward. Vertices are repeated where neighbouring faces
 * need different normals or where the texture wraps around.
 */
#include "MeshShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lantern {

namespace {

constexpr int MIN_SEGMENTS = 3;
// With the upper limits for segments and rings a capsule has 258 rows of 257 vertices, 66306 in
// all, which is more than 16-bit indices can address.
constexpr int MAX_SEGMENTS = 256;
// One ring would leave a sphere with only its two pole rows, and AddRows would then emit no
// triangles.
constexpr int MIN_RINGS = 2;
constexpr int MAX_RINGS = 128;

// Normalizes the normal, so callers may pass a direction of another length, as the cone does. The
// returned index is the vertex's place in all three arrays, which must grow together.
uint32_t AddVertex(MeshData& data, Vec3 position, Vec3 normal, Vec2 uv) {
    data.positions.push_back(position);
    data.normals.push_back(normal.Normalized());
    data.uvs.push_back(uv);
    return static_cast<uint32_t>(data.positions.size() - 1);
}

void AddTriangle(MeshData& data, uint32_t a, uint32_t b, uint32_t c) {
    data.indices.insert(data.indices.end(), {a, b, c});
}

// A rectangle around `center`; Cross(halfU, halfV) must point the way the face looks.
void AddQuad(MeshData& data, Vec3 center, Vec3 normal, Vec3 halfU, Vec3 halfV) {
    // The next three vertices follow directly, so their indices are first + 1 to first + 3.
    const uint32_t first = AddVertex(data, center - halfU - halfV, normal, {0, 0});
    AddVertex(data, center + halfU - halfV, normal, {1, 0});
    AddVertex(data, center + halfU + halfV, normal, {1, 1});
    AddVertex(data, center - halfU + halfV, normal, {0, 1});
    AddTriangle(data, first, first + 1, first + 2);
    AddTriangle(data, first, first + 2, first + 3);
}

// Direction of angle `around` about +Y, starting at +Z and turning towards +X.
Vec3 Around(float around) {
    return {std::sin(around), 0, std::cos(around)};
}

float AroundAngle(int segment, int segments) {
    // With 8 segments, segment 2 gives a quarter turn, which Around maps to +X.
    return 2 * PI * static_cast<float>(segment) / segments;
}

// One ring of latitude of a round shape.
struct Row {
    // [Units: degrees] +90 is the north pole, -90 the south pole.
    float latitude;
    // Added to y after the row is placed on the sphere; the capsule uses it to move its halves
    // apart without changing their normals.
    float heightOffset;
};

// Rows from north to south joined into bands of quads; a pole's row closes its band with one
// triangle per segment. Each row repeats its first vertex at its end so the seam can take the
// last texture column.
void AddRows(MeshData& data, const std::vector<Row>& rows, float radius, int segments) {
    // Indices are offset by the vertices already present, so rows can be added to a mesh that is
    // not empty.
    const uint32_t first = static_cast<uint32_t>(data.positions.size());
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (size_t row = 0; row < rows.size(); ++row) {
        const float latitude = rows[row].latitude * DEG_TO_RAD;
        for (int segment = 0; segment <= segments; ++segment) {
            const Vec3 flat = Around(AroundAngle(segment, segments));
            const Vec3 direction =
                Vec3{flat.x * std::cos(latitude), std::sin(latitude), flat.z * std::cos(latitude)};
            // The v coordinate falls from 1 in the first row to 0 in the last, in equal steps per
            // row whatever their distance. The division needs at least two rows.
            AddVertex(
                data, direction * radius + Vec3{0, rows[row].heightOffset, 0}, direction,
                {static_cast<float>(segment) / segments, 1 - static_cast<float>(row) / (rows.size() - 1)});
        }
    }
    for (uint32_t row = 0; row + 1 < rows.size(); ++row) {
        for (uint32_t segment = 0; segment < static_cast<uint32_t>(segments); ++segment) {
            const uint32_t a = first + row * stride + segment;
            const uint32_t b = a + 1;
            const uint32_t c = a + stride;
            const uint32_t d = c + 1;
            // In a north pole row a and b are the same point, so this triangle would have no area;
            // the test below does the same for c and d at the south pole. A sphere with 8 segments
            // and 4 rings gets 8 + 16 + 16 + 8 = 48 triangles.
            if (rows[row].latitude < 90) {
                AddTriangle(data, a, c, b);
            }
            if (rows[row + 1].latitude > -90) {
                AddTriangle(data, b, c, d);
            }
        }
    }
}

// A flat disc at height `y` facing up (+Y) or down.
void AddDisc(MeshData& data, float y, float radius, int segments, bool facingUp) {
    const Vec3 normal{0, facingUp ? 1.0f : -1.0f, 0};
    // The disc has its own rim vertices instead of sharing those of the side, so the edge stays
    // sharp in shading.
    const uint32_t center = AddVertex(data, {0, y, 0}, normal, {0.5f, 0.5f});
    for (int segment = 0; segment <= segments; ++segment) {
        const Vec3 flat = Around(AroundAngle(segment, segments));
        AddVertex(data, flat * radius + Vec3{0, y, 0}, normal, {0.5f + flat.x * 0.5f, 0.5f + flat.z * 0.5f});
    }
    for (uint32_t segment = 0; segment < static_cast<uint32_t>(segments); ++segment) {
        const uint32_t rim = center + 1 + segment;
        // Rim vertices run from +Z towards +X, which faces up in this order; swapping two corners
        // turns the triangle down.
        if (facingUp) {
            AddTriangle(data, center, rim, rim + 1);
        } else {
            AddTriangle(data, center, rim + 1, rim);
        }
    }
}

MeshData BuildBox(Vec3 size) {
    MeshData data;
    const Vec3 half = size * 0.5f;
    const Vec3 faces[6][2] = {{{1, 0, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {1, 0, 0}},
                              {{0, -1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}},  {{0, 0, -1}, {-1, 0, 0}}};
    // Each face has four vertices of its own, 24 in all, so normals are not shared across edges.
    // For size (2, 4, 6) the +X face has its centre at (1, 0, 0) and half extents of 3 along Z and
    // 2 along Y.
    for (const auto& face : faces) {
        const Vec3 normal = face[0];
        const Vec3 u = face[1];
        // Cross(u, Cross(normal, u)) is the normal, so the face looks outward.
        AddQuad(data, Scale(normal, half), normal, Scale(u, half), Scale(Cross(normal, u), half));
    }
    return data;
}

MeshData BuildPlane(Vec3 size) {
    MeshData data;
    // A single quad that faces up only; size.y is not used.
    AddQuad(data, Vec3::Zero(), Vec3::Up(), {size.x * 0.5f, 0, 0}, {0, 0, -size.z * 0.5f});
    return data;
}

MeshData BuildSphere(float radius, int segments, int rings) {
    MeshData data;
    std::vector<Row> rows;
    for (int ring = 0; ring <= rings; ++ring) {
        // Four rings give latitudes 90, 45, 0, -45 and -90. Multiplying before dividing makes the
        // last row exactly -90, which the pole test in AddRows relies on.
        rows.push_back({90 - 180.0f * ring / rings, 0});
    }
    AddRows(data, rows, radius, segments);
    return data;
}

// Two half spheres with a tube between them; without room for the tube, a sphere.
MeshData BuildCapsule(float radius, float height, int segments, int rings) {
    // Half the length of the straight part, since height includes both caps. Height 2 and radius
    // 0.5 give 0.5, which puts the top pole at y = 1.
    const float tube = height * 0.5f - radius;
    if (tube <= 0) {
        // Here rings counts the divisions of one half, so a full sphere needs twice as many.
        return BuildSphere(radius, segments, rings * 2);
    }
    MeshData data;
    std::vector<Row> rows;
    for (int ring = 0; ring <= rings; ++ring) {
        rows.push_back({90 - 90.0f * ring / rings, tube});
    }
    // Starts at latitude 0 again, so the equator appears twice, at +tube and at -tube, and the
    // band between those two rows is the straight wall. With 2 rings the latitudes are 90, 45, 0,
    // 0, -45, -90.
    for (int ring = 0; ring <= rings; ++ring) {
        rows.push_back({-90.0f * ring / rings, -tube});
    }
    AddRows(data, rows, radius, segments);
    return data;
}

MeshData BuildCylinder(float radius, float height, int segments) {
    MeshData data;
    const float half = height * 0.5f;
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    // The upper ring goes in first, so the vertex below index a is a + stride.
    for (float y : {half, -half}) {
        for (int segment = 0; segment <= segments; ++segment) {
            const Vec3 flat = Around(AroundAngle(segment, segments));
            AddVertex(data, flat * radius + Vec3{0, y, 0}, flat,
                      {static_cast<float>(segment) / segments, y > 0 ? 1.0f : 0.0f});
        }
    }
    for (uint32_t segment = 0; segment < static_cast<uint32_t>(segments); ++segment) {
        // No offset is needed because the side is the first part added to this mesh.
        const uint32_t a = segment;
        AddTriangle(data, a, a + stride, a + 1);
        AddTriangle(data, a + 1, a + stride, a + stride + 1);
    }
    AddDisc(data, half, radius, segments, true);
    AddDisc(data, -half, radius, segments, false);
    return data;
}

MeshData BuildCone(float radius, float height, int segments) {
    MeshData data;
    const float half = height * 0.5f;
    // The side's normal leans up by the slope; the apex gets one vertex per segment so that each
    // face's normal points its own way.
    auto sideNormal = [&](float around) {
        const Vec3 flat = Around(around);
        // In profile the side runs by (-radius, height), and (height, radius) is perpendicular to
        // it.
        return Vec3{flat.x * height, radius, flat.z * height};
    };
    const uint32_t rim = static_cast<uint32_t>(data.positions.size());
    for (int segment = 0; segment <= segments; ++segment) {
        const float around = AroundAngle(segment, segments);
        AddVertex(data, Around(around) * radius + Vec3{0, -half, 0}, sideNormal(around),
                  {static_cast<float>(segment) / segments, 0});
    }
    for (int segment = 0; segment < segments; ++segment) {
        // The apex normal points along the middle of its face; with 4 segments the first face uses
        // 45 degrees.
        const float middle = (AroundAngle(segment, segments) + AroundAngle(segment + 1, segments)) * 0.5f;
        const uint32_t apex =
            AddVertex(data, {0, half, 0}, sideNormal(middle), {(segment + 0.5f) / segments, 1});
        AddTriangle(data, apex, rim + segment, rim + segment + 1);
    }
    AddDisc(data, -half, radius, segments, false);
    return data;
}

} // namespace

MeshData BuildMeshData(const MeshDef& def) {
    // Divisions out of range are corrected rather than refused, while sizes are used as given.
    const int segments = std::clamp(def.segments, MIN_SEGMENTS, MAX_SEGMENTS);
    const int rings = std::clamp(def.rings, MIN_RINGS, MAX_RINGS);
    switch (def.kind) {
    case MeshKind::Box:
        return BuildBox(def.size);
    case MeshKind::Plane:
        return BuildPlane(def.size);
    case MeshKind::Sphere:
        return BuildSphere(def.radius, segments, rings);
    case MeshKind::Capsule:
        return BuildCapsule(def.radius, def.height, segments, rings);
    case MeshKind::Cylinder:
        return BuildCylinder(def.radius, def.height, segments);
    case MeshKind::Cone:
        return BuildCone(def.radius, def.height, segments);
    }
    // Reached only when kind holds a value outside the enumeration; the mesh is then empty.
    return {};
}

} // namespace lantern
