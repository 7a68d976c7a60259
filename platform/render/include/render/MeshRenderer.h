#pragma once

#include "render/Renderer.h"

namespace lantern {

// A rigid shape: props, pickups, the level.
class MeshRenderer : public Renderer {
public:
    bool IsSkinned() const override { return false; }
};

} // namespace lantern
