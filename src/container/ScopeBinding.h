#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "container/ScopeIndex.h"

namespace container {

class Scope;

// Returned by Scope::Bind and Scope::BindExisting to name the interfaces a binding is resolvable
// under: scope.Bind(std::make_unique<StatsService>(...)).As<IInitWithWorld>().As<IStatsReader>();
// Use it within the binding statement; the scope does not track it afterwards.
template <class T> class ScopeBinding {
public:
    // The binding keeps its place in binding order under I, even if As is called after later bindings.
    template <class I> ScopeBinding As() const {
        static_assert(std::is_convertible_v<T*, I*>, "As<I>: the bound type must derive publicly from I");
        _index.Add(typeid(I), _order, static_cast<I*>(&_instance));
        return *this;
    }

private:
    friend class Scope;

    ScopeBinding(ScopeIndex& index, std::size_t order, T& instance)
        : _index(index), _order(order), _instance(instance) {}

    ScopeIndex& _index;
    std::size_t _order;
    T& _instance;
};

} // namespace container
