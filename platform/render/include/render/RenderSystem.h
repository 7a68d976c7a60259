#pragma once

#include "core/Component.h"
#include "core/EngineSystem.h"
#include "render/RenderBackend.h"
#include "render/RenderScene.h"

#include <memory>
#include <vector>

namespace lantern {

class BlobShadow;
class Engine;

// Owns the render backend and asks it to draw at the end of every frame, after every other
// phase has moved things (cameras included), and over a suspended game too (the advert).
class RenderSystem : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Drawing; }
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);

    RenderBackend& Backend() { return *backend; }

    // Diagnostic lines are for whoever develops the game: a game shown to players leaves
    // them out of the drawn scene.
    bool drawDebugLines = true;

    // What is to be drawn now, from the components listed here; the system's own scene,
    // refilled by each call (no allocation once its lists have grown to the level's size).
    const RenderScene& GatherScene(const Engine& engine);

    // Called by the drawn components as they are enabled and disabled; not for game code.
    void Add(const Renderer& renderer) { renderers.push_back(&renderer); }
    void Add(const SpotLight& light) { spotLights.push_back(&light); }
    void Add(const DirectionalLight& light) { directionalLights.push_back(&light); }
    void Add(const BlobShadow& shadow) { shadows.push_back(&shadow); }
    void Remove(const Renderer& renderer) { std::erase(renderers, &renderer); }
    void Remove(const SpotLight& light) { std::erase(spotLights, &light); }
    void Remove(const DirectionalLight& light) { std::erase(directionalLights, &light); }
    void Remove(const BlobShadow& shadow) { std::erase(shadows, &shadow); }
    void OnFrameEnd(Engine& engine) override { backend->DrawFrame(engine); }
    void OnSuspendedFrame(Engine& engine, float) override { backend->DrawFrame(engine); }

private:
    std::unique_ptr<RenderBackend> backend;
    // Enabled on active objects, in the order they were enabled.
    std::vector<const Renderer*> renderers;
    std::vector<const SpotLight*> spotLights;
    std::vector<const DirectionalLight*> directionalLights;
    std::vector<const BlobShadow*> shadows;
    RenderScene scene;
};

// Lists a drawn component with the engine's render system, or says that there is none.
template <class T> void ListWithRenderSystem(T& component) {
    if (RenderSystem* system = component.GetEngine().template GetSystem<RenderSystem>(); system != nullptr) {
        system->Add(component);
    } else {
        component.GetLog().Error(component.Object().PathInTree() + ": no render system; call InstallRender");
    }
}

template <class T> void UnlistFromRenderSystem(T& component) {
    if (RenderSystem* system = component.GetEngine().template GetSystem<RenderSystem>(); system != nullptr) {
        system->Remove(component);
    }
}

// Registers the render components and the mesh, material, clip and state-set loaders (with the
// content library, when it is installed; install it first), then adds the animation system and
// the render system. nullptr: the null backend. A second call returns the system installed.
RenderSystem* InstallRender(Engine& engine, std::unique_ptr<RenderBackend> backend = nullptr);

} // namespace lantern
