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

// The polygons of a walk between two mesh points, as Detour's path search gives them; both path
// queries straighten them into corners.
struct NavMesh::Corridor {
    float start[3] = {0, 0, 0};
    float end[3] = {0, 0, 0};
    dtPolyRef endRef = 0;
    dtPolyRef polys[MAX_PATH_POLYS];
    int count = 0;
    dtStatus status = 0;

    // Ends short of the goal's polygon, on the one nearest it that the start reaches.
    bool Partial() const { return dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef; }
};

bool NavMesh::FindCorridor(Vec3 from, Vec3 to, Corridor& corridor) const {
    dtPolyRef startRef = 0;
    Vec3 start;
    Vec3 end;
    if (!Project(from, startRef, start) || !Project(to, corridor.endRef, end)) {
        return false;
    }
    corridor.start[0] = start.x;
    corridor.start[1] = start.y;
    corridor.start[2] = start.z;
    corridor.end[0] = end.x;
    corridor.end[1] = end.y;
    corridor.end[2] = end.z;
    corridor.status = query->findPath(startRef, corridor.endRef, corridor.start, corridor.end, &filter,
                                      corridor.polys, &corridor.count, MAX_PATH_POLYS);
    return !dtStatusFailed(corridor.status) && corridor.count > 0;
}

bool NavMesh::PathLength(Vec3 from, Vec3 to, float& length) const {
    Corridor corridor;
    if (!FindCorridor(from, to, corridor) || corridor.Partial()) {
        return false;
    }
    std::vector<float> corners(3 * MAX_PATH_POLYS);
    int cornerCount = 0;
    dtStatus status = query->findStraightPath(corridor.start, corridor.end, corridor.polys, corridor.count,
                                              corners.data(), nullptr, nullptr, &cornerCount, MAX_PATH_POLYS);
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
    Corridor corridor;
    if (!FindCorridor(from, to, corridor)) {
        return false;
    }
    // A partial path ends on the polygon nearest the goal; walk to the closest point there.
    float goal[3] = {corridor.end[0], corridor.end[1], corridor.end[2]};
    const dtPolyRef last = corridor.polys[corridor.count - 1];
    if (last != corridor.endRef) {
        query->closestPointOnPoly(last, corridor.end, goal, nullptr);
    }
    float straight[MAX_PATH_CORNERS * 3];
    int cornerCount = 0;
    dtStatus status = query->findStraightPath(corridor.start, goal, corridor.polys, corridor.count, straight,
                                              nullptr, nullptr, &cornerCount, MAX_PATH_CORNERS);
    if (dtStatusFailed(status) || cornerCount == 0) {
        return false;
    }
    for (int i = 0; i < cornerCount; ++i) {
        corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    }
    return true;
}

} // namespace lantern
