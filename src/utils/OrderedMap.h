#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Utils {

// A hash map that enumerates its entries in the order they were added, except that an entry added
// after a removal takes the slot of the most recently removed entry. Every order-dependent result of
// the game (tie-breaks, event order, save order) rests on this rule. Clear keeps the storage, so a
// map refilled every frame does not allocate once it has grown.
template <class K, class V, class Hash = std::hash<K>> class OrderedMap {
public:
    struct Entry {
        K Key;
        V Value;
    };

    template <bool Const> class Iterator {
        using Map = std::conditional_t<Const, const OrderedMap, OrderedMap>;
        using Ref = std::conditional_t<Const, const Entry&, Entry&>;

    public:
        Iterator(Map* map, int index) : _map(map), _index(index) { SkipFree(); }
        Ref operator*() const { return _map->_entries[static_cast<size_t>(_index)]; }
        auto* operator->() const { return &**this; }
        Iterator& operator++() {
            ++_index;
            SkipFree();
            return *this;
        }
        bool operator==(const Iterator& other) const { return _index == other._index; }

    private:
        void SkipFree() {
            while (_index < _map->_count && _map->_links[static_cast<size_t>(_index)].next == FREE) {
                ++_index;
            }
        }
        Map* _map;
        int _index;
    };

    int Count() const { return _count - _freeCount; }
    bool Empty() const { return Count() == 0; }

    Iterator<false> begin() { return {this, 0}; }
    Iterator<false> end() { return {this, _count}; }
    Iterator<true> begin() const { return {this, 0}; }
    Iterator<true> end() const { return {this, _count}; }

    V* Find(const K& key) {
        const int index = IndexOf(key);
        return index < 0 ? nullptr : &_entries[static_cast<size_t>(index)].Value;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return IndexOf(key) >= 0; }

    // The value of `key`; an error when the key is absent.
    V& At(const K& key) {
        V* value = Find(key);
        if (value == nullptr) {
            throw std::out_of_range("the key is not in the map");
        }
        return *value;
    }
    const V& At(const K& key) const { return const_cast<OrderedMap*>(this)->At(key); }

    // Adds the entry, or overwrites the value in place when the key is present.
    V& Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        return Insert(key, std::move(value));
    }

    // Adds the entry unless the key is present; returns whether it was added.
    bool TryAdd(const K& key, V value) {
        if (Contains(key)) {
            return false;
        }
        Insert(key, std::move(value));
        return true;
    }

    // The value of `key`, added as V{} when absent.
    V& operator[](const K& key) {
        if (V* existing = Find(key)) {
            return *existing;
        }
        return Insert(key, V{});
    }

    bool Remove(const K& key) {
        if (_buckets.empty()) {
            return false;
        }
        const size_t hash = _hash(key);
        int& head = _buckets[hash & (_buckets.size() - 1)];
        int* link = &head;
        while (*link >= 0) {
            const auto index = static_cast<size_t>(*link);
            if (_links[index].hash == hash && _entries[index].Key == key) {
                *link = _links[index].next;
                _entries[index] = Entry{K{}, V{}};
                _links[index] = {FREE, 0, _freeHead};
                _freeHead = static_cast<int>(index);
                ++_freeCount;
                return true;
            }
            link = &_links[index].next;
        }
        return false;
    }

    void Clear() {
        for (int i = 0; i < _count; ++i) {
            _entries[static_cast<size_t>(i)] = Entry{K{}, V{}};
        }
        std::fill(_buckets.begin(), _buckets.end(), -1);
        _count = 0;
        _freeCount = 0;
        _freeHead = -1;
    }

private:
    static constexpr int FREE = -2;
    struct Link {
        int next;
        size_t hash;
        int nextFree;
    };

    int IndexOf(const K& key) const {
        if (_buckets.empty()) {
            return -1;
        }
        const size_t hash = _hash(key);
        for (int i = _buckets[hash & (_buckets.size() - 1)]; i >= 0;
             i = _links[static_cast<size_t>(i)].next) {
            if (_links[static_cast<size_t>(i)].hash == hash && _entries[static_cast<size_t>(i)].Key == key) {
                return i;
            }
        }
        return -1;
    }

    V& Insert(const K& key, V value) {
        int index = 0;
        if (_freeHead >= 0) {
            index = _freeHead;
            _freeHead = _links[static_cast<size_t>(index)].nextFree;
            --_freeCount;
        } else {
            if (_count == static_cast<int>(_entries.size())) {
                Grow();
            }
            index = _count++;
        }
        const size_t hash = _hash(key);
        int& head = _buckets[hash & (_buckets.size() - 1)];
        const auto slot = static_cast<size_t>(index);
        _entries[slot] = Entry{key, std::move(value)};
        _links[slot] = {head, hash, -1};
        head = index;
        return _entries[slot].Value;
    }

    void Grow() {
        const size_t capacity = _entries.empty() ? 8 : _entries.size() * 2;
        _entries.resize(capacity);
        _links.resize(capacity);
        _buckets.assign(capacity, -1);
        for (int i = 0; i < _count; ++i) {
            auto& link = _links[static_cast<size_t>(i)];
            if (link.next == FREE) {
                continue;
            }
            int& head = _buckets[link.hash & (capacity - 1)];
            link.next = head;
            head = i;
        }
    }

    std::vector<Entry> _entries;
    std::vector<Link> _links;
    std::vector<int> _buckets;
    int _count = 0;
    int _freeCount = 0;
    int _freeHead = -1;
    [[no_unique_address]] Hash _hash;
};

} // namespace Utils
