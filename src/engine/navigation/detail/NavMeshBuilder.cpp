#include "engine/navigation/detail/NavMeshBuilder.h"

#include <cmath>
#include <new>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>
#include <stdexcept>
#include <string>

#include "engine/navigation/NavMesh.h"

namespace engine::detail {
namespace {

// 0.25 m cells bake a 100 x 100 ground in a few tens of milliseconds and keep the carved edge within
// a quarter unit of the true agent radius.
constexpr float CELL_SIZE = 0.25f;
constexpr float CELL_HEIGHT = 0.2f;
constexpr float AGENT_HEIGHT = 2.0f;
constexpr float AGENT_CLIMB = 0.4f;
constexpr float MAX_EDGE_LENGTH = 12.0f;
constexpr float MAX_SIMPLIFICATION_ERROR = 1.3f; // cells
constexpr int MIN_REGION_AREA = 8 * 8;           // cells
constexpr int MERGE_REGION_AREA = 20 * 20;       // cells
constexpr int MAX_VERTS_PER_POLY = 6;
// The heightfield's floor sits half a cell below the ground so the ground rasterises into exactly
// one span whose top is half a cell up; the tile is lowered by that half cell again.
constexpr float GROUND_SPAN_OFFSET = CELL_HEIGHT * 0.5f;
// Room above the ground for the clearance test; nothing but the ground is rasterised.
constexpr float HEIGHTFIELD_TOP = AGENT_HEIGHT + CELL_HEIGHT;
// Detour's default query filter includes any polygon with a non-zero flag.
constexpr unsigned short WALKABLE_FLAG = 1;

template <typename T, void (*Free)(T*)> struct RecastDeleter {
    void operator()(T* object) const { Free(object); }
};

template <typename T, void (*Free)(T*)> std::unique_ptr<T, RecastDeleter<T, Free>> Allocated(T* object) {
    if (object == nullptr) {
        throw std::bad_alloc();
    }
    return std::unique_ptr<T, RecastDeleter<T, Free>>(object);
}

class BakeFailure {
public:
    explicit BakeFailure(const NavMeshGeometry& geometry) : _geometry(geometry) {}

