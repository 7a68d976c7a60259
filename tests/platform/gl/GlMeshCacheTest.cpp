#include "platform/gl/src/GlMeshCache.h"

#include "render/Mesh.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lantern {
namespace {

int IndexCount(const Mesh& mesh) {
    return static_cast<int>(mesh.Data().indices.size());
}

TEST(GlMeshCacheTest, UploadsOncePerMeshAndForgetsMeshesThatAreGone) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto window = Window::Open(WindowDef{.width = 16, .height = 16, .hidden = true}, error);
    if (window == nullptr) {
        GTEST_SKIP() << "no GL context: " << error;
    }
    GlMeshCache cache;
    // Made with `new`, not make_shared, so the mesh's memory is freed as soon as it is released
    // (make_shared keeps it while any weak reference remains).
    std::shared_ptr<Mesh> box(new Mesh(MeshDef{.kind = MeshKind::Box}));
    const GlMeshHandle boxHandle = cache.Acquire(box);
    EXPECT_EQ(cache.Acquire(box), boxHandle) << "one upload per asset";
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_TRUE(cache.Acquire(nullptr).IsNull());

    // The next asset often takes the freed one's address; it must get its own upload.
    box.reset();
    std::shared_ptr<Mesh> sphere(new Mesh(MeshDef{.kind = MeshKind::Sphere}));
    const GlMeshHandle sphereHandle = cache.Acquire(sphere);
    ASSERT_TRUE(cache.IsValid(sphereHandle));
    EXPECT_EQ(cache.Resolve(sphereHandle)->indexCount, IndexCount(*sphere));
    EXPECT_FALSE(cache.IsValid(boxHandle)) << "a handle to a gone mesh's upload is stale";

    sphere.reset();
    cache.ReleaseExpired();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_FALSE(cache.IsValid(sphereHandle));
}

} // namespace
} // namespace lantern
