#pragma once

#include "core/TypeRegistry.h"
#include "render/Renderer.h"

namespace lantern {

// A character's body, posed by its animation; hiding it hides the character.
class SkinnedMeshRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& type) {
        type.Name("SkinnedMeshRenderer").Base<Renderer>();
    }

    bool IsSkinned() const override { return true; }
};

} // namespace lantern
