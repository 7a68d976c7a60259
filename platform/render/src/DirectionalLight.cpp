#include "render/DirectionalLight.h"

#include "core/Engine.h"
#include "render/RenderSystem.h"

namespace lantern {

void DirectionalLight::OnEnable() {
    ListWithRenderSystem(*this);
}

void DirectionalLight::OnDisable() {
    UnlistFromRenderSystem(*this);
}

} // namespace lantern
