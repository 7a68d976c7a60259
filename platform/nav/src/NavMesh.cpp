#include "NavMesh.h"

#include "core/Random.h"

namespace lantern {

namespace {

// [Units: m] the first, local search box of Project: generous enough to find the floor under
// a point inside a large obstacle or high above the floor.
constexpr float NEAR_HALF_EXTENTS[3] = {6.0f, 8.0f, 6.0f};
constexpr int QUERY_NODES = 2048;

// Detour draws random numbers through a plain function; this is the generator of the draw in
// progress on this thread.
thread_local Random* drawingRandom = nullptr;

float DrawFloat() {
    // Detour expects [0, 1); the engine's floats include 1, which the largest float below 1 replaces.
    float value = drawingRandom->RandomFloat(0.0f, 1.0f);
    return value < 1.0f ? value : 0.99999994f;
}

} // namespace

NavMesh::NavMesh(dtNavMesh* mesh) : detourMesh(mesh) {
    if (detourMesh == nullptr) {
        return;
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> made(dtAllocNavMeshQuery());
    if (made == nullptr || dtStatusFailed(made->init(detourMesh.get(), QUERY_NODES))) {
        return;
    }
    query = std::move(made);
    filter.setIncludeFlags(NAV_POLY_WALK);
    filter.setExcludeFlags(0);
    const dtNavMesh& constMesh = *detourMesh;
    if (const dtMeshTile* tile = constMesh.getTile(0); tile != nullptr && tile->header != nullptr) {
        for (int axis = 0; axis < 3; ++axis) {
            boundsCenter[axis] = (tile->header->bmin[axis] + tile->header->bmax[axis]) * 0.5f;
            // One metre more, so points outside the tile's box still reach it.
            boundsHalfExtents[axis] = (tile->header->bmax[axis] - tile->header->bmin[axis]) * 0.5f + 1.0f;
        }
    }
}

bool NavMesh::Project(Vec3 point, dtPolyRef& ref, Vec3& out) const {
    const float center[3] = {point.x, point.y, point.z};
    float nearest[3] = {point.x, point.y, point.z};
    ref = 0;
    query->findNearestPoly(center, NEAR_HALF_EXTENTS, &filter, &ref, nearest);
    if (ref == 0) {
        // Far from the mesh: search a box around the point that holds the whole tile.
        float halfExtents[3];
        for (int axis = 0; axis < 3; ++axis) {
            halfExtents[axis] = boundsHalfExtents[axis] + std::fabs(center[axis] - boundsCenter[axis]);
        }
        query->findNearestPoly(center, halfExtents, &filter, &ref, nearest);
    }
    if (ref == 0) {
        return false;
    }
    out = {nearest[0], nearest[1], nearest[2]};
    return true;
}

bool NavMesh::RandomPoint(Random& random, Vec3& out) const {
    drawingRandom = &random;
    dtPolyRef ref = 0;
    float point[3];
    dtStatus status = query->findRandomPoint(&filter, DrawFloat, &ref, point);
    drawingRandom = nullptr;
    if (dtStatusFailed(status) || ref == 0) {
        return false;
    }
    out = {point[0], point[1], point[2]};
    return true;
}

} // namespace lantern
