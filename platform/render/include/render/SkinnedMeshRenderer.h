#pragma once

#include "render/Renderer.h"

namespace lantern {

// A character's body, posed by its animation; hiding it hides the character.
class SkinnedMeshRenderer : public Renderer {
public:
    bool IsSkinned() const override { return true; }
};

} // namespace lantern
