#pragma once

#include "core/EngineSystem.h"
#include "render/RenderBackend.h"

#include <memory>

namespace lantern {

class Engine;

// Owns the render backend and asks it to draw at the end of every frame, after every other
// phase has moved things (cameras included), and over a suspended game too (the advert).
class RenderSystem : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Drawing; }
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);

    RenderBackend& Backend() { return *backend; }
    void OnFrameEnd(Engine& engine) override { backend->DrawFrame(engine); }
    void OnSuspendedFrame(Engine& engine, float) override { backend->DrawFrame(engine); }

private:
    std::unique_ptr<RenderBackend> backend;
};

// Registers the render components and the mesh, material, clip and state-set loaders (with the
// content library, when it is installed; install it first), then adds the animation system and
// the render system. nullptr: the null backend. A second call returns the system installed.
RenderSystem* InstallRender(Engine& engine, std::unique_ptr<RenderBackend> backend = nullptr);

} // namespace lantern
