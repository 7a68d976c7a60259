#include "render/SpotLight.h"

#include "core/Engine.h"
#include "render/RenderSystem.h"

namespace lantern {

void SpotLight::OnEnable() {
    ListWithRenderSystem(*this);
}

void SpotLight::OnDisable() {
    UnlistFromRenderSystem(*this);
}

} // namespace lantern
