/*
 * Owns the entity table, the pools and the filters, and reuses identifiers and filters where it
 * can. The sign of an entity's generation tells whether it is alive, while its component count is
 * maintained by the pools. A filter is created on the first request for its mask and filled from
 * the living entities; after that the pools keep it current. Once Destroy has run, creating
 * entities, pools or filters throws.
 */
#include "ecs/World.h"

#include <climits>
#include <stdexcept>
#include <utility>

#include "ecs/detail/WorldValidator.h"

namespace ecs {

namespace {

constexpr std::uint64_t FNV_OFFSET_BASIS = 14695981039346656037ULL;
constexpr std::uint64_t FNV_PRIME = 1099511628211ULL;

// Takes the negated generation of a dead entity: -3 gives 4. INT_MAX goes to 1 because adding to
// it would overflow, and 0 would not count as alive.
int NextGeneration(int deadGeneration) {
    const int previous = -deadGeneration;
    return previous == INT_MAX ? 1 : previous + 1;
}

std::uint64_t MaskKey(const std::vector<detail::PoolBase*>& include,
                      const std::vector<detail::PoolBase*>& exclude) {
    // FNV-1a over the type indices; the sign keeps an included type apart from the same type excluded.
    std::uint64_t key = FNV_OFFSET_BASIS;
    const auto mix = [&key](std::int64_t value) {
        key ^= static_cast<std::uint64_t>(value);
        key *= FNV_PRIME;
    };
    for (const detail::PoolBase* pool : include) {
        // The + 1 is for type index 0, whose negation is also 0: it mixes in 1 when included and
        // -1 when excluded.
        mix(pool->GetTypeIndex() + 1);
    }
    for (const detail::PoolBase* pool : exclude) {
        mix(-(pool->GetTypeIndex() + 1));
    }
    return key;
}

} // namespace

World::World() {
    _entities.reserve(DEFAULT_ENTITIES_CAPACITY);
}

World::~World() = default;

int World::NewEntity() {
    CheckAlive();
    ++_aliveCount;
    // The identifier freed last is reused first. Its ComponentsCount is already 0, since DelEntity
    // strips the components before freeing it. Filters need no notice, because a mask has at least
    // one included type and an entity without components matches none.
    if (!_freeEntities.empty()) {
        const int entity = _freeEntities.back();
        _freeEntities.pop_back();
        _entities[entity].Gen = NextGeneration(_entities[entity].Gen);
        return entity;
    }
    _entities.push_back({1, 0});
    return static_cast<int>(_entities.size()) - 1;
}

void World::DelEntity(int entity) {
    CheckAlive();
    CheckInRange(entity);
    EntityData& data = _entities[entity];
    // Going on with a dead entity would turn its generation positive again and put the identifier
    // on the free list twice.
    if (data.Gen <= 0) {
        return;
    }
    // Removing an excluded component first can make the entity join a filter for a moment; it
    // leaves again when one of that filter's included components goes.
    for (detail::PoolBase* pool : _pools) {
        if (data.ComponentsCount == 0) {
            break;
        }
        pool->Remove(entity);
    }
    data.Gen = -data.Gen;
    _freeEntities.push_back(entity);
    --_aliveCount;
}

void World::Destroy() {
    if (!_alive) {
        return;
    }
    // All locks are checked before anything is freed, so a throw leaves the world intact. A live
    // iterator points into its filter's entity list.
    for (const auto& filter : _filters) {
        if (filter->_lockCount > 0) {
            throw std::logic_error(
                "The world cannot be destroyed while one of its filters is being iterated");
        }
    }
    _filtersByMask.clear();
    _filters.clear();
    _pools.clear();
    _poolsByType.clear();
    _entities.clear();
    _freeEntities.clear();
    _maskBuffers.clear();
    _aliveCount = 0;
    _alive = false;
}

void World::Validate() const {
    detail::WorldValidator(*this).Check();
}

const World::EntityData& World::EntityAt(int entity) const {
    CheckInRange(entity);
    return _entities[entity];
}

void World::CheckInRange(int entity) const {
    // A negative entity becomes a huge unsigned value and fails the same test.
    if (static_cast<std::size_t>(entity) >= _entities.size()) {
        throw std::out_of_range("entity");
    }
}

void World::CheckAlive() const {
    if (!_alive) {
        throw std::logic_error("The world has been destroyed");
    }
}

detail::PoolBase& World::AddPool(int typeIndex, std::unique_ptr<detail::PoolBase> pool) {
    CheckAlive();
    // Index 5 in a table of two entries grows it to six, with entries 2 to 4 left null.
    if (static_cast<std::size_t>(typeIndex) >= _poolsByType.size()) {
        _poolsByType.resize(static_cast<std::size_t>(typeIndex) + 1);
    }
    // The raw pointer is taken first, as the move on the next line empties the parameter.
    _pools.push_back(pool.get());
    _poolsByType[typeIndex] = std::move(pool);
    return *_poolsByType[typeIndex];
}

ecs::Filter& World::GetFilter(const std::vector<detail::PoolBase*>& include,
                              const std::vector<detail::PoolBase*>& exclude) {
    CheckAlive();
    const std::uint64_t maskKey = MaskKey(include, exclude);
    const auto [first, last] = _filtersByMask.equal_range(maskKey);
    // Different masks can share a key, so each candidate is compared in full.
    for (auto it = first; it != last; ++it) {
        if (it->second->HasMask(include, exclude)) {
            return *it->second;
        }
    }
    return AddFilter(maskKey, include, exclude);
}

ecs::Filter& World::AddFilter(std::uint64_t maskKey, const std::vector<detail::PoolBase*>& include,
                              const std::vector<detail::PoolBase*>& exclude) {
    _filters.push_back(std::unique_ptr<ecs::Filter>(new ecs::Filter(*this, include, exclude)));
    ecs::Filter& filter = *_filters.back();
    _filtersByMask.emplace(maskKey, &filter);
    for (detail::PoolBase* pool : include) {
        pool->AddIncludeFilter(filter);
    }
    for (detail::PoolBase* pool : exclude) {
        pool->AddExcludeFilter(filter);
    }
    // Registration with the pools covers later changes only, so entities that already have their
    // components are added here. Append is called directly because nothing can be iterating a
    // filter that has not been returned yet.
    for (int entity = 0; entity < static_cast<int>(_entities.size()); ++entity) {
        if (_entities[entity].Gen > 0 && filter.Matches(entity)) {
            filter.Append(entity);
        }
    }
    return filter;
}

std::vector<detail::PoolBase*> World::TakeMaskBuffer() {
    if (_maskBuffers.empty()) {
        return {};
    }
    std::vector<detail::PoolBase*> buffer = std::move(_maskBuffers.back());
    _maskBuffers.pop_back();
    return buffer;
}

void World::ReturnMaskBuffer(std::vector<detail::PoolBase*>&& buffer) {
    // clear keeps the capacity, which is what the next mask gains from the buffer.
    buffer.clear();
    _maskBuffers.push_back(std::move(buffer));
}

} // namespace ecs
