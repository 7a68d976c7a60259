#include "NavMeshBaker.h"

#include "NavGeometry.h"
#include "NavMesh.h"

#include "core/Log.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lantern {

namespace {

// [Units: cells] the most cells a side of the voxel grid may have; a larger level needs a
// larger cell size.
constexpr int MAX_GRID_CELLS = 4096;
constexpr int MAX_VERTS_PER_POLY = 6;
// [Units: m] the longest polygon edge along walls; shorter edges follow walls better.
constexpr float MAX_EDGE_LENGTH = 12.0f;
// [Units: cells] how far simplified outlines may stray from the voxels: not at all. An outline
// allowed to stray cuts across the clearance (along a long wall, by as much as it may stray:
// inside the radius, or through a thin wall), and walls along the grid's axes give straight
// outlines that stay simple without it.
constexpr float MAX_SIMPLIFICATION_ERROR = 0.0f;
// [Units: cells²] smaller islands are dropped; smaller regions merge into neighbours.
constexpr int MIN_REGION_AREA = 8 * 8;
// Areas count cells, so their real size follows the cell size: at 0.25 m, 400 cells are 25 m², and
// at 0.5 m they are 100 m².
constexpr int MERGE_REGION_AREA = 20 * 20;
// Quantities that are whole cells in the grid: a small tolerance keeps 0.4 / 0.1 from
// rounding down to 3.
constexpr float CELL_ROUNDING = 1e-3f;

// Taking the free function as a template argument leaves the deleter without state, so no function
// pointer has to be passed when a handle is made.
template <class T, void (*Free)(T*)> struct RecastDeleter {
    void operator()(T* item) const { Free(item); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

int CellsUp(float metres, float cell) {
    return static_cast<int>(std::ceil(metres / cell - CELL_ROUNDING));
}
// Rounds down so that the agent is never credited with a higher step than it can climb: 0.5 with
// cells of 0.2 gives 2.
int CellsDown(float metres, float cell) {
    return static_cast<int>(std::floor(metres / cell + CELL_ROUNDING));
}

// [Units: m] the grid's cell: the largest no larger than the setting that divides the agent's
// radius into whole cells. Walls rasterise onto whole cells and the clearance is eroded in
// whole cells, so with a cell that does not divide the radius the mesh would keep up to two
// cells more than the radius from a wall; with this one it keeps the radius and at most one
// cell more.
float GridCell(const NavBakeSettings& settings) {
    int cells = CellsUp(settings.agentRadius, settings.cellSize);
    return cells > 0 ? settings.agentRadius / static_cast<float>(cells) : settings.cellSize;
}

rcConfig MakeConfig(const NavGeometry& geometry, const NavBakeSettings& settings) {
    rcConfig config{};
    config.cs = GridCell(settings);
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.maxSlope;
    config.walkableHeight = CellsUp(settings.agentHeight, settings.cellHeight);
    config.walkableClimb = CellsDown(settings.maxClimb, settings.cellHeight);
    config.walkableRadius = CellsUp(settings.agentRadius, config.cs);
    config.maxEdgeLen = static_cast<int>(MAX_EDGE_LENGTH / config.cs);
    config.maxSimplificationError = MAX_SIMPLIFICATION_ERROR;
    config.minRegionArea = MIN_REGION_AREA;
    config.mergeRegionArea = MERGE_REGION_AREA;
    config.maxVertsPerPoly = MAX_VERTS_PER_POLY;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = settings.cellHeight;
    rcCalcBounds(geometry.vertices.data(), geometry.VertexCount(), config.bmin, config.bmax);
    // The grid's floor on a whole number of cells (a cell lower, and a hair above), so that a
    // surface at a multiple of the cell height (a floor at 0) voxelises to its own height
    // rather than a cell above it.
    config.bmin[1] = (std::floor(config.bmin[1] / config.ch) - 1.0f + CELL_ROUNDING) * config.ch;
    // Whole cells up to the far side, so that a surface ending part-way into a cell keeps that
    // cell: a count rounded to the nearest cuts it off, and the walkable area then ends a cell
    // short of the surface's edge before the clearance is taken from it.
    config.width = CellsUp(config.bmax[0] - config.bmin[0], config.cs);
    config.height = CellsUp(config.bmax[2] - config.bmin[2], config.cs);
    config.bmax[0] = config.bmin[0] + static_cast<float>(config.width) * config.cs;
    config.bmax[2] = config.bmin[2] + static_cast<float>(config.height) * config.cs;
    return config;
}

// Walkable tops by slope; obstacles never walkable, whatever their slope.
std::vector<unsigned char> TriangleAreas(rcContext& context, const NavGeometry& geometry, float maxSlope) {
    // Starts as unwalkable because the marking below only sets walkable triangles and never clears
    // the others.
    std::vector<unsigned char> areas(geometry.TriangleCount(), RC_NULL_AREA);
    // The slope is judged by how far the normal points up, so the underside of a box fails as long
    // as its winding faces outwards.
    rcMarkWalkableTriangles(&context, maxSlope, geometry.vertices.data(), geometry.VertexCount(),
                            geometry.triangles.data(), geometry.TriangleCount(), areas.data());
    for (int i = 0; i < geometry.TriangleCount(); ++i) {
        // Has to follow the marking, which would otherwise make flat obstacle tops walkable. The
        // triangles stay in the geometry and still fill voxels.
        if (geometry.kinds[i] == NavSurfaceKind::Obstacle) {
            areas[i] = RC_NULL_AREA;
        }
    }
    return areas;
}

// Takes every walkable span nearer than `radius` cells to a cell that is not walkable at its
// level out of the walkable area, measured square to square, so that the mesh keeps the
// radius round an obstacle's corner as well as along its faces. (An erosion by distance
// field counts a diagonal step as one and a half cells and leaves corners too close.)
void EraseNearWalls(rcCompactHeightfield& field, int radius) {
    struct Blocked {
        int x;
        int z;
        int y;
    };
    std::vector<Blocked> blocked;
    const int width = field.width;
    const int height = field.height;
    auto walkableAt = [&](int x, int z, const rcCompactSpan& span, int direction) {
        int con = rcGetCon(span, direction);
        if (con == RC_NOT_CONNECTED || x < 0 || z < 0 || x >= width || z >= height) {
            return false;
        }
        return field.areas[field.cells[x + z * width].index + con] != RC_NULL_AREA;
    };
    for (int z = 0; z < height; ++z) {
        for (int x = 0; x < width; ++x) {
            const rcCompactCell& cell = field.cells[x + z * width];
            for (unsigned int i = cell.index, end = cell.index + cell.count; i < end; ++i) {
                if (field.areas[i] == RC_NULL_AREA) {
                    continue;
                }
                for (int direction = 0; direction < 4; ++direction) {
                    int nx = x + rcGetDirOffsetX(direction);
                    int nz = z + rcGetDirOffsetY(direction);
                    if (!walkableAt(nx, nz, field.spans[i], direction)) {
                        blocked.push_back(Blocked{nx, nz, field.spans[i].y});
                    }
                }
            }
        }
    }
    std::vector<unsigned int> erased;
    for (const Blocked& wall : blocked) {
        for (int dz = -radius; dz <= radius; ++dz) {
            for (int dx = -radius; dx <= radius; ++dx) {
                int gapX = std::max(0, std::abs(dx) - 1);
                int gapZ = std::max(0, std::abs(dz) - 1);
                int x = wall.x + dx;
                int z = wall.z + dz;
                if (gapX * gapX + gapZ * gapZ >= radius * radius || x < 0 || z < 0 || x >= width ||
                    z >= height) {
                    continue;
                }
                const rcCompactCell& cell = field.cells[x + z * width];
                for (unsigned int i = cell.index, end = cell.index + cell.count; i < end; ++i) {
                    if (std::abs(static_cast<int>(field.spans[i].y) - wall.y) <= field.walkableHeight) {
                        erased.push_back(i);
                    }
                }
            }
        }
    }
    for (unsigned int i : erased) {
        field.areas[i] = RC_NULL_AREA;
    }
}

// The tile data of recent bakes, by what each was baked from. A level loaded again bakes the
// same surfaces with the same settings (every match of a batch loads its map afresh), and the
// bake is most of a level's load; the data is what the bake would make again, byte for byte,
// so a mesh made from a copy of it is the same mesh. A few entries cover a game's maps; the
// oldest goes when a new one would pass that.
class BakedTiles {
public:
    static constexpr size_t CAPACITY = 8;

    static BakedTiles& Shared() {
        static BakedTiles tiles;
        return tiles;
    }

    // The tile data kept for these surfaces and settings, or nullptr. Shared, so that it stays
    // whole while a mesh is made from it even if a later bake pushes it out.
    std::shared_ptr<const std::vector<unsigned char>> Find(const NavGeometry& geometry,
                                                           const NavBakeSettings& settings) {
        std::lock_guard lock(mutex);
        for (const Entry& entry : entries) {
            if (entry.settings == settings && entry.geometry == geometry) {
                return entry.data;
            }
        }
        return nullptr;
    }

    void Keep(const NavGeometry& geometry, const NavBakeSettings& settings, const unsigned char* data,
              int size) {
        std::lock_guard lock(mutex);
        if (entries.size() >= CAPACITY) {
            entries.erase(entries.begin());
        }
        entries.push_back(
            {geometry, settings, std::make_shared<const std::vector<unsigned char>>(data, data + size)});
    }

private:
    struct Entry {
        NavGeometry geometry;
        NavBakeSettings settings;
        std::shared_ptr<const std::vector<unsigned char>> data;
    };

    std::mutex mutex;
    std::vector<Entry> entries;
};

// A mesh over its own copy of baked tile data, or nullptr after an error line.
std::unique_ptr<NavMesh> MeshFromData(Log& log, const unsigned char* bytes, int size) {
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    dtNavMesh* detourMesh = data != nullptr ? dtAllocNavMesh() : nullptr;
    if (data != nullptr) {
        std::memcpy(data, bytes, static_cast<size_t>(size));
    }
    if (detourMesh == nullptr || dtStatusFailed(detourMesh->init(data, size, DT_TILE_FREE_DATA))) {
        // Without a mesh the data is still ours to free.
        dtFree(data);
        dtFreeNavMesh(detourMesh);
        log.Error("NavWorld: out of memory for the walk mesh");
        return nullptr;
    }
    auto mesh = std::make_unique<NavMesh>(detourMesh);
    if (!mesh->IsReady()) {
        log.Error("NavWorld: out of memory for the walk mesh queries");
        return nullptr;
    }
    return mesh;
}

void Replace(Log& log, const char* name, float& value, float fallback, const char* limit) {
    // The message is built before the value is overwritten, so it shows the rejected number.
    log.Error(std::string("NavSettings: ") + name + " must be " + limit + " (was " + std::to_string(value) +
              "); baking with " + std::to_string(fallback));
    value = fallback;
}

} // namespace

NavBakeSettings NavMeshBaker::Checked(const NavBakeSettings& settings) {
    const NavBakeSettings defaults;
    NavBakeSettings checked = settings;
    // Written as a negated test so that NaN, which fails every comparison, is replaced too. Each
    // field is judged alone, and good ones keep their requested value.
    if (!(checked.agentRadius >= 0)) {
        Replace(log, "agentRadius", checked.agentRadius, defaults.agentRadius, ">= 0");
    }
    if (!(checked.agentHeight > 0)) {
        Replace(log, "agentHeight", checked.agentHeight, defaults.agentHeight, "> 0");
    }
    if (!(checked.maxClimb >= 0)) {
        Replace(log, "maxClimb", checked.maxClimb, defaults.maxClimb, ">= 0");
    }
    if (!(checked.maxSlope >= 0 && checked.maxSlope <= 90)) {
        Replace(log, "maxSlope", checked.maxSlope, defaults.maxSlope, "within 0 to 90");
    }
    if (!(checked.cellSize > 0)) {
        Replace(log, "cellSize", checked.cellSize, defaults.cellSize, "> 0");
    }
    if (!(checked.cellHeight > 0)) {
        Replace(log, "cellHeight", checked.cellHeight, defaults.cellHeight, "> 0");
    }
    return checked;
}

std::unique_ptr<NavMesh> NavMeshBaker::Bake(const NavGeometry& geometry, const NavBakeSettings& requested) {
    const NavBakeSettings settings = Checked(requested);
    const std::shared_ptr<const std::vector<unsigned char>> baked =
        BakedTiles::Shared().Find(geometry, settings);
    if (baked != nullptr) {
        return MeshFromData(log, baked->data(), static_cast<int>(baked->size()));
    }
    rcConfig config = MakeConfig(geometry, settings);
    if (config.width > MAX_GRID_CELLS || config.height > MAX_GRID_CELLS) {
        log.Error("NavWorld: the surfaces span " + std::to_string(config.width) + " x " +
                  std::to_string(config.height) + " cells, more than " + std::to_string(MAX_GRID_CELLS) +
                  " a side; raise NavSettings.cellSize");
        return nullptr;
    }
    // Build steps report through their return values; the context's own log stays off.
    rcContext context(false);
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        log.Error("NavWorld: out of memory for the voxel grid");
        return nullptr;
    }
    std::vector<unsigned char> areas = TriangleAreas(context, geometry, config.walkableSlopeAngle);
    if (!rcRasterizeTriangles(&context, geometry.vertices.data(), geometry.VertexCount(),
                              geometry.triangles.data(), areas.data(), geometry.TriangleCount(), *solid,
                              config.walkableClimb)) {
        log.Error("NavWorld: the surfaces could not be voxelised");
        return nullptr;
    }
    // No filter lifts low obstacles into the walkable area: an obstacle blocks at any height.
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    CompactHeightfield compact(rcAllocCompactHeightfield());
    ContourSet contours(rcAllocContourSet());
    PolyMesh polys(rcAllocPolyMesh());
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    bool built =
        compact && contours && polys && detail &&
        rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact) &&
        (EraseNearWalls(*compact, config.walkableRadius), true) && rcBuildDistanceField(&context, *compact) &&
        rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea) &&
        rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours) &&
        rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys) &&
        rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                              config.detailSampleMaxError, *detail);
    if (!built) {
        log.Error("NavWorld: the walk mesh could not be built from the surfaces");
        return nullptr;
    }
    if (polys->npolys == 0) {
        log.Error(
            "NavWorld: the walkable surfaces leave no room for an agent of radius " +
            std::to_string(settings.agentRadius) + " and height " + std::to_string(settings.agentHeight) +
            "; give the scene wider, flatter Walkable NavSurfaces or a smaller NavSettings.agentRadius");
        return nullptr;
    }
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? NAV_POLY_WALK : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        log.Error("NavWorld: the walk mesh has too many vertices for one tile; raise NavSettings.cellSize");
        return nullptr;
    }
    BakedTiles::Shared().Keep(geometry, settings, data, dataSize);
    std::unique_ptr<NavMesh> mesh = MeshFromData(log, data, dataSize);
    dtFree(data);
    return mesh;
}

} // namespace lantern
