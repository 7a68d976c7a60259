#pragma once

#include "core/TypeRegistry.h"
#include "render/Renderer.h"

namespace lantern {

// A rigid shape: props, pickups, the level.
class MeshRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& type) { type.Name("MeshRenderer").Base<Renderer>(); }

    bool IsSkinned() const override { return false; }
};

} // namespace lantern
