/*
 * Times how long a navigation mesh takes to build and to answer position and path queries, all on
 * the same ground with ten boxes. The mesh is reached only through static NavMesh calls, so it is
 * shared state: a query benchmark builds it before its timed loop and clears it afterwards. Query
 * points are drawn from fixed seeds before timing starts, and the loops cycle through them, so
 * neither random numbers nor setup count towards the measured time.
 */
#include "engine/navigation/NavMesh.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

using engine::NavMesh;
using engine::NavMeshGeometry;

// Points are drawn from -50 to 50 on x and z, while GroundSize takes the doubled value, 100.
constexpr float HALF_SIZE = 50.0f;
constexpr size_t QUERY_COUNT = 256;

// A 100 x 100 ground with ten boxes scattered over it, some turned.
NavMeshGeometry LargeGround() {
    NavMeshGeometry geometry;
    geometry.Name = "bench";
    geometry.GroundSize = {2.0f * HALF_SIZE, 2.0f * HALF_SIZE};
    const struct {
        glm::vec2 Center;
        glm::vec2 Size; // (x, z)
        float Rotation;
    } boxes[] = {
        {{-30.0f, -30.0f}, {8.0f, 3.0f}, 0.0f},   {{0.0f, -25.0f}, {20.0f, 2.0f}, 0.0f},
        {{30.0f, -30.0f}, {4.0f, 4.0f}, 45.0f},   {{-25.0f, 0.0f}, {3.0f, 16.0f}, 15.0f},
        {{0.0f, 0.0f}, {10.0f, 10.0f}, 30.0f},    {{25.0f, 5.0f}, {6.0f, 12.0f}, 0.0f},
        {{-30.0f, 30.0f}, {12.0f, 2.0f}, -20.0f}, {{0.0f, 28.0f}, {2.0f, 14.0f}, 0.0f},
        {{30.0f, 30.0f}, {9.0f, 9.0f}, 10.0f},    {{12.0f, -10.0f}, {3.0f, 3.0f}, 0.0f},
    };
    for (const auto& box : boxes) {
        geometry.Footprints.push_back(NavMeshGeometry::BoxFootprint(box.Center, box.Size, box.Rotation));
    }
    return geometry;
}

// The braces evaluate from left to right, so x is drawn before z and a given seed repeats the same
// points on a given standard library.
std::vector<glm::vec3> RandomPoints(float halfSize, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<float> coordinate(-halfSize, halfSize);
    std::vector<glm::vec3> points(QUERY_COUNT);
    for (glm::vec3& point : points) {
        point = {coordinate(generator), 0.0f, coordinate(generator)};
    }
    return points;
}

// Pairs on opposite sides of the arena, so every path crosses the field of boxes.
std::vector<std::pair<glm::vec3, glm::vec3>> CrossingPairs() {
    std::mt19937 generator(7);
    // Ends stay 2 units inside the edge: x runs from -48 to 48 and z is -48 or 48, so each pair is
    // at least 96 units apart.
    std::uniform_real_distribution<float> along(-HALF_SIZE + 2.0f, HALF_SIZE - 2.0f);
    std::vector<std::pair<glm::vec3, glm::vec3>> pairs(QUERY_COUNT);
    for (auto& [from, to] : pairs) {
        from = {along(generator), 0.0f, -HALF_SIZE + 2.0f};
        to = {along(generator), 0.0f, HALF_SIZE - 2.0f};
    }
    return pairs;
}

void BM_NavMeshBuild(benchmark::State& state) {
    const NavMeshGeometry geometry = LargeGround();
    // The geometry is made once outside the loop; only turning it into a mesh is timed.
    for (auto _ : state) {
        NavMesh::Build(geometry);
    }
    NavMesh::Clear();
    state.SetLabel("100 x 100, 10 boxes");
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// `points` must not be empty, since the index wraps by taking the remainder of its size.
void SampleOver(benchmark::State& state, const std::vector<glm::vec3>& points) {
    NavMesh::Build(LargeGround());
    size_t next = 0;
    for (auto _ : state) {
        glm::vec3 result{};
        benchmark::DoNotOptimize(NavMesh::SamplePosition(points[next], 100.0f, result));
        benchmark::DoNotOptimize(result);
        next = (next + 1) % points.size();
    }
    NavMesh::Clear();
}

// Points over the ground, some inside boxes, at the game's search radius of 100.
void BM_SamplePosition(benchmark::State& state) {
    SampleOver(state, RandomPoints(HALF_SIZE, 3));
}
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMicrosecond);

// Points up to 40 units beyond the ground's edge: the widening search's worst case.
void BM_SamplePositionOffMesh(benchmark::State& state) {
    std::vector<glm::vec3> points = RandomPoints(HALF_SIZE, 5);
    for (glm::vec3& point : points) {
        point.x = point.x < 0.0f ? point.x - 1.0f - HALF_SIZE * 0.8f : point.x + 1.0f + HALF_SIZE * 0.8f;
    }
    SampleOver(state, points);
}
BENCHMARK(BM_SamplePositionOffMesh)->Unit(benchmark::kMicrosecond);

void BM_CalculatePathAcross(benchmark::State& state) {
    NavMesh::Build(LargeGround());
    const auto pairs = CrossingPairs();
    // One Path serves all queries, so constructing it is not part of the timing.
    NavMesh::Path path;
    size_t next = 0;
    int corners = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NavMesh::CalculatePath(pairs[next].first, pairs[next].second, path));
        corners += path.CornerCount();
        next = (next + 1) % pairs.size();
    }
    // The sum is divided by the iterations: 4,500 corners over 1,000 paths show as 4.5.
    state.counters["corners"] =
        benchmark::Counter(static_cast<double>(corners), benchmark::Counter::kAvgIterations);
    NavMesh::Clear();
}
BENCHMARK(BM_CalculatePathAcross)->Unit(benchmark::kMicrosecond);

// What steering asks per unit and frame: snap a nearby target, then the path to it.
void BM_SteeringQuery(benchmark::State& state) {
    NavMesh::Build(LargeGround());
    // The margin of 1 leaves room for the target's offset: a source at x = 49 asks for x = 50,
    // still on the edge of the ground.
    const std::vector<glm::vec3> sources = RandomPoints(HALF_SIZE - 1.0f, 11);
    NavMesh::Path path;
    std::array<glm::vec3, 3> corners{};
    size_t next = 0;
    for (auto _ : state) {
        const glm::vec3 source = sources[next];
        glm::vec3 target{};
        NavMesh::SamplePosition(source + glm::vec3(1.0f, 0.0f, 0.5f), 100.0f, target);
        NavMesh::CalculatePath(source, target, path);
        benchmark::DoNotOptimize(path.GetCorners(corners));
        next = (next + 1) % sources.size();
    }
    NavMesh::Clear();
}
BENCHMARK(BM_SteeringQuery)->Unit(benchmark::kMicrosecond);

} // namespace
