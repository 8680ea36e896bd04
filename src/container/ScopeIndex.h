#pragma once

#include <cstddef>
#include <span>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace container {

// The instances of one scope by the types they are resolvable under, each list in binding order.
class ScopeIndex {
public:
    struct Entry {
        std::size_t Order = 0;
        // Already converted to the type it is listed under.
        void* Instance = nullptr;
    };

    // Keeps the list sorted by binding order whenever the registration happens; registering one
    // binding under the same type again changes nothing.
    void Add(std::type_index type, std::size_t order, void* instance);
    std::span<const Entry> Find(std::type_index type) const;
    void Clear();

private:
    std::unordered_map<std::type_index, std::vector<Entry>> _entries;
};

} // namespace container
