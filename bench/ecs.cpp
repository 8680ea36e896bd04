/*
 * Measures what the ECS costs against plain memory. The read and write benchmarks run the same
 * arithmetic over filtered entities and over a vector of structs, with equal item counts, so their
 * item rates can be compared directly. The churn benchmarks create and delete entities, singly or
 * in a batch, and report the time per entity. Each benchmark builds its data before the timed
 * loop, so setup stays out of the figures.
 */
#include <benchmark/benchmark.h>
#include <vector>

#include "ecs/World.h"

namespace {

constexpr int ENTITIES = 100000;
// One entity in ten has a frozen twin that the filter must leave out.
constexpr int FROZEN_EVERY = 10;
// A fixed step: a speed of 1 moves a position by about 0.0167 per iteration, however long the
// iteration really takes.
constexpr float STEP_SECONDS = 1.0f / 60.0f;

struct Position {
    float X = 0.0f;
    float Y = 0.0f;
};

struct Velocity {
    float X = 0.0f;
    float Y = 0.0f;
};

struct Frozen {};

struct Health {
    int Value = 0;
};

// The baseline layout: position and velocity sit side by side in one element, so a loop reads
// straight through memory without any lookup by entity.
struct Unit {
    Position Place;
    Velocity Speed;
};

// A world of ENTITIES moving entities, interleaved with frozen ones.
class MovingWorld {
public:
    MovingWorld() {
        for (int i = 0; i < ENTITIES; ++i) {
            AddMoving(static_cast<float>(i));
            // True for i = 0, 10, 20 and so on, which adds 10,000 twins: the world holds 110,000
            // entities while the filter yields 100,000.
            if (i % FROZEN_EVERY == 0) {
                // The twin gets Position and Velocity first and Frozen last, so it satisfies the
                // filter's included types and is kept out by the exclusion alone.
                _frozen.Add(AddMoving(static_cast<float>(-i)));
            }
        }
    }

    ecs::Filter& Moving() { return _moving; }
    ecs::Pool<Position>& Positions() { return _positions; }
    ecs::Pool<Velocity>& Velocities() { return _velocities; }

private:
    int AddMoving(float x) {
        const int entity = _world.NewEntity();
        _positions.Add(entity) = {x, 1.0f};
        _velocities.Add(entity) = {1.0f, x};
        return entity;
    }

