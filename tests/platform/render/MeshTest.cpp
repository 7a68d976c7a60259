#include "render/Mesh.h"

#include "RenderWorld.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace lantern {
namespace {

using EdgeKey = std::tuple<long, long, long, long, long, long>;

long Quantize(float value) {
    return std::lround(value * 10000);
}

// The order of the ends is part of the key, so an edge and its reverse are different entries.
EdgeKey Edge(Vec3 from, Vec3 to) {
    return {Quantize(from.x), Quantize(from.y), Quantize(from.z),
            Quantize(to.x),   Quantize(to.y),   Quantize(to.z)};
}

// Every directed edge of a closed, consistently wound surface appears once, and so does its
// reverse (seams and poles repeat positions, so edges are compared by position).
bool IsClosedAndConsistent(const MeshData& data) {
    std::map<EdgeKey, int> edges;
    for (size_t i = 0; i < data.indices.size(); i += 3) {
        for (int corner = 0; corner < 3; ++corner) {
            // The remainder closes the triangle: for corner 2 the next corner is (2 + 1) % 3 = 0.
            edges[Edge(data.positions[data.indices[i + corner]],
                       data.positions[data.indices[i + (corner + 1) % 3]])]++;
        }
    }
    for (const auto& [edge, count] : edges) {
        auto [ax, ay, az, bx, by, bz] = edge;
        auto reverse = edges.find({bx, by, bz, ax, ay, az});
        // A count above 1 means that two triangles run along an edge in the same direction, so one
        // is flipped or doubled. A missing reverse means a hole or a border.
        if (count != 1 || reverse == edges.end() || reverse->second != 1) {
            return false;
        }
    }
    return true;
}

// Positive when the triangles face outward.
// A box of edges `size` with every edge and corner rounded by `r`.
float RoundedBoxVolume(Vec3 size, float r) {
    const float a = size.x - 2 * r;
    const float b = size.y - 2 * r;
    const float c = size.z - 2 * r;
    return a * b * c + 2 * r * (a * b + b * c + c * a) + PI * r * r * (a + b + c) + 4.0f / 3 * PI * r * r * r;
}

// A gem's volume from its faceted rings: a frustum over a pyramid, both on regular polygons.
float GemVolume(float radius, float height, int facets) {
    auto area = [facets](float r) { return facets * 0.5f * r * r * std::sin(2 * PI / facets); };
    const float table = area(radius * 0.55f);
    const float girdle = area(radius);
    const float crown = height * 0.3f;
    return crown / 3 * (table + girdle + std::sqrt(table * girdle)) + girdle * (height - crown) / 3;
}

// Positive when the triangles face outward.
float SignedVolume(const MeshData& data) {
    float volume = 0;
    for (size_t i = 0; i < data.indices.size(); i += 3) {
        Vec3 a = data.positions[data.indices[i]];
        Vec3 b = data.positions[data.indices[i + 1]];
        Vec3 c = data.positions[data.indices[i + 2]];
        // Each triangle forms a tetrahedron with the origin, whose signed volume is this product
        // over 6. Over a closed surface the parts outside the shape cancel, so the origin may lie
        // anywhere.
        volume += Dot(a, Cross(b, c)) / 6;
    }
    return volume;
}

TEST(MeshTest, EveryShapeIsWellFormedAndFacesOutward) {
    struct Case {
        const char* name;
        MeshDef def;
        float volume; // of the exact shape; 0 for the open plane
    };
    const float r = 0.5f;
    const Case cases[] = {
        {"box", MeshDef{.kind = MeshKind::Box, .size = {1, 2, 3}}, 6},
        {"sphere", MeshDef{.kind = MeshKind::Sphere}, 4.0f / 3 * PI * r * r * r},
        {"capsule", MeshDef{.kind = MeshKind::Capsule, .height = 2},
         4.0f / 3 * PI * r * r * r + PI * r * r * 1},
        {"short capsule", MeshDef{.kind = MeshKind::Capsule, .height = 0.5f}, 4.0f / 3 * PI * r * r * r},
        {"cylinder", MeshDef{.kind = MeshKind::Cylinder}, PI * r * r},
        {"cone", MeshDef{.kind = MeshKind::Cone}, PI * r * r / 3},
        {"coarse sphere", MeshDef{.kind = MeshKind::Sphere, .segments = 1, .rings = 0}, 0},
        {"plane", MeshDef{.kind = MeshKind::Plane, .size = {2, 0, 3}}, 0},
        {"rounded box", MeshDef{.kind = MeshKind::RoundedBox, .size = {1, 2, 3}, .roundness = 0.2f},
         RoundedBoxVolume({1, 2, 3}, 0.2f)},
        {"rounded slab (no flat side edge)",
         MeshDef{.kind = MeshKind::RoundedBox, .size = {1, 0.4f, 1}, .roundness = 0.5f},
         RoundedBoxVolume({1, 0.4f, 1}, 0.2f)},
        {"rounded box rounded into a sphere", MeshDef{.kind = MeshKind::RoundedBox, .roundness = 5},
         4.0f / 3 * PI * r * r * r},
        {"torus",
         MeshDef{.kind = MeshKind::Torus, .radius = 0.4f, .roundness = 0.1f, .segments = 48, .rings = 24},
         2 * PI * PI * 0.4f * 0.1f * 0.1f},
        {"torus with a tube too fat", MeshDef{.kind = MeshKind::Torus, .radius = 0.4f, .roundness = 1}, 0},
        {"wedge", MeshDef{.kind = MeshKind::Wedge, .size = {1, 2, 3}}, 3},
        {"gem", MeshDef{.kind = MeshKind::Gem, .segments = 8}, GemVolume(0.5f, 1, 8)},
        {"disc", MeshDef{.kind = MeshKind::Disc, .radius = 0.5f}, 0},
    };
    for (const Case& c : cases) {
        Mesh mesh(c.def);
        const MeshData& data = mesh.Data();
        ASSERT_FALSE(data.indices.empty()) << c.name;
        ASSERT_EQ(data.indices.size() % 3, 0u) << c.name;
        ASSERT_EQ(data.normals.size(), data.positions.size()) << c.name;
        ASSERT_EQ(data.uvs.size(), data.positions.size()) << c.name;
        for (uint32_t index : data.indices) {
            ASSERT_LT(index, data.positions.size()) << c.name;
        }
        for (Vec3 normal : data.normals) {
            EXPECT_NEAR(normal.Length(), 1, 1e-5) << c.name;
        }
        for (size_t i = 0; i < data.indices.size(); i += 3) {
            Vec3 a = data.positions[data.indices[i]];
            Vec3 face =
                Cross(data.positions[data.indices[i + 1]] - a, data.positions[data.indices[i + 2]] - a);
            ASSERT_GT(face.Length(), 1e-7) << c.name << ": degenerate triangle " << i / 3;
            // A face and its corners' normals agree, so lighting matches the winding.
            EXPECT_GT(Dot(face, data.normals[data.indices[i]]), 0) << c.name << ": triangle " << i / 3;
        }
        if (c.def.kind == MeshKind::Disc) {
            EXPECT_FALSE(IsClosedAndConsistent(data));
            for (Vec3 normal : data.normals) {
                EXPECT_NEAR(normal.y, 1, 1e-6) << "a disc faces +Y";
            }
            continue;
        }
        if (c.def.kind == MeshKind::Plane) {
            EXPECT_FALSE(IsClosedAndConsistent(data));
            EXPECT_EQ(data.positions.size(), 4u);
            EXPECT_NEAR(Cross(data.positions[1] - data.positions[0], data.positions[3] - data.positions[0]).y,
                        6, 1e-5);
            continue;
        }
        EXPECT_TRUE(IsClosedAndConsistent(data)) << c.name;
        if (c.volume > 0) {
            // Faceted round shapes hold a little less than the exact ones.
            EXPECT_NEAR(SignedVolume(data), c.volume, c.volume * 0.04f) << c.name;
        } else {
            EXPECT_GT(SignedVolume(data), 0) << c.name;
        }
    }
}

TEST(MeshTest, ClosedBoxHasFourCornersPerFace) {
    Mesh box(MeshDef{.kind = MeshKind::Box});
    const MeshData& data = box.Data();
    // Each of the 6 faces has its own 4 corners, since a corner shared between faces could not
    // carry three different normals. Two triangles a face make 6 * 2 * 3 = 36 indices.
    EXPECT_EQ(data.positions.size(), 24u);
    EXPECT_EQ(data.indices.size(), 36u);
    Mesh coarseSphere(MeshDef{.kind = MeshKind::Sphere, .segments = 8, .rings = 4});
    const MeshData& sphere = coarseSphere.Data();
    EXPECT_EQ(sphere.positions.size(), 9u * 5u) << "rings + 1 rows of segments + 1 (the seam repeats)";
    // Of the 4 rings, the two at the poles give 8 triangles each and the two between them 16 each:
    // 48 triangles, or 144 indices.
    EXPECT_EQ(sphere.indices.size(), 6u * 8u * 3u) << "one triangle per segment at each pole";
}

TEST(MeshTest, ContentNamesBuiltInShapesOrShapeFiles) {
    RenderWorld world;
    auto capsule = world.content->Load<Mesh>("mesh:capsule");
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->Def().kind, MeshKind::Capsule);
    EXPECT_EQ(capsule->Def().height, 2);
    EXPECT_EQ(world.content->Load<Mesh>("mesh:capsule"), capsule) << "one shared asset";

