/*
 * Checks what one frame hands to the render backend. GatherRenderScene collects the visible
 * renderers, lit spot lights, playing particles and debug lines of an engine into a scene, and the
 * first test gathers twice with changes between. The second test lets the engine tick and counts
 * the frames that reached the backend.
 */
#include "render/RenderScene.h"

#include "RenderWorld.h"
#include "render/MeshRenderer.h"
#include "render/NullRenderBackend.h"
#include "render/ParticleEffect.h"
#include "render/SpotLight.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

TEST(RenderSceneTest, GathersWhatIsShownAndNothingElse) {
    RenderWorld world;
    WorldObject* character = world.engine.Spawn(world.content->Template("models/Character"));
    auto* shown = world.engine.CreateObject("Crate")->AddComponent<MeshRenderer>();
    shown->mesh = world.content->Load<Mesh>("mesh:box");
    auto* hidden = world.engine.CreateObject("Coin")->AddComponent<MeshRenderer>();
    hidden->mesh = shown->mesh;
    hidden->SetEnabled(false);
    // A renderer without a mesh has nothing to draw and must be left out, which is why only two
    // are counted.
    world.engine.CreateObject("Empty")->AddComponent<MeshRenderer>();

    RenderScene scene = GatherRenderScene(world.engine);
    ASSERT_EQ(scene.renderers.size(), 2u);
    // The indexes rely on renderers being gathered in the order of their creation: the character
    // first, then the crate.
    EXPECT_EQ(scene.renderers[0], character->FindChild("Body")->GetComponent<Renderer>());
    EXPECT_EQ(scene.renderers[1], shown);
    EXPECT_TRUE(scene.spotLights.empty()) << "the cone's object is inactive";
    EXPECT_TRUE(scene.particles.empty()) << "the dust is not playing";

    character->FindChild("Cone")->SetActive(true);
    character->FindChild("Dust")->GetComponent<ParticleEffect>()->Play();
    character->FindChild("Body")->GetComponent<Renderer>()->SetEnabled(false);
    DebugLinesOf(world.engine).DrawLine({0, 0, 0}, {0, 0, 4}, Color::Green());
    // The lists do not follow later changes, so the scene is gathered again. With the body
    // switched off, only the crate is left.
    scene = GatherRenderScene(world.engine);
    EXPECT_EQ(scene.renderers.size(), 1u);
    ASSERT_EQ(scene.spotLights.size(), 1u);
    EXPECT_EQ(scene.spotLights[0]->spotAngle, 60);
    EXPECT_EQ(scene.spotLights[0]->range, 4);
    EXPECT_EQ(scene.particles.size(), 1u);
    ASSERT_NE(scene.debugLines, nullptr);
    EXPECT_EQ(scene.debugLines->size(), 1u);
}

TEST(RenderSceneTest, TheBackendIsAskedToDrawEveryFrame) {
    RenderWorld world;
    // The cast is unchecked and holds only while InstallRender, as RenderWorld calls it, sets up a
    // NullRenderBackend.
    auto& backend = static_cast<NullRenderBackend&>(world.engine.GetSystem<RenderSystem>()->Backend());
    world.Run(0.3f);
    EXPECT_EQ(backend.FramesDrawn(), 3);
    // Installing a second time returns the system already there instead of adding another.
    EXPECT_EQ(InstallRender(world.engine), world.engine.GetSystem<RenderSystem>());
}

} // namespace
} // namespace lantern
