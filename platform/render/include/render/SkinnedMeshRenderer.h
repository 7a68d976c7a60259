#pragma once

#include "render/Renderer.h"

namespace lantern {

template <class T> class TypeBuilder;

// A character's body, posed by its animation; hiding it hides the character.
class SkinnedMeshRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& type);
    bool IsSkinned() const override { return true; }
};

} // namespace lantern