    auto pillar = world.content->Load<Mesh>("meshes/Pillar.json");
    ASSERT_NE(pillar, nullptr) << world.sink.ErrorsJoined();
    EXPECT_EQ(pillar->Def().kind, MeshKind::Cylinder);
    EXPECT_EQ(pillar->Def().radius, 0.25f);
    EXPECT_EQ(pillar->Def().height, 3);
    EXPECT_EQ(pillar->Data().indices.size(), 12u * 8u);

    for (const char* name : {"mesh:roundedbox", "mesh:torus", "mesh:wedge", "mesh:gem", "mesh:disc"}) {
        auto shape = world.content->Load<Mesh>(name);
        ASSERT_NE(shape, nullptr) << name;
        EXPECT_FALSE(shape->Data().indices.empty()) << name;
    }

    EXPECT_EQ(world.content->Load<Mesh>("mesh:teapot"), nullptr);
    EXPECT_TRUE(world.sink.Contains("mesh 'mesh:teapot': no such built-in shape"));
}

TEST(MeshTest, BadShapeFilesNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({ "kind": "donut" })", "field 'kind'"},
        {R"({ "kind": "roundedbox", "roundness": 0 })", "field 'roundness'"},
        {R"({ "kind": "box", "size": [1, 0, 1] })", "field 'size'"},
        {R"({ "kind": "sphere", "radius": -1 })", "field 'radius'"},
        {R"({ "kind": "sphere", "segments": 8.5 })", "field 'segments'"},
        {R"({ "kind": "sphere", "radus": 1 })", "field 'radus': unknown"},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        std::string file = folder.Write("Shape.json", c.json);
        std::string error;
        EXPECT_EQ(LoadMesh(AssetFile{"meshes/Shape.json", file}, error), nullptr) << c.json;
        EXPECT_NE(error.find(file + ": " + c.fragment), std::string::npos) << error;
    }
}

} // namespace
} // namespace lantern
