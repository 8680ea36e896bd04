#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <memory>
#include <new>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <stdexcept>
#include <string>

#include "engine/navigation/detail/NavMeshBuilder.h"

namespace engine {
namespace {

// Enough for a search across a 100 x 100 ground with room to spare; allocated once per build.
constexpr int MAX_SEARCH_NODES = 2048;
// The polygon corridor of one path. A longer corridor is cut short and its path ends where the
// corridor ends, still heading toward the goal.
constexpr int MAX_PATH_POLYS = 256;
// How far a path's ends may lie from the mesh: units pressed against a wall stand inside its border.
constexpr float ENDPOINT_SNAP_DISTANCE = 2.0f;
// Nearest-point searches start in a small box and widen, so a large radius costs little when the
// point is on the mesh.
constexpr float FIRST_SEARCH_EXTENT = 1.0f;
constexpr float SEARCH_GROWTH = 4.0f;

struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};

struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

struct LoadedMesh {
    std::unique_ptr<dtNavMesh, MeshDeleter> Mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> Query;
    dtQueryFilter Filter;
    std::array<dtPolyRef, MAX_PATH_POLYS> Corridor{};
};

struct Nearest {
    dtPolyRef Ref = 0;
    glm::vec3 Point{};
};

std::unique_ptr<LoadedMesh>& Loaded() {
    static std::unique_ptr<LoadedMesh> loaded;
    return loaded;
}

Nearest NearestInBox(const LoadedMesh& loaded, const glm::vec3& point, float extent) {
    const glm::vec3 halfExtents(extent);
    Nearest nearest;
    loaded.Query->findNearestPoly(glm::value_ptr(point), glm::value_ptr(halfExtents), &loaded.Filter,
                                  &nearest.Ref, glm::value_ptr(nearest.Point));
    return nearest;
}

// Detour searches a box; a hit no farther than the box's half size is the true nearest, since
// anything closer lies inside the same box.
Nearest FindNearest(const LoadedMesh& loaded, const glm::vec3& point, float maxDistance) {
    if (!(maxDistance >= 0.0f)) {
        return {};
    }
    for (float extent = std::min(FIRST_SEARCH_EXTENT, maxDistance);;
         extent = std::min(extent * SEARCH_GROWTH, maxDistance)) {
        const Nearest nearest = NearestInBox(loaded, point, extent);
        if (nearest.Ref != 0 && glm::distance(nearest.Point, point) <= extent) {
            return nearest;
        }
        if (extent >= maxDistance) {
            return {};
        }
    }
}

} // namespace

glm::vec3 NavMesh::Path::Corner(int index) const {
    if (index < 0 || index >= _cornerCount) {
        throw std::out_of_range("index");
    }
    const size_t at = static_cast<size_t>(index) * 3;
    return {_corners[at], _corners[at + 1], _corners[at + 2]};
}

int NavMesh::Path::GetCorners(std::span<glm::vec3> buffer) const {
    const int count = std::min(_cornerCount, static_cast<int>(std::min<size_t>(buffer.size(), MAX_CORNERS)));
    for (int i = 0; i < count; ++i) {
        buffer[static_cast<size_t>(i)] = Corner(i);
    }
    return count;
}

void NavMesh::Build(const NavMeshGeometry& geometry) {
    Clear();
    detail::NavMeshTileData tile = detail::BuildNavMeshTile(geometry);
    auto loaded = std::make_unique<LoadedMesh>();
    loaded->Mesh.reset(dtAllocNavMesh());
    loaded->Query.reset(dtAllocNavMeshQuery());
    if (!loaded->Mesh || !loaded->Query) {
        throw std::bad_alloc();
    }
    if (dtStatusFailed(loaded->Mesh->init(tile.Data.get(), tile.Size, DT_TILE_FREE_DATA))) {
        throw std::runtime_error("navigation mesh '" + geometry.Name + "': Detour rejected the tile");
    }
    tile.Data.release(); // the mesh owns it now
    if (dtStatusFailed(loaded->Query->init(loaded->Mesh.get(), MAX_SEARCH_NODES))) {
        throw std::runtime_error("navigation mesh '" + geometry.Name + "': query setup failed");
    }
    Loaded() = std::move(loaded);
}

void NavMesh::Clear() {
    Loaded().reset();
}

bool NavMesh::IsBuilt() {
    return Loaded() != nullptr;
}

bool NavMesh::SamplePosition(glm::vec3 point, float maxDistance, glm::vec3& result) {
    result = point;
    const LoadedMesh* loaded = Loaded().get();
    if (loaded == nullptr) {
        return false;
    }
    const Nearest nearest = FindNearest(*loaded, point, maxDistance);
    if (nearest.Ref == 0) {
        return false;
    }
    result = nearest.Point;
    return true;
}

bool NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to, Path& path) {
    path.Clear();
    LoadedMesh* loaded = Loaded().get();
    if (loaded == nullptr) {
        return false;
    }
    const Nearest start = FindNearest(*loaded, from, ENDPOINT_SNAP_DISTANCE);
    const Nearest end = FindNearest(*loaded, to, ENDPOINT_SNAP_DISTANCE);
    if (start.Ref == 0 || end.Ref == 0) {
        return false;
    }
    int polyCount = 0;
    const dtStatus corridor =
        loaded->Query->findPath(start.Ref, end.Ref, glm::value_ptr(start.Point), glm::value_ptr(end.Point),
                                &loaded->Filter, loaded->Corridor.data(), &polyCount, MAX_PATH_POLYS);
    if (dtStatusFailed(corridor) || polyCount == 0) {
        return false;
    }
    int cornerCount = 0;
    const dtStatus straightened = loaded->Query->findStraightPath(
        glm::value_ptr(start.Point), glm::value_ptr(end.Point), loaded->Corridor.data(), polyCount,
        path._corners.data(), nullptr, nullptr, &cornerCount, Path::MAX_CORNERS);
    if (dtStatusFailed(straightened)) {
        return false;
    }
    path._cornerCount = cornerCount;
    return cornerCount > 0;
}

} // namespace engine
