#pragma once

#include "core/Component.h"
#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "render/SkinnedMeshRenderer.h"

#include <memory>
#include <vector>

namespace lantern {

struct Material;

// Gives a body one of its candidate looks, drawn uniformly each time its object starts, so
// that characters look different from match to match. An empty list leaves the body as it is.
class ChangeRandomColor : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;
    Ref<SkinnedMeshRenderer> skinRenderer;

    void SetRandomSkin();

    static void Describe(TypeBuilder<ChangeRandomColor>& type);

protected:
    void OnStart() override { SetRandomSkin(); }
};

} // namespace lantern
