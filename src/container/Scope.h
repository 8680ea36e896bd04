#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "container/ScopeBinding.h"
#include "container/ScopeIndex.h"
#include "container/ScopeLifecycle.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Routine.h"

namespace container {


// A dependency-injection scope. Installers construct every object themselves from what they resolve
// and bind it in order; the scope never constructs anything. It hands objects out by type or by the
// interfaces named at binding, falls back on its parent, and calls the lifecycle hooks in binding order.
// Hooks are found from each object's dynamic type, so an installer cannot forget one.
// The parent must outlive its children.
class Scope {
public:
    explicit Scope(std::string name);
    Scope(std::string name, const Scope& parent);
    // Disposes if Dispose was not called; a hook failing there is logged, since a destructor cannot throw.
    ~Scope();

    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    const std::string& Name() const { return _name; }

    // Owned: destroyed at Dispose, after every Dispose hook, in reverse binding order.
    template <class T> ScopeBinding<T> Bind(std::unique_ptr<T> instance);

    // Owned elsewhere (a configuration asset, a scene object): never deleted here, must outlive the scope.
    template <class T> ScopeBinding<T> BindExisting(T& instance);

    // The first binding of T in this scope, else in the nearest parent that has one.
    // Throws std::logic_error naming T and the scopes searched.
    template <class T> T& Resolve() const;

    // As Resolve, but nullptr when nothing is bound.
    template <class T> T* TryResolve() const;

    // Every binding of T: the parent's first, then this scope's, each in binding order.
    template <class T> std::vector<T*> ResolveAll() const;

    // Cancelled as Dispose begins, before any Dispose hook: routines started with it (engine::StartRoutine)
    // end at their next wait, so none resumes once the scope is torn down. A service that starts routines
    // takes this token from its installer in its constructor and starts each routine with it.
    engine::CancellationToken Lifetime() const { return _lifetime.Token(); }

    // engine::StartRoutine bound to Lifetime(), for code that holds the scope (installers, scene setup).
    // Starts nothing once Dispose has begun.
    template <class F> void StartRoutine(F&& makeRoutine) const {
        engine::StartRoutine(Lifetime(), std::forward<F>(makeRoutine));
    }

    // Runs every Initialize hook; a second call throws std::logic_error, also after a hook failed,
    // so no hook runs twice.
    void Initialize();

    // Runs every Tick hook; only between Initialize and Dispose.
    void Tick();

    // Runs every Dispose hook, then destroys the owned instances in reverse binding order; nothing is
    // resolvable afterwards. A failing hook does not stop the others, which may unsubscribe from objects
    // outliving the scope: the first failure is rethrown once the scope is torn down, later ones are
    // logged. Calling it again does nothing.
    void Dispose();

private:
    enum class State { Composing, Initialized, Disposed };
    using OwnedInstance = std::unique_ptr<void, void (*)(void*)>;

    template <class T> ScopeBinding<T> Register(T& instance);

    template <class T> void AppendAll(std::vector<T*>& all) const;

    void CheckComposing(const std::type_info& type) const;
    [[noreturn]] void ThrowNullInstance(const std::type_info& type) const;
    [[noreturn]] void ThrowUnresolved(const std::type_info& type) const;
    void AddHooks(IInitializable* initializable, ITickable* tickable, IDisposable* disposable);
    void* FindFirst(std::type_index type) const;
    std::exception_ptr RunDisposeHooks();
    void DestroyOwned();

    std::string _name;
    const Scope* _parent = nullptr;
    State _state = State::Composing;
    std::size_t _nextOrder = 0;
    ScopeIndex _index;
    std::vector<OwnedInstance> _owned;
    std::vector<IInitializable*> _initializables;
    std::vector<ITickable*> _tickables;
    std::vector<IDisposable*> _disposables;
    engine::CancellationTokenSource _lifetime;
};

template <class T> ScopeBinding<T> Scope::Bind(std::unique_ptr<T> instance) {
    static_assert(!std::is_const_v<T>, "Bind a mutable instance; resolve it as const where needed");
    CheckComposing(typeid(T));
    if (instance == nullptr) {
        ThrowNullInstance(typeid(T));
    }
    T& bound = *instance;
    OwnedInstance owned(instance.release(), [](void* object) { delete static_cast<T*>(object); });
    _owned.push_back(std::move(owned));
    return Register(bound);
}

template <class T> ScopeBinding<T> Scope::BindExisting(T& instance) {
    static_assert(!std::is_const_v<T>, "Bind a mutable instance; resolve it as const where needed");
    CheckComposing(typeid(T));
    return Register(instance);
}

template <class T> T& Scope::Resolve() const {
    T* instance = TryResolve<T>();
    if (instance == nullptr) {
        ThrowUnresolved(typeid(T));
    }
    return *instance;
}

template <class T> T* Scope::TryResolve() const {
    return static_cast<T*>(FindFirst(typeid(T)));
}

template <class T> std::vector<T*> Scope::ResolveAll() const {
    std::vector<T*> all;
    AppendAll(all);
    return all;
}

template <class T> ScopeBinding<T> Scope::Register(T& instance) {
    const std::size_t order = _nextOrder++;
    _index.Add(typeid(T), order, &instance);
    if constexpr (std::is_polymorphic_v<T>) {
        AddHooks(dynamic_cast<IInitializable*>(&instance), dynamic_cast<ITickable*>(&instance),
                 dynamic_cast<IDisposable*>(&instance));
    }
    return ScopeBinding<T>(_index, order, instance);
}

template <class T> void Scope::AppendAll(std::vector<T*>& all) const {
    if (_parent != nullptr) {
        _parent->AppendAll(all);
    }
    for (const ScopeIndex::Entry& entry : _index.Find(typeid(T))) {
        all.push_back(static_cast<T*>(entry.Instance));
    }
}

} // namespace container
