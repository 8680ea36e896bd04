#pragma once

#include <memory>

#include "engine/navigation/NavMeshGeometry.h"

namespace engine::detail {

struct DetourDataDeleter {
    void operator()(unsigned char* data) const;
};

// One Detour tile covering the whole ground, ready for dtNavMesh::init.
struct NavMeshTileData {
    std::unique_ptr<unsigned char, DetourDataDeleter> Data;
    int Size = 0;
};

// Rasterises the ground with Recast, carves the footprints out and returns the tile. Throws
// std::runtime_error when no walkable area is left or a Recast stage fails.
NavMeshTileData BuildNavMeshTile(const NavMeshGeometry& geometry);

} // namespace engine::detail
