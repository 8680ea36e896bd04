/*
 * Keeps one binding-ordered list of instances per type and hands it out as a view, which a later
 * Add or Clear can invalidate.
 */
#include "container/ScopeIndex.h"

#include <algorithm>
#include <iterator>

namespace container {

void ScopeIndex::Add(std::type_index type, std::size_t order, void* instance) {
    std::vector<Entry>& list = _entries[type];
    const auto position =
        std::upper_bound(list.begin(), list.end(), order,
                         [](std::size_t value, const Entry& entry) { return value < entry.Order; });
    // upper_bound passes an equal order, so a duplicate sits just before it: adding 2 to 0, 2, 5
    // stops at 5.
    if (position != list.begin() && std::prev(position)->Order == order) {
        return;
    }
    list.insert(position, Entry{order, instance});
}

std::span<const ScopeIndex::Entry> ScopeIndex::Find(std::type_index type) const {
    const auto found = _entries.find(type);
    if (found == _entries.end()) {
        return {};
    }
    return found->second;
}

void ScopeIndex::Clear() {
    _entries.clear();
}

} // namespace container
