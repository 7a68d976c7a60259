#include "render/Renderer.h"
#include "core/TypeRegistry.h"

#include "core/Engine.h"
#include "render/RenderSystem.h"

namespace lantern {

void Renderer::OnEnable() {
    ListWithRenderSystem(*this);
}

void Renderer::OnDisable() {
    UnlistFromRenderSystem(*this);
}

std::shared_ptr<Material> Renderer::GetMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials.front() = std::move(material);
    }
}

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Name("Renderer").Field("mesh", &Renderer::mesh).Field("materials", &Renderer::materials);
}

} // namespace lantern