    // The world must stay the first member: the references below are bound from it in declaration
    // order. They are all ready before the constructor body adds the first entity.
    ecs::World _world;
    ecs::Pool<Position>& _positions = _world.GetPool<Position>();
    ecs::Pool<Velocity>& _velocities = _world.GetPool<Velocity>();
    ecs::Pool<Frozen>& _frozen = _world.GetPool<Frozen>();
    ecs::Filter& _moving = _world.Filter<Position>().Inc<Velocity>().Exc<Frozen>().End();
};

// Holds the same values as the moving entities, without the frozen twins. Unit 3 has place (3, 1)
// and speed (1, 3), so it adds 3 * 1 + 1 * 3 = 6 to the sum in the read benchmarks.
std::vector<Unit> PlainUnits() {
    std::vector<Unit> units(ENTITIES);
    for (int i = 0; i < ENTITIES; ++i) {
        units[i] = {{static_cast<float>(i), 1.0f}, {1.0f, static_cast<float>(i)}};
    }
    return units;
}

void FilterRead(benchmark::State& state) {
    MovingWorld world;
    // The pools are fetched once, outside the timed loop, so an iteration pays for walking the
    // filter and for two Get calls per entity.
    ecs::Pool<Position>& positions = world.Positions();
    ecs::Pool<Velocity>& velocities = world.Velocities();
    for (auto _ : state) {
        float sum = 0.0f;
        for (const int entity : world.Moving()) {
            const Position& place = positions.Get(entity);
            const Velocity& speed = velocities.Get(entity);
            sum += place.X * speed.X + place.Y * speed.Y;
        }
        // Makes the sum count as used; otherwise the compiler could drop the whole loop.
        benchmark::DoNotOptimize(sum);
    }
    // The filter's count leaves out the frozen twins, so it equals the ENTITIES that the plain
    // version reports.
    state.SetItemsProcessed(state.iterations() * world.Moving().GetEntitiesCount());
}
BENCHMARK(FilterRead);

void PlainVectorRead(benchmark::State& state) {
    const std::vector<Unit> units = PlainUnits();
    for (auto _ : state) {
        float sum = 0.0f;
        for (const Unit& unit : units) {
            sum += unit.Place.X * unit.Speed.X + unit.Place.Y * unit.Speed.Y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * ENTITIES);
}
BENCHMARK(PlainVectorRead);

// The shape of a movement system; the plain loop vectorises, the filter loop cannot.
void FilterWrite(benchmark::State& state) {
    MovingWorld world;
    ecs::Pool<Position>& positions = world.Positions();
    ecs::Pool<Velocity>& velocities = world.Velocities();
    for (auto _ : state) {
        for (const int entity : world.Moving()) {
            Position& place = positions.Get(entity);
            const Velocity& speed = velocities.Get(entity);
            place.X += speed.X * STEP_SECONDS;
            place.Y += speed.Y * STEP_SECONDS;
        }
        // Makes the compiler treat the stored positions as observed, so it can't drop or merge the
        // writes of successive iterations. Positions are not reset and keep drifting.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * world.Moving().GetEntitiesCount());
}
BENCHMARK(FilterWrite);

void PlainVectorWrite(benchmark::State& state) {
    std::vector<Unit> units = PlainUnits();
    for (auto _ : state) {
        for (Unit& unit : units) {
            unit.Place.X += unit.Speed.X * STEP_SECONDS;
            unit.Place.Y += unit.Speed.Y * STEP_SECONDS;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ENTITIES);
}
BENCHMARK(PlainVectorWrite);

// A world with the filters an entity joins and leaves, as enemies do when they spawn and die.
class ChurnWorld {
public:
    int Spawn() {
        // The entity meets the conditions of _moving once it has both Position and Velocity, and
        // those of _living once it has Health, so one spawn touches both filters.
        const int entity = _world.NewEntity();
        _positions.Add(entity);
        _velocities.Add(entity);
        _healths.Add(entity).Value = 100;
        return entity;
    }
    void Kill(int entity) { _world.DelEntity(entity); }

private:
    ecs::World _world;
    ecs::Pool<Position>& _positions = _world.GetPool<Position>();
    ecs::Pool<Velocity>& _velocities = _world.GetPool<Velocity>();
    ecs::Pool<Health>& _healths = _world.GetPool<Health>();
    ecs::Filter& _moving = _world.Filter<Position>().Inc<Velocity>().Exc<Frozen>().End();
    ecs::Filter& _living = _world.Filter<Health>().End();
};

// Call this after the timed loop, when the iteration count is final. The inverted rate gives
// seconds per entity: 10 iterations in 2 s are 1,000,000 entities, or 2 microseconds each.
void SetPerEntity(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * ENTITIES);
    state.counters["per_entity"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * ENTITIES,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Spawn one, kill it: the identifier and the record slots are reused every time.
void ChurnOneByOne(benchmark::State& state) {
    ChurnWorld world;
    for (auto _ : state) {
        for (int i = 0; i < ENTITIES; ++i) {
            // The new entity goes straight to Kill, so at most one is alive at any moment.
            world.Kill(world.Spawn());
        }
    }
    SetPerEntity(state);
}
BENCHMARK(ChurnOneByOne);

// Spawn them all, then kill them all: the tables reach their full size and stay there.
void ChurnBatch(benchmark::State& state) {
    ChurnWorld world;
    // Allocated once before the loop and overwritten on each pass, so the list adds no allocation
    // to the timed work.
    std::vector<int> entities(ENTITIES, 0);
    for (auto _ : state) {
        for (int& entity : entities) {
            entity = world.Spawn();
        }
        for (const int entity : entities) {
            world.Kill(entity);
        }
    }
    SetPerEntity(state);
}
BENCHMARK(ChurnBatch);

} // namespace