    void Check(bool succeeded, const char* stage) const {
        if (!succeeded) {
            throw std::runtime_error("navigation mesh '" + _geometry.Name + "': " + stage + " failed");
        }
    }

private:
    const NavMeshGeometry& _geometry;
};

void RasterizeGround(rcContext& context, const NavMeshGeometry& geometry, rcHeightfield& heightfield,
                     const BakeFailure& failure) {
    const glm::vec2 low = geometry.GroundCenter - geometry.GroundSize * 0.5f;
    const glm::vec2 high = geometry.GroundCenter + geometry.GroundSize * 0.5f;
    const float vertices[] = {low.x,  0.0f, low.y,  low.x,  0.0f, high.y,
                              high.x, 0.0f, high.y, high.x, 0.0f, low.y};
    // Wound so that cross(v1 - v0, v2 - v0) points up, the side Recast treats as the floor.
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    const unsigned char areas[] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
    failure.Check(rcRasterizeTriangles(&context, vertices, 4, triangles, areas, 2, heightfield),
                  "rasterising");
}

// The whole column under each footprint becomes unwalkable, so the tops are never part of the mesh
// and the erosion that follows keeps the agent radius from the sides.
void CarveFootprints(rcContext& context, const NavMeshGeometry& geometry, rcCompactHeightfield& compact) {
    for (const NavMeshGeometry::Footprint& footprint : geometry.Footprints) {
        float vertices[4 * 3] = {};
        for (size_t i = 0; i < footprint.size(); ++i) {
            vertices[i * 3 + 0] = footprint[i].x;
            vertices[i * 3 + 2] = footprint[i].y;
        }
        rcMarkConvexPolyArea(&context, vertices, 4, compact.bmin[1], compact.bmax[1], RC_NULL_AREA, compact);
    }
}

NavMeshTileData CreateTile(const NavMeshGeometry& geometry, rcPolyMesh& polyMesh) {
    if (polyMesh.npolys == 0) {
        throw std::runtime_error("navigation mesh '" + geometry.Name + "': no walkable area");
    }
    for (int i = 0; i < polyMesh.npolys; ++i) {
        polyMesh.flags[i] = WALKABLE_FLAG;
    }
    dtNavMeshCreateParams params{};
    params.verts = polyMesh.verts;
    params.vertCount = polyMesh.nverts;
    params.polys = polyMesh.polys;
    params.polyAreas = polyMesh.areas;
    params.polyFlags = polyMesh.flags;
    params.polyCount = polyMesh.npolys;
    params.nvp = polyMesh.nvp;
    params.walkableHeight = AGENT_HEIGHT;
    params.walkableRadius = NavMesh::AGENT_RADIUS;
    params.walkableClimb = AGENT_CLIMB;
    rcVcopy(params.bmin, polyMesh.bmin);
    rcVcopy(params.bmax, polyMesh.bmax);
    params.bmin[1] -= GROUND_SPAN_OFFSET;
    params.cs = polyMesh.cs;
    params.ch = polyMesh.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    BakeFailure(geometry).Check(dtCreateNavMeshData(&params, &data, &size), "creating the Detour tile");
    NavMeshTileData tile;
    tile.Data.reset(data);
    tile.Size = size;
    return tile;
}

} // namespace

void DetourDataDeleter::operator()(unsigned char* data) const {
    dtFree(data);
}

NavMeshTileData BuildNavMeshTile(const NavMeshGeometry& geometry) {
    const BakeFailure failure(geometry);
    const int walkableHeight = static_cast<int>(std::ceil(AGENT_HEIGHT / CELL_HEIGHT));
    const int walkableClimb = static_cast<int>(std::floor(AGENT_CLIMB / CELL_HEIGHT));
    const int walkableRadius = static_cast<int>(std::ceil(NavMesh::AGENT_RADIUS / CELL_SIZE));

    const glm::vec2 low = geometry.GroundCenter - geometry.GroundSize * 0.5f;
    const glm::vec2 high = geometry.GroundCenter + geometry.GroundSize * 0.5f;
    const float bmin[3] = {low.x, -GROUND_SPAN_OFFSET, low.y};
    const float bmax[3] = {high.x, HEIGHTFIELD_TOP, high.y};
    int width = 0;
    int depth = 0;
    rcCalcGridSize(bmin, bmax, CELL_SIZE, &width, &depth);
    if (width <= 0 || depth <= 0) {
        throw std::runtime_error("navigation mesh '" + geometry.Name + "': no walkable area");
    }

    rcContext context(false);
    auto heightfield = Allocated<rcHeightfield, rcFreeHeightField>(rcAllocHeightfield());
    failure.Check(
        rcCreateHeightfield(&context, *heightfield, width, depth, bmin, bmax, CELL_SIZE, CELL_HEIGHT),
        "creating the heightfield");
    RasterizeGround(context, geometry, *heightfield, failure);

    auto compact = Allocated<rcCompactHeightfield, rcFreeCompactHeightfield>(rcAllocCompactHeightfield());
    failure.Check(rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *heightfield, *compact),
                  "compacting the heightfield");
    heightfield.reset();
    CarveFootprints(context, geometry, *compact);
    failure.Check(rcErodeWalkableArea(&context, walkableRadius, *compact), "eroding");
    failure.Check(rcBuildDistanceField(&context, *compact), "building the distance field");
    failure.Check(rcBuildRegions(&context, *compact, 0, MIN_REGION_AREA, MERGE_REGION_AREA),
                  "building regions");

    auto contours = Allocated<rcContourSet, rcFreeContourSet>(rcAllocContourSet());
    const int maxEdgeCells = static_cast<int>(MAX_EDGE_LENGTH / CELL_SIZE);
    failure.Check(rcBuildContours(&context, *compact, MAX_SIMPLIFICATION_ERROR, maxEdgeCells, *contours),
                  "tracing contours");
    auto polyMesh = Allocated<rcPolyMesh, rcFreePolyMesh>(rcAllocPolyMesh());
    failure.Check(rcBuildPolyMesh(&context, *contours, MAX_VERTS_PER_POLY, *polyMesh), "building polygons");
    return CreateTile(geometry, *polyMesh);
}

} // namespace engine::detail
