#include "render/ModelParts.h"

#include "core/TypeRegistry.h"
#include "render/BlobShadow.h"
#include "render/Renderer.h"

namespace lantern {

std::vector<Renderer*> ModelParts::Parts() const {
    return Object().FindComponentsInTree<Renderer>(true);
}

std::vector<Component*> ModelParts::DrawnParts() const {
    std::vector<Component*> drawn;
    for (Renderer* part : Parts()) {
        drawn.push_back(part);
    }
    for (BlobShadow* shadow : Object().FindComponentsInTree<BlobShadow>(true)) {
        drawn.push_back(shadow);
    }
    return drawn;
}

void ModelParts::SetVisible(bool shown) {
    if (shown == visible) {
        return;
    }
    visible = shown;
    if (!shown) {
        for (Component* part : DrawnParts()) {
            if (part->IsEnabled()) {
                part->SetEnabled(false);
                hidden.emplace_back(part);
            }
        }
        return;
    }
    for (const Ref<Component>& part : hidden) {
        if (Component* live = part.Get(); live != nullptr) {
            live->SetEnabled(true);
        }
    }
    hidden.clear();
}

void ModelParts::SetMaterial(const std::shared_ptr<Material>& material) {
    for (Renderer* part : Parts()) {
        part->SetMaterial(material);
    }
}

void ModelParts::Describe(TypeBuilder<ModelParts>& type) {
    type.Name("ModelParts").State(&ModelParts::visible).State(&ModelParts::hidden);
}

} // namespace lantern
