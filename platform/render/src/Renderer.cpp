/*
 * Reads and replaces a renderer's first material; an empty list reads as null and gains its first
 * entry when set.
 */
#include "render/Renderer.h"

namespace lantern {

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

} // namespace lantern
