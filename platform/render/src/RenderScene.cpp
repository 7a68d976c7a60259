/*
 * Collects what is to be drawn from the engine's components into one scene: renderers, lights,
 * running particle effects and debug lines. The scene holds plain pointers and owns none of these,
 * so it must be used before a component it points to is destroyed.
 */
#include "render/RenderScene.h"

#include "core/Engine.h"
#include "render/DirectionalLight.h"
#include "render/ParticleEffect.h"
#include "render/Renderer.h"
#include "render/SpotLight.h"

namespace lantern {

namespace {

// The enabled components of a type on active objects that pass `keep`.
template <class T, class Keep> std::vector<const T*> Gather(const Engine& engine, Keep keep) {
    std::vector<const T*> found;
    for (T* component : engine.FindAll<T>()) {
        if (component->IsEnabled() && keep(*component)) {
            found.push_back(component);
        }
    }
    return found;
}

} // namespace

RenderScene GatherRenderScene(const Engine& engine) {
    RenderScene scene;
    scene.renderers =
        Gather<Renderer>(engine, [](const Renderer& renderer) { return renderer.mesh != nullptr; });
    scene.spotLights = Gather<SpotLight>(engine, [](const SpotLight&) { return true; });
    scene.directionalLights = Gather<DirectionalLight>(engine, [](const DirectionalLight&) { return true; });
    scene.particles =
        Gather<ParticleEffect>(engine, [](const ParticleEffect& effect) { return effect.IsPlaying(); });
    if (const DebugLines* lines = engine.GetSystem<DebugLines>(); lines != nullptr) {
        // This is the address of the system's list, not a copy, so later changes to that list show
        // through.
        scene.debugLines = &lines->Lines();
    }
    return scene;
}

} // namespace lantern
