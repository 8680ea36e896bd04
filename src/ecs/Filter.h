#pragma once

#include <utility>
#include <vector>

namespace ecs {

class World;

namespace detail {
class PoolBase;
class WorldValidator;
} // namespace detail

// The entities that have every included component type and none of the excluded ones, kept up to date
// as components come and go. Built and cached by world.Filter<A>().Inc<B>().Exc<C>().End().
//
// for (int entity : filter) visits the entities in dense order. Changes to the set made meanwhile are
// queued and land when the outermost iteration of this filter ends (also on break, return or throw), so
// every entity present at the start is visited exactly once, even one that has since lost a component
// or been deleted: check Has before Get when the loop can remove components from other entities.
class Filter {
public:
    struct Sentinel {};

    // Holds the filter's lock for as long as it lives.
    class Iterator {
    public:
        explicit Iterator(Filter& filter)
            : _filter(&filter), _entities(filter._entities.data()), _count(filter.GetEntitiesCount()) {
            ++filter._lockCount;
        }
        Iterator(Iterator&& other) noexcept
            : _filter(std::exchange(other._filter, nullptr)), _entities(other._entities),
              _index(other._index), _count(other._count) {}
        Iterator(const Iterator&) = delete;
        Iterator& operator=(const Iterator&) = delete;
        Iterator& operator=(Iterator&&) = delete;
        ~Iterator() {
            if (_filter != nullptr) {
                _filter->Unlock();
            }
        }

        int operator*() const { return _entities[_index]; }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        bool operator==(Sentinel) const { return _index == _count; }

    private:
        Filter* _filter;
        const int* _entities;
        int _index = 0;
        int _count;
    };

    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    int GetEntitiesCount() const { return static_cast<int>(_entities.size()); }
    Iterator begin() { return Iterator(*this); }
    Sentinel end() const { return {}; }
    World& GetWorld() const { return *_world; }

private:
    friend class World;
    friend class detail::PoolBase;
    friend class detail::WorldValidator;

    struct PendingChange {
        int Entity = 0;
        bool Added = false;
    };

    Filter(World& world, std::vector<detail::PoolBase*> include, std::vector<detail::PoolBase*> exclude);

    bool HasMask(const std::vector<detail::PoolBase*>& include,
                 const std::vector<detail::PoolBase*>& exclude) const;
    bool Matches(int entity) const;
    bool Contains(int entity) const;
    void AddEntity(int entity);
    void RemoveEntity(int entity);
    void Append(int entity);
    void Erase(int entity);
    void Unlock() {
        if (--_lockCount == 0 && !_pending.empty()) {
            ApplyPending();
        }
    }
    void ApplyPending();

    World* _world;
    std::vector<detail::PoolBase*> _include;
    std::vector<detail::PoolBase*> _exclude;
    std::vector<int> _entities;
    std::vector<int> _indicesByEntity; // entity -> index in _entities + 1, 0 when absent
    std::vector<PendingChange> _pending;
    int _lockCount = 0;
};

} // namespace ecs
