#include "render/RenderScene.h"

#include "RenderWorld.h"
#include "render/BlobShadow.h"
#include "render/DirectionalLight.h"
#include "render/MeshRenderer.h"
#include "render/NullRenderBackend.h"
#include "render/ParticleEffect.h"
#include "render/RenderSystem.h"
#include "render/SpotLight.h"

#include <gtest/gtest.h>

#include <vector>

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
    world.engine.CreateObject("Empty")->AddComponent<MeshRenderer>();

    RenderScene scene = GatherRenderScene(world.engine);
    ASSERT_EQ(scene.renderers.size(), 2u);
    EXPECT_EQ(scene.renderers[0], character->FindChild("Body")->GetComponent<Renderer>());
    EXPECT_EQ(scene.renderers[1], shown);
    EXPECT_TRUE(scene.spotLights.empty()) << "the cone's object is inactive";
    EXPECT_TRUE(scene.particles.empty()) << "the dust is not playing";

    character->FindChild("Cone")->SetActive(true);
    character->FindChild("Dust")->GetComponent<ParticleEffect>()->Play();
    character->FindChild("Body")->GetComponent<Renderer>()->SetEnabled(false);
    DebugLinesOf(world.engine).DrawLine({0, 0, 0}, {0, 0, 4}, Color::Green());
    scene = GatherRenderScene(world.engine);
    EXPECT_EQ(scene.renderers.size(), 1u);
    ASSERT_EQ(scene.spotLights.size(), 1u);
    EXPECT_EQ(scene.spotLights[0]->spotAngle, 60);
    EXPECT_EQ(scene.spotLights[0]->range, 4);
    EXPECT_EQ(scene.particles.size(), 1u);
    ASSERT_NE(scene.debugLines, nullptr);
    EXPECT_EQ(scene.debugLines->size(), 1u);

    world.engine.GetSystem<RenderSystem>()->drawDebugLines = false;
    DebugLinesOf(world.engine).DrawLine({0, 0, 0}, {0, 0, 4}, Color::Green());
    scene = GatherRenderScene(world.engine);
    EXPECT_EQ(scene.debugLines, nullptr) << "a game for players draws no diagnostic lines";
}

// The scene is what the drawn components told the render system, so it must follow every way
// they can come and go.
TEST(RenderSceneTest, DrawnComponentsLeaveTheSceneWhenHiddenOrRemovedAndComeBackWhenShown) {
    RenderWorld world;
    WorldObject* root = world.engine.CreateObject("Character");
    WorldObject* body = world.engine.CreateObject("Body", root);
    auto* renderer = body->AddComponent<MeshRenderer>();
    renderer->mesh = world.content->Load<Mesh>("mesh:box");
    body->AddComponent<BlobShadow>();
    body->AddComponent<SpotLight>();
    body->AddComponent<DirectionalLight>();
    auto counts = [&] {
        const RenderScene& scene = GatherRenderScene(world.engine);
        return std::vector<size_t>{scene.renderers.size(), scene.shadows.size(), scene.spotLights.size(),
                                   scene.directionalLights.size()};
    };
    const std::vector<size_t> all{1, 1, 1, 1};
    const std::vector<size_t> none{0, 0, 0, 0};
    EXPECT_EQ(counts(), all);

    root->SetActive(false);
    EXPECT_EQ(counts(), none) << "a parent deactivated";
    root->SetActive(true);
    EXPECT_EQ(counts(), all) << "and active again";
    body->GetComponent<BlobShadow>()->SetEnabled(false);
    EXPECT_EQ(counts(), (std::vector<size_t>{1, 0, 1, 1})) << "one component disabled";
    WorldObject* copy = world.engine.Spawn(*root);
    EXPECT_EQ(counts(), (std::vector<size_t>{2, 0, 2, 2})) << "a copy joins with its own";
    world.engine.Destroy(root);
    world.engine.Destroy(copy->FindChild("Body")->GetComponent<SpotLight>());
    world.Run(0.1f);
    EXPECT_EQ(counts(), (std::vector<size_t>{1, 0, 0, 1})) << "removed ones are gone";
    EXPECT_EQ(world.sink.CountErrors(), 0) << world.sink.ErrorsJoined();
}

TEST(RenderSceneTest, TheBackendIsAskedToDrawEveryFrame) {
    RenderWorld world(false);
    auto& backend = static_cast<NullRenderBackend&>(world.engine.GetSystem<RenderSystem>()->Backend());
    world.Run(0.3f);
    EXPECT_EQ(backend.FramesDrawn(), 3);
    EXPECT_EQ(InstallRender(world.engine), world.engine.GetSystem<RenderSystem>());
    EXPECT_FALSE(world.engine.IsDrawn()) << "nobody sees what the null backend draws";
    EXPECT_TRUE(RenderWorld(true).engine.IsDrawn());
}

} // namespace
} // namespace lantern
