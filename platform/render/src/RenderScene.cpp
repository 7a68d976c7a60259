#include "render/RenderScene.h"

#include "core/Engine.h"
#include "render/RenderSystem.h"

namespace lantern {

const RenderScene& GatherRenderScene(const Engine& engine) {
    static const RenderScene NOTHING;
    RenderSystem* system = engine.GetSystem<RenderSystem>();
    return system != nullptr ? system->GatherScene(engine) : NOTHING;
}

} // namespace lantern
