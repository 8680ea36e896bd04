/*
 * Builds the grid as a counting sort: points get a cell, cells map to buckets relative to the
 * lowest occupied row and column, bucket sizes become start offsets, and the points are dealt into
 * their runs. Lookups reuse the origin, stride and mask of the last Build. Distinct cells may
 * share a bucket, so each entry keeps its cell coordinates for the scans to compare.
 */
#include "engine/physics/detail/CellGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace engine::detail {
namespace {

// Cell coordinates are clamped here: far-off points share the edge cells instead of overflowing.
constexpr float CELL_LIMIT = 16777216.0f;
// Buckets per point: about two keeps most buckets holding one cell.
constexpr std::size_t BUCKETS_PER_POINT = 2;
constexpr std::size_t MIN_BUCKETS = 16;

std::int64_t CellCoordinate(float scaled) {
    // Written so that NaN lands on the low edge too.
    if (!(scaled > -CELL_LIMIT)) {
        return static_cast<std::int64_t>(-CELL_LIMIT);
    }
    // Floor, not truncation: -0.5 belongs to cell -1, while a plain cast would put it in cell 0
    // and make that cell twice as wide.
    return static_cast<std::int64_t>(std::floor(std::min(scaled, CELL_LIMIT)));
}

} // namespace

CellGrid::Cell CellGrid::CellOf(const glm::vec2& point) const {
    return {CellCoordinate(point.x * _inverseCell), CellCoordinate(point.y * _inverseCell)};
}

std::size_t CellGrid::Bucket(std::int64_t x, std::int64_t z) const {
    // Unsigned wrap-around keeps cells left of or below the built range in the table too.
    const auto linear = static_cast<std::uint64_t>(x - _minX) + static_cast<std::uint64_t>(z - _minZ) *
                                                                     static_cast<std::uint64_t>(_rowStride);
    return static_cast<std::size_t>(linear) & _mask;
}

void CellGrid::Reserve(std::size_t points) {
    _starts.reserve(std::bit_ceil(std::max(MIN_BUCKETS, points * BUCKETS_PER_POINT)) + 1);
    _order.reserve(points);
    _cellX.reserve(points);
    _cellZ.reserve(points);
    _pointCells.reserve(points);
    _bucketOfPoint.reserve(points);
    _cursor.reserve(_starts.capacity());
}

void CellGrid::Build(std::span<const glm::vec2> points, float cellSize) {
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize)) {
        throw std::invalid_argument("CellGrid: the cell size must be positive and finite");
    }
    _inverseCell = 1.0f / cellSize;
    const std::size_t count = points.size();
    // A power of two, so that a mask can replace a modulo: 20 points ask for 40 buckets and get
    // 64.
    const std::size_t buckets = std::bit_ceil(std::max(MIN_BUCKETS, count * BUCKETS_PER_POINT));
    _mask = buckets - 1;
    _order.resize(count);
    _cellX.resize(count);
    _cellZ.resize(count);
    _bucketOfPoint.resize(count);
    _starts.assign(buckets + 1, 0);
    if (count == 0) {
        return;
    }

    _pointCells.resize(count);
    std::int64_t maxX = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Cell cell = CellOf(points[i]);
        _pointCells[i] = cell;
        if (i == 0) {
            _minX = maxX = cell.X;
            _minZ = cell.Z;
        }
        _minX = std::min(_minX, cell.X);
        maxX = std::max(maxX, cell.X);
        _minZ = std::min(_minZ, cell.Z);
    }
    // With columns 3 to 7 the stride is 5: the last cell of a row maps to 4 and the first of the
    // next to 5, so rows follow each other without gaps.
    _rowStride = maxX - _minX + 1;

    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t bucket = Bucket(_pointCells[i].X, _pointCells[i].Z);
        _bucketOfPoint[i] = static_cast<std::uint32_t>(bucket);
        // Counted one place ahead so that the running sum leaves each bucket's start in its own
        // place: counts 2, 0, 3 become 0, 2, 2, 5.
        ++_starts[bucket + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) {
        _starts[b + 1] += _starts[b];
    }
    // The cursors advance in a copy because lookups need _starts intact.
    _cursor.assign(_starts.begin(), _starts.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t k = _cursor[_bucketOfPoint[i]]++;
        _order[k] = static_cast<std::uint32_t>(i);
        _cellX[k] = _pointCells[i].X;
        _cellZ[k] = _pointCells[i].Z;
    }
}

} // namespace engine::detail
