#pragma once

#include "render/Renderer.h"

namespace lantern {

template <class T> class TypeBuilder;

// A rigid shape: props, pickups, the level.
class MeshRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& type);
    bool IsSkinned() const override { return false; }
};

} // namespace lantern
