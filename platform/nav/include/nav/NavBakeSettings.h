#pragma once

namespace lantern {

// How a walk mesh is baked: the size of the characters that walk it and the voxel grid it is
// built on. Clearance, headroom and step height are in world units. The mesh keeps at least
// the agent's radius from every wall, obstacle and drop, corners included, and at most one
// cell more; headroom rounds up and step height down to whole cells. The mesh follows a surface to
// within one cell height above it (exactly, for heights on whole cells, such as a floor at 0).
struct NavBakeSettings {
    // [Units: m, Limit: >= 0] distance the mesh keeps from walls, obstacles and drops.
    float agentRadius = 0.5f;
    // [Units: m, Limit: > 0] headroom needed under overhangs.
    float agentHeight = 2.0f;
    // [Units: m, Limit: >= 0] highest step walked up or down.
    float maxClimb = 0.4f;
    // [Units: degrees, Limit: 0 to 90] steepest walkable slope.
    float maxSlope = 45.0f;
    // [Units: m, Limit: > 0] horizontal size of a voxel; smaller is finer and slower to bake.
    // The grid uses the largest cell no larger than this that divides agentRadius evenly.
    float cellSize = 0.2f;
    // [Units: m, Limit: > 0] vertical size of a voxel.
    float cellHeight = 0.1f;

    bool operator==(const NavBakeSettings&) const = default;
};

} // namespace lantern
