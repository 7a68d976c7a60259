#include "characters/ChangeRandomColor.h"

#include "core/Log.h"
#include "core/Random.h"
#include "core/WorldObject.h"
#include "render/Material.h"
#include "render/SkinnedMeshRenderer.h"

namespace lantern {

void ChangeRandomColor::SetRandomSkin() {
    if (!skinRenderer.IsValid()) {
        return;
    }
    if (materials.empty()) {
        GetLog().Error("ChangeRandomColor on '" + Object().PathInTree() +
                       "' has no materials to choose from: give it at least one in the content");
        return;
    }
    int index = GetRandom().RandomInt(0, static_cast<int>(materials.size()));
    if (materials[index] != nullptr) {
        skinRenderer->SetMaterial(materials[index]);
    }
}

void ChangeRandomColor::Describe(TypeBuilder<ChangeRandomColor>& type) {
    type.Name("ChangeRandomColor")
        .Field("materials", &ChangeRandomColor::materials)
        .Field("skinRenderer", &ChangeRandomColor::skinRenderer);
}

} // namespace lantern
