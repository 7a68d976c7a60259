#include "NavMesh.h"

#include "core/Random.h"

#include <vector>

namespace lantern {

namespace {

// [Units: m] the first, local search box of Project: generous enough to find the floor under
// a point inside a large obstacle or high above the floor.
constexpr float NEAR_HALF_EXTENTS[3] = {6.0f, 8.0f, 6.0f};
constexpr int QUERY_NODES = 2048;
// Longest corridor and corner list of a path query; a small level's paths need far fewer.
constexpr int MAX_PATH_POLYS = 1024;
// Corners of one straightened walk that steering follows.
constexpr int MAX_PATH_CORNERS = 64;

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

bool NavMesh::PathLength(Vec3 from, Vec3 to, float& length) const {
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    Vec3 start;
    Vec3 end;
    if (!Project(from, startRef, start) || !Project(to, endRef, end)) {
        return false;
    }
    const float startPoint[3] = {start.x, start.y, start.z};
    const float endPoint[3] = {end.x, end.y, end.z};
    std::vector<dtPolyRef> corridor(MAX_PATH_POLYS);
    int corridorSize = 0;
    dtStatus status = query->findPath(startRef, endRef, startPoint, endPoint, &filter, corridor.data(),
                                      &corridorSize, MAX_PATH_POLYS);
    // A partial path ends at the polygon nearest the goal that the start's island reaches.
    if (dtStatusFailed(status) || dtStatusDetail(status, DT_PARTIAL_RESULT) || corridorSize == 0 ||
        corridor[corridorSize - 1] != endRef) {
        return false;
    }
    std::vector<float> corners(3 * MAX_PATH_POLYS);
    int cornerCount = 0;
    status = query->findStraightPath(startPoint, endPoint, corridor.data(), corridorSize, corners.data(),
                                     nullptr, nullptr, &cornerCount, MAX_PATH_POLYS);
    if (dtStatusFailed(status) || cornerCount == 0) {
        return false;
    }
    length = 0;
    for (int i = 1; i < cornerCount; ++i) {
        const float* a = &corners[3 * (i - 1)];
        const float* b = &corners[3 * i];
        length += Distance(Vec3{a[0], a[1], a[2]}, Vec3{b[0], b[1], b[2]});
    }
    return true;
}

bool NavMesh::FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
    corners.clear();
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    Vec3 start;
    Vec3 end;
    if (!Project(from, startRef, start) || !Project(to, endRef, end)) {
        return false;
    }
    const float startPoint[3] = {start.x, start.y, start.z};
    const float endPoint[3] = {end.x, end.y, end.z};
    dtPolyRef polys[MAX_PATH_POLYS];
    int polyCount = 0;
    dtStatus status =
        query->findPath(startRef, endRef, startPoint, endPoint, &filter, polys, &polyCount, MAX_PATH_POLYS);
    if (dtStatusFailed(status) || polyCount == 0) {
        return false;
    }
    // A partial path ends on the polygon nearest the goal; walk to the closest point there.
    float goal[3] = {endPoint[0], endPoint[1], endPoint[2]};
    if (polys[polyCount - 1] != endRef) {
        query->closestPointOnPoly(polys[polyCount - 1], endPoint, goal, nullptr);
    }
    float straight[MAX_PATH_CORNERS * 3];
    int cornerCount = 0;
    status = query->findStraightPath(startPoint, goal, polys, polyCount, straight, nullptr, nullptr,
                                     &cornerCount, MAX_PATH_CORNERS);
    if (dtStatusFailed(status) || cornerCount == 0) {
        return false;
    }
    for (int i = 0; i < cornerCount; ++i) {
        corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    }
    return true;
}

} // namespace lantern
