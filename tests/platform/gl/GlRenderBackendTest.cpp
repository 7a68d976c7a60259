#include "SceneWindow.h"

#include "core/DebugLines.h"
#include "render/BlobShadow.h"
#include "render/ParticleEffect.h"

#include <gtest/gtest.h>

#include <functional>

namespace lantern {
namespace {

// Three indices make one triangle. The renderer must have a mesh, as the pointer is not checked.
int Triangles(const Renderer& renderer) {
    return static_cast<int>(renderer.mesh->Data().indices.size() / 3);
}

struct LineDrawer : Component {
    // Requests the line anew in each frame. It counts as one draw call and adds no triangles.
    void OnFrame() override { DebugLinesOf(GetEngine()).DrawLine({0, 0, 2}, {1, 1, 2}, Color::Green()); }
};

TEST(GlRenderBackendTest, CountsDrawCallsAndTrianglesOfTheFrame) {
    struct Case {
        const char* what;
        // Builds the scene; returns the triangles it should draw.
        std::function<int(SceneWindow&)> build;
        int drawCalls;
    };
    const auto red = MakeMaterial(Color::Red());
    const Case cases[] = {
        {"nothing", [](SceneWindow&) { return 0; }, 0},
        {"one box",
         [&](SceneWindow& w) {
             return Triangles(*w.AddShape(MeshKind::Box, {0, 0, 5}, red));
         },
         1},
        {"a box and a sphere",
         [&](SceneWindow& w) {
             return Triangles(*w.AddShape(MeshKind::Box, {0, 0, 5}, red)) +
                    Triangles(*w.AddShape(MeshKind::Sphere, {1, 0, 5}, MakeMaterial(Color::Blue(), true)));
         },
         2},
        {"a hidden renderer and a hidden object",
         [&](SceneWindow& w) {
             w.AddShape(MeshKind::Box, {0, 0, 5}, red)->SetEnabled(false);
             w.AddShape(MeshKind::Box, {0, 0, 5}, red)->Object().SetActive(false);
             return 0;
         },
         0},
        {"copies of one mesh in three colours, one draw",
         [&](SceneWindow& w) {
             MeshRenderer* first = w.AddShape(MeshKind::Box, {-1, 0, 5}, red);
             w.AddShape(MeshKind::Box, {0, 0, 5}, MakeMaterial(Color::Blue()))->mesh = first->mesh;
             w.AddShape(MeshKind::Box, {1, 0, 5}, MakeMaterial(Color::Green()))->mesh = first->mesh;
             return 3 * Triangles(*first);
         },
         1},
        {"a mirrored copy winds the other way: a draw of its own",
         [&](SceneWindow& w) {
             MeshRenderer* first = w.AddShape(MeshKind::Box, {-1, 0, 5}, red);
             MeshRenderer* mirrored = w.AddShape(MeshKind::Box, {1, 0, 5}, red);
             mirrored->mesh = first->mesh;
             mirrored->GetTransform().SetLocalScale({-1, 1, 1});
             return 2 * Triangles(*first);
         },
         2},
        {"a renderer without a material",
         [&](SceneWindow& w) {
             return Triangles(*w.AddShape(MeshKind::Cone, {0, 0, 5}, nullptr));
         },
         1},
        {"two shadows in one batch",
         [](SceneWindow& w) {
             w.engine.CreateObject("A")->AddComponent<BlobShadow>();
             w.engine.CreateObject("B")->AddComponent<BlobShadow>();
             return 4;
         },
         1},
        {"a burst of 12 particles",
         [](SceneWindow& w) {
             auto* effect = w.engine.CreateObject("Dust")->AddComponent<ParticleEffect>();
             effect->burstCount = 12;
             effect->Play();
             return 24;
         },
         1},
        {"debug lines",
         [](SceneWindow& w) {
             w.engine.CreateObject("Lines")->AddComponent<LineDrawer>();
             return 0;
         },
         1},
    };
    for (const Case& c : cases) {
        SceneWindow world;
        if (world.window == nullptr) {
            GTEST_SKIP() << "no GL context: " << world.error;
        }
        world.AddCamera({0, 0, 0}, Vec3::Forward());
        const int triangles = c.build(world);
        world.Frame();
        EXPECT_EQ(world.backend->LastFrameStats().drawCalls, c.drawCalls) << c.what;
        EXPECT_EQ(world.backend->LastFrameStats().triangles, triangles) << c.what;
        EXPECT_EQ(world.sink.CountErrors(), 0) << c.what << ": " << world.sink.ErrorsJoined();
    }
}

// A mesh asset that is gone may leave its address to the next one; the new mesh must be drawn
// from its own data, never from the upload of the old one.
TEST(GlRenderBackendTest, RemovedRenderersMeshIsNotReused) {
    SceneWindow world;
    if (world.window == nullptr) {
        GTEST_SKIP() << "no GL context: " << world.error;
    }
    world.AddCamera({0, 0, 0}, Vec3::Forward());
    MeshRenderer* box = world.AddShape(MeshKind::Box, {0, 0, 5}, MakeMaterial(Color::Red()));
    // Draws the box once, so its mesh has been uploaded before it is destroyed.
    world.Frame();
    world.engine.Destroy(&box->Object());
    // Removal happens at the end of the frame, after it is drawn.
    world.Frame();
    // Repeated because reuse of an address depends on the allocator. A sphere drawn from the old
    // box upload would show the wrong triangle count.
    for (int round = 0; round < 3; ++round) {
        MeshRenderer* sphere = world.AddShape(MeshKind::Sphere, {0, 0, 5}, MakeMaterial(Color::Red()));
        const int expected = Triangles(*sphere);
        world.Frame();
        EXPECT_EQ(world.backend->LastFrameStats().triangles, expected) << "round " << round;
        world.engine.Destroy(&sphere->Object());
        world.Frame();
        // The first frame after Destroy still draws the sphere and removes it at its end. This
        // second one draws the empty scene, so its count must be 0.
        world.Frame();
        EXPECT_EQ(world.backend->LastFrameStats().drawCalls, 0);
    }
}

} // namespace
} // namespace lantern
