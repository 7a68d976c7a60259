#pragma once

namespace lantern {

// How a walk mesh is baked: the size of the characters that walk it and the voxel grid it is
// built on. Clearance, headroom and step height are in world units. The mesh keeps at least
// the agent's radius from every wall, obstacle and drop, corners included, and at most one
// cell more, wherever they sit on the grid: its outline runs along cell edges, so the one cell
// is the tolerance (a sixth of a metre with the defaults). Walls at an angle to the grid's axes
// rasterise as steps and are kept up to two cells more. Headroom rounds up and step height down
// to whole cells. The mesh follows a surface to within one cell height above it (exactly, for
// heights on whole cells, such as a floor at 0).
struct NavBakeSettings {
    // [Units: m, Limit: >= 0] distance the mesh keeps from walls, obstacles and drops.
    float agentRadius = 0.5f;
    // [Units: m, Limit: > 0] headroom needed under overhangs.
    float agentHeight = 2.0f;
    // [Units: m, Limit: >= 0] highest step walked up or down.
    float maxClimb = 0.4f;
    // [Units: degrees, Limit: 0 to 90] steepest walkable slope.
    float maxSlope = 45.0f;
    // [Units: m, Limit: > 0] horizontal size of a voxel; smaller is finer and slower to bake and
    // to walk. The grid uses the largest cell no larger than this that divides agentRadius
    // evenly (0.5 / 3 m for the default radius), and that cell bounds the clearance's excess.
    float cellSize = 0.2f;
    // [Units: m, Limit: > 0] vertical size of a voxel.
    float cellHeight = 0.1f;

    bool operator==(const NavBakeSettings&) const = default;
};

} // namespace lantern
