#pragma once

#include "render/Mesh.h"

namespace lantern {

// The vertex data of a shape, its divisions clamped to their limits.
MeshData BuildMeshData(const MeshDef& def);

} // namespace lantern
