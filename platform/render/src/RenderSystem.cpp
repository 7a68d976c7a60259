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

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Name("Renderer");
    type.Field("mesh", &Renderer::mesh).Field("materials", &Renderer::materials);
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Name("MeshRenderer").Base<Renderer>();
}

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Name("SkinnedMeshRenderer").Base<Renderer>();
}

void SpotLight::Describe(TypeBuilder<SpotLight>& type) {
    type.Name("SpotLight");
    type.Field("color", &SpotLight::color)
        .Field("intensity", &SpotLight::intensity)
        .Field("spotAngle", &SpotLight::spotAngle)
        .Field("range", &SpotLight::range);
}

void DirectionalLight::Describe(TypeBuilder<DirectionalLight>& type) {
    type.Name("DirectionalLight");
    type.Field("color", &DirectionalLight::color).Field("intensity", &DirectionalLight::intensity);
}

void ParticleEffect::Describe(TypeBuilder<ParticleEffect>& type) {
    type.Name("ParticleEffect");
    type.Field("duration", &ParticleEffect::duration)
        .Field("burstCount", &ParticleEffect::burstCount)
        .Field("color", &ParticleEffect::color)
        .Field("playOnEnable", &ParticleEffect::playOnEnable)
        .Field("removeWhenDone", &ParticleEffect::removeWhenDone)
        .State(&ParticleEffect::playing)
        .State(&ParticleEffect::elapsed);
}

void BlobShadow::Describe(TypeBuilder<BlobShadow>& type) {
    type.Name("BlobShadow");
    type.Field("radius", &BlobShadow::radius).Field("opacity", &BlobShadow::opacity);
}

void AnimationController::Describe(TypeBuilder<AnimationController>& type) {
    type.Name("AnimationController");
    type.Field("states", &AnimationController::states)
        .State(&AnimationController::current)
        .State(&AnimationController::playback);
}

void ClipPlayer::Describe(TypeBuilder<ClipPlayer>& type) {
    type.Name("ClipPlayer");
    type.Field("clips", &ClipPlayer::clips).State(&ClipPlayer::playback);
}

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
    scene.debugLines = lines != nullptr ? &lines->Lines() : nullptr;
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
    return engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
}

} // namespace lantern
