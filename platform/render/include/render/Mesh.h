#pragma once

#include "content/ContentLibrary.h"
#include "core/EnumNames.h"
#include "core/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lantern {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Cone, Plane, RoundedBox, Torus, Wedge, Gem, Disc };

// As mesh files and built-in paths ("mesh:capsule") write them.
inline auto EnumNames(MeshKind) {
    return std::to_array<EnumName<MeshKind>>({
        {"box", MeshKind::Box},
        {"sphere", MeshKind::Sphere},
        {"capsule", MeshKind::Capsule},
        {"cylinder", MeshKind::Cylinder},
        {"cone", MeshKind::Cone},
        {"plane", MeshKind::Plane},
        {"roundedbox", MeshKind::RoundedBox},
        {"torus", MeshKind::Torus},
        {"wedge", MeshKind::Wedge},
        {"gem", MeshKind::Gem},
        {"disc", MeshKind::Disc},
    });
}

// A shape centred on the origin; round shapes stand along +Y.
struct MeshDef {
    MeshKind kind = MeshKind::Box;
    // [Units: world units, Limit: > 0] box, rounded box: its edges; wedge: its edges, with the
    // slope falling from the top back edge (-Z) to the bottom front edge (+Z); plane: x is its
    // width, z its depth (a plane lies in XZ and faces +Y).
    Vec3 size = Vec3::One();
    // [Units: world units, Limit: > 0] sphere, capsule, cylinder, cone (at its base), gem (at
    // its widest), disc; torus: from the centre to the middle of the tube.
    float radius = 0.5f;
    // [Units: world units, Limit: > 0] capsule (end to end, at least 2 × radius), cylinder, cone,
    // gem (tip to top face).
    float height = 1;
    // [Units: world units, Limit: > 0] rounded box: the radius of its edges and corners, cut to
    // half its shortest edge; torus: the radius of its tube, cut to just under `radius`.
    float roundness = 0.1f;
    // [Limit: 3 to 256] divisions around the Y axis (a gem's facets, a torus's ring).
    int segments = 24;
    // [Limit: 2 to 128] sphere: divisions from pole to pole; capsule: per half sphere; rounded
    // box: per rounded edge; torus: around the tube.
    int rings = 12;
};

// Vertices and triangles ready for upload. Every triangle (a, b, c) faces outward:
// Cross(b - a, c - a) points out of the shape. Normals are unit length.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
};

// A procedural shape; its vertex data is built the first time someone asks for it.
class Mesh {
public:
    explicit Mesh(MeshDef def) : def(def) {}

    const MeshDef& Def() const { return def; }
    const MeshData& Data() const;

    std::string name;

private:
    MeshDef def;
    // Built on demand and kept: the shape never changes.
    mutable std::optional<MeshData> data;
};

// Meshes named in content:
//   "mesh:box" (1 × 1 × 1), "mesh:sphere" (radius 0.5), "mesh:capsule" (radius 0.5, 2 tall),
//   "mesh:cylinder" and "mesh:cone" (radius 0.5, 1 tall), "mesh:plane" (1 × 1),
//   "mesh:roundedbox" (1 × 1 × 1, edges rounded by 0.1), "mesh:torus" (ring radius 0.4, tube
//   0.1, lying in XZ), "mesh:wedge" (1 × 1 × 1), "mesh:gem" (radius 0.5, 1 tall, 8 facets) and
//   "mesh:disc" (radius 0.5, lying in XZ and facing +Y): built-in shapes;
//   "meshes/Pillar.json": { "kind": "cylinder", "radius": 0.3, "height": 3, "segments": 16 },
//   any MeshDef field may be given ("size": [x, y, z]). A model of several parts is an object
//   template with one renderer per part.
std::shared_ptr<Mesh> LoadMesh(const AssetFile& file, std::string& error);

} // namespace lantern
