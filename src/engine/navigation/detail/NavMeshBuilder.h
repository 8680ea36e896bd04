#pragma once

#include <memory>

namespace engine {

struct Arena;

namespace detail {

struct DetourDataDeleter {
    void operator()(unsigned char* data) const;
};

// One Detour tile covering the whole arena, ready for dtNavMesh::init.
struct NavMeshTileData {
    std::unique_ptr<unsigned char, DetourDataDeleter> Data;
    int Size = 0;
};

// Rasterises the ground with Recast, carves the obstacles out and returns the tile. Throws
// std::runtime_error when no walkable area is left or a Recast stage fails.
NavMeshTileData BuildNavMeshTile(const Arena& arena);

} // namespace detail
} // namespace engine
