#pragma once

#include "core/Math.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

namespace lantern {

class Random;

// A baked walk mesh (one Detour tile) with the query object and filter used on it.
class NavMesh {
public:
    // Takes ownership of a mesh made with dtAllocNavMesh; check IsReady() afterwards.
    explicit NavMesh(dtNavMesh* detourMesh);

    bool IsReady() const { return query != nullptr; }
    dtNavMesh& Detour() const { return *detourMesh; }
    dtNavMeshQuery& Query() const { return *query; }
    const dtQueryFilter& Filter() const { return filter; }

    // [Units: m, world] the nearest point of the mesh: searched near the point first, then over
    // the whole mesh, so any point finds one. False only for an empty mesh.
    bool Project(Vec3 point, dtPolyRef& ref, Vec3& out) const;
    // [Units: m, world] a point drawn uniformly over the mesh's area.
    bool RandomPoint(Random& random, Vec3& out) const;
    // [Units: m, world] the length of the shortest walk between the mesh points nearest to
    // `from` and `to`; false when the mesh does not join them.
    bool PathLength(Vec3 from, Vec3 to, float& length) const;
    // [Units: m, world] the corners of the shortest walk from `from` to `to`, both projected on
    // the mesh first, ending at the reachable point nearest `to`; false when no walk exists.
    // `corners` is cleared first and keeps its capacity, so a reused list allocates nothing.
    bool FindPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

private:
    struct Corridor;
    // Detour's corridor between the mesh points nearest `from` and `to`; false when either has
    // no mesh or no polygon of the walk was found.
    bool FindCorridor(Vec3 from, Vec3 to, Corridor& corridor) const;

    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };

    std::unique_ptr<dtNavMesh, MeshDeleter> detourMesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtQueryFilter filter;
    // Half the size of the whole tile, centred on it: the last resort of Project.
    float boundsCenter[3] = {0, 0, 0};
    float boundsHalfExtents[3] = {0, 0, 0};
};

// Polygons of the baked mesh carry this flag; the default filter walks on them.
constexpr unsigned short NAV_POLY_WALK = 1;

} // namespace lantern
