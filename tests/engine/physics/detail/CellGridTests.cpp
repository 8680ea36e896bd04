/*
 * Checks a grid that sorts points into square cells and answers which of them may lie in a given
 * square. The main test compares the grid's answers with a brute-force check of every point, over
 * layouts that range from a dense crowd to points so far out that their cells are clamped. Smaller
 * tests pin down the order within a cell and the handling of NaN, infinity, empty input and a cell
 * size of zero.
 */
#include "engine/physics/detail/CellGrid.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace engine::detail {
namespace {

struct Layout {
    const char* what;
    int count;
    // Points are spread uniformly over a square of this side around `origin`.
    float spread;
    glm::vec2 origin;
    float cellSize;
    // Far-off points share the clamped edge cells, so those may be visited from far away.
    bool clamped = false;
};

// The generator is passed in by reference, so each layout continues the same random sequence and
// draws different points.
std::vector<glm::vec2> Scatter(const Layout& layout, std::mt19937& generator) {
    std::uniform_real_distribution<float> offset(-layout.spread * 0.5f, layout.spread * 0.5f);
    std::vector<glm::vec2> points;
    for (int i = 0; i < layout.count; ++i) {
        points.push_back(layout.origin + glm::vec2(offset(generator), offset(generator)));
    }
    return points;
}

// Every point inside the square is visited exactly once, and nothing visited lies farther from the
// square than one cell.
void ExpectSquareVisited(const CellGrid& grid, std::span<const glm::vec2> points, const Layout& layout,
                         const glm::vec2& low, const glm::vec2& high) {
    const float cellSize = layout.cellSize;
    std::vector<int> visits(points.size(), 0);
    // The callback gets a position in the grid's own sorted order, and Order() turns it back into
    // an index into `points`. Counting visits, rather than marking them, is what exposes
    // duplicates.
    grid.ForEachInSquare(low, high, [&](int k) { ++visits[grid.Order()[static_cast<size_t>(k)]]; });
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 p = points[i];
        const bool inside = p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y;
        // The grid hands out whole cells without testing each point, so points just outside the
        // square are allowed, up to one cell size away.
        const bool near = p.x >= low.x - cellSize && p.x <= high.x + cellSize && p.y >= low.y - cellSize &&
                          p.y <= high.y + cellSize;
        ASSERT_LE(visits[i], 1) << "point " << i << " visited twice";
        if (inside) {
            ASSERT_EQ(visits[i], 1) << "point " << i << " inside the square was missed";
        }
        if (visits[i] == 1 && !layout.clamped) {
            ASSERT_TRUE(near) << "point " << i << " is far from the square";
        }
    }
}

TEST(CellGrid, VisitsEveryPointInASquareOnce) {
    const Layout layouts[] = {
        {"a packed crowd", 2000, 50.0f, {0.0f, 0.0f}, 1.0f},
        {"a crowd far wider than the table", 300, 5000.0f, {0.0f, 0.0f}, 1.0f},
        {"far from the origin", 500, 30.0f, {-1.0e5f, 3.0e5f}, 1.4f},
        {"beyond the clamped cells", 200, 1.0e9f, {0.0f, 0.0f}, 1.0f, true},
        {"a few points", 3, 4.0f, {0.0f, 0.0f}, 1.0f},
    };
    // A fixed seed makes each run draw the same points and queries, so a failure can be repeated.
    std::mt19937 generator(3);
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        const std::vector<glm::vec2> points = Scatter(layout, generator);
        CellGrid grid;
        grid.Build(points, layout.cellSize);
        ASSERT_EQ(grid.Size(), points.size());
        std::uniform_int_distribution<size_t> pick(0, points.size() - 1);
        // From half a unit up to a square that covers the whole layout wherever it is centred.
        for (const float half : {0.5f, 3.0f, layout.spread * 0.25f, layout.spread}) {
            for (int query = 0; query < 20; ++query) {
                // Centring on an existing point guarantees that each square holds at least one, so
                // no query passes just by finding nothing.
                const glm::vec2 center = points[pick(generator)];
                ExpectSquareVisited(grid, points, layout, center - glm::vec2(half), center + glm::vec2(half));
            }
        }
    }
}

TEST(CellGrid, KeepsPointsOfACellInBuildOrder) {
    const std::vector<glm::vec2> points = {{0.5f, 0.5f}, {5.5f, 0.5f}, {0.2f, 0.7f}, {0.9f, 0.1f}};
    CellGrid grid;
    grid.Build(points, 1.0f);
    std::vector<uint32_t> inCell;
    // Stopping at 0.99 keeps the query inside cell (0, 0). Points 0, 2 and 3 lie there, while
    // point 1 is in the cell at x = 5.
    grid.ForEachInSquare({0.0f, 0.0f}, {0.99f, 0.99f}, [&](int k) { inCell.push_back(grid.Order()[static_cast<size_t>(k)]); });
    EXPECT_EQ(inCell, (std::vector<uint32_t>{0, 2, 3}));
}

TEST(CellGrid, SurvivesPointsThatAreNotFiniteAndEmptyBuilds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<glm::vec2> points = {{nan, 0.0f}, {1.0f, 1.0f}, {INFINITY, -INFINITY}};
    CellGrid grid;
    grid.Build(points, 1.0f);
    int found = 0;
    grid.ForEachInSquare({0.5f, 0.5f}, {1.5f, 1.5f}, [&](int) { ++found; });
    // Only (1, 1) lies in the square. The NaN and infinite points must neither turn up here nor
    // upset the build.
    EXPECT_EQ(found, 1);
    grid.Build({}, 1.0f);
    grid.ForEachInSquare({-1.0f, -1.0f}, {1.0f, 1.0f}, [&](int) { ++found; });
    // Still 1, so the empty build discarded the earlier points, though (1, 1) would lie in this
    // square too.
    EXPECT_EQ(found, 1);
    EXPECT_THROW(grid.Build(points, 0.0f), std::invalid_argument);
}

} // namespace
} // namespace engine::detail
