#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine::detail {

// Points sorted into square cells by a counting sort, rebuilt from scratch each step into flat arrays
// that keep their capacity. Cells map to buckets row by row, so a row of cells is one run of entries;
// a crowd wider than the table wraps around it and shares buckets, which costs candidates, never hits.
class CellGrid {
public:
    // `cellSize` must be positive and finite. A point that is not finite lands in an edge cell.
    void Build(std::span<const glm::vec2> points, float cellSize);
    // Room for builds of up to `points` points without allocating.
    void Reserve(std::size_t points);

    // Calls visit(k) once for every point whose cell meets the square from `low` to `high`, where k is
    // the point's place in cell order (Order()[k] is its index in the build). Points outside the square
    // but in a cell it touches are visited too.
    template <class Visit> void ForEachInSquare(const glm::vec2& low, const glm::vec2& high, Visit&& visit) const;

    // Calls visit(m) for the points after point k (in cell order) in its own cell, and for every point
    // in the cell to its right and the three cells of the row above. Run over every k, it meets each
    // pair of points less than a cell apart exactly once.
    template <class Visit> void ForEachLaterNeighbour(std::size_t k, Visit&& visit) const;

    std::size_t Size() const { return _order.size(); }
    // The points' indices in the build, in cell order: row after row while the crowd fits the table.
    std::span<const std::uint32_t> Order() const { return _order; }

private:
    struct Cell {
        std::int64_t X;
        std::int64_t Z;
    };

    Cell CellOf(const glm::vec2& point) const;
    std::size_t Bucket(std::int64_t x, std::int64_t z) const;
    // Visits the entries of row z whose cell lies in x0 .. x1.
    template <class Visit>
    void ScanRow(std::int64_t z, std::int64_t x0, std::int64_t x1, Visit& visit) const;

    float _inverseCell = 1.0f;
    std::int64_t _minX = 0;
    std::int64_t _minZ = 0;
    std::int64_t _rowStride = 1;
    std::size_t _mask = 0;
    // Entries of bucket b are _order[_starts[b] .. _starts[b + 1]).
    std::vector<std::uint32_t> _starts;
    std::vector<std::uint32_t> _order;
    std::vector<std::int64_t> _cellX;
    std::vector<std::int64_t> _cellZ;
    // Build's scratch, kept for its capacity.
    std::vector<Cell> _pointCells;
    std::vector<std::uint32_t> _bucketOfPoint;
    std::vector<std::uint32_t> _cursor;
};

template <class Visit>
void CellGrid::ForEachInSquare(const glm::vec2& low, const glm::vec2& high, Visit&& visit) const {
    if (_order.empty()) {
        return;
    }
    const Cell first = CellOf(low);
    const Cell last = CellOf(high);
    const auto rows = static_cast<std::uint64_t>(last.Z - first.Z + 1);
    const auto width = static_cast<std::uint64_t>(last.X - first.X + 1);
    // A square larger than the table reads every entry once instead of every bucket many times.
    if (width * rows >= _order.size() + _mask + 1) {
        for (std::size_t k = 0; k < _order.size(); ++k) {
            if (_cellZ[k] >= first.Z && _cellZ[k] <= last.Z && _cellX[k] >= first.X && _cellX[k] <= last.X) {
                visit(static_cast<int>(k));
            }
        }
        return;
    }
    for (std::int64_t z = first.Z; z <= last.Z; ++z) {
        ScanRow(z, first.X, last.X, visit);
    }
}

template <class Visit> void CellGrid::ForEachLaterNeighbour(std::size_t k, Visit&& visit) const {
    const std::int64_t x = _cellX[k];
    const std::int64_t z = _cellZ[k];
    const std::size_t bucket = Bucket(x, z);
    for (std::size_t m = k + 1; m < _starts[bucket + 1]; ++m) {
        if (_cellX[m] == x && _cellZ[m] == z) {
            visit(static_cast<int>(m));
        }
    }
    ScanRow(z, x + 1, x + 1, visit);
    ScanRow(z + 1, x - 1, x + 1, visit);
}

template <class Visit>
void CellGrid::ScanRow(std::int64_t z, std::int64_t x0, std::int64_t x1, Visit& visit) const {
    const std::size_t buckets = _mask + 1;
    const auto width = static_cast<std::size_t>(x1 - x0 + 1);
    const auto check = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = _starts[from]; k < _starts[to]; ++k) {
            if (_cellZ[k] == z && _cellX[k] >= x0 && _cellX[k] <= x1) {
                visit(static_cast<int>(k));
            }
        }
    };
    if (width >= buckets) {
        check(0, buckets);
        return;
    }
    const std::size_t begin = Bucket(x0, z);
    const std::size_t end = begin + width;
    if (end <= buckets) {
        check(begin, end);
    } else {
        check(begin, buckets);
        check(0, end - buckets);
    }
}

} // namespace engine::detail
