#pragma once

#include "nav/NavBakeSettings.h"

#include <memory>

namespace lantern {

class Log;
class NavGeometry;
class NavMesh;

// Builds a single-tile walk mesh from surface triangles: voxelises them, keeps the tops that
// are flat, high enough under any ceiling and wide enough for an agent, and turns those into
// Detour polygons.
class NavMeshBaker {
public:
    explicit NavMeshBaker(Log& log) : log(log) {}

    // The mesh, or nullptr with an error line naming the fix when the geometry gives no
    // walkable area or the bake fails.
    std::unique_ptr<NavMesh> Bake(const NavGeometry& geometry, const NavBakeSettings& settings);

    // Settings with every value out of its limits replaced by its default, each with an error line.
    NavBakeSettings Checked(const NavBakeSettings& settings);

private:
    Log& log;
};

} // namespace lantern
