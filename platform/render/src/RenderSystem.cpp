#include "render/RenderSystem.h"

#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "render/AnimationController.h"
#include "render/AnimationSystem.h"
#include "render/BlobShadow.h"
#include "render/ClipPlayer.h"
#include "render/DirectionalLight.h"
#include "render/MeshRenderer.h"
#include "render/ModelParts.h"
#include "render/NullRenderBackend.h"
#include "render/ParticleEffect.h"
#include "render/SkinnedMeshRenderer.h"
#include "render/SpotLight.h"

namespace lantern {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : backend(backend != nullptr ? std::move(backend) : std::make_unique<NullRenderBackend>()) {}

const RenderScene& RenderSystem::GatherScene(const Engine& engine) {
    scene.renderers.clear();
    for (const Renderer* renderer : renderers) {
        if (renderer->mesh != nullptr) {
            scene.renderers.push_back(renderer);
        }
    }
    scene.spotLights.assign(spotLights.begin(), spotLights.end());
    scene.directionalLights.assign(directionalLights.begin(), directionalLights.end());
    scene.shadows.assign(shadows.begin(), shadows.end());
    scene.particles.clear();
    if (const AnimationSystem* animation = engine.GetSystem<AnimationSystem>(); animation != nullptr) {
        animation->CollectPlaying(scene.particles);
    }
    const DebugLines* lines = engine.GetSystem<DebugLines>();
    scene.debugLines = lines != nullptr && drawDebugLines ? &lines->Lines() : nullptr;
    return scene;
}

namespace {

void RegisterTypes(TypeRegistry& types) {
    types.Register<Renderer>();
    types.Register<MeshRenderer>();
    types.Register<SkinnedMeshRenderer>();
    types.Register<SpotLight>();
    types.Register<DirectionalLight>();
    types.Register<ParticleEffect>();
    types.Register<ModelParts>();
    types.Register<BlobShadow>();
    types.Register<AnimationController>();
    types.Register<ClipPlayer>();
}

void RegisterLoaders(ContentLibrary& content, Log& log) {
    content.RegisterLoader<Mesh>(LoadMesh);
    content.RegisterLoader<Material>(LoadMaterial);
    content.RegisterLoader<AnimationClip>(LoadAnimationClip);
    content.RegisterLoader<AnimationStateSet>([&content, &log](const AssetFile& file, std::string& error) {
        return LoadAnimationStateSet(file, content, log, error);
    });
}

} // namespace

RenderSystem* InstallRender(Engine& engine, std::unique_ptr<RenderBackend> backend) {
    if (RenderSystem* existing = engine.GetSystem<RenderSystem>(); existing != nullptr) {
        return existing;
    }
    RegisterTypes(engine.Types());
    if (ContentLibrary* content = ContentOf(engine); content != nullptr) {
        RegisterLoaders(*content, engine.GetLog());
    }
    // Poses are written before the frame is drawn.
    engine.AddSystem(std::make_unique<AnimationSystem>());
    RenderSystem* system = engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
    engine.SetDrawn(system->Backend().DrawsPictures());
    return system;
}

} // namespace lantern
