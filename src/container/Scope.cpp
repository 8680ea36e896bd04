/*
 * Carries a scope through three states: composing, initialized, disposed. Binding is allowed only
 * while composing and ticking only once initialized. Hooks run in the order they were added, while
 * owned objects are destroyed in reverse. Lookups start in this scope and climb through its
 * parents, so a parent must outlive its children.
 */
#include "container/Scope.h"

#include <cstdlib>
#include <cxxabi.h>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace container {

namespace {

std::string ReadableName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter. On failure the raw
    // type name is returned.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled != nullptr ? std::string(demangled.get()) : std::string(type.name());
}

std::string Describe(const std::exception_ptr& failure) {
    // An exception_ptr cannot be read directly, so it is rethrown to reach its message.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

} // namespace

Scope::Scope(std::string name) : _name(std::move(name)) {}

Scope::Scope(std::string name, const Scope& parent) : _name(std::move(name)), _parent(&parent) {}

Scope::~Scope() {
    // Destructors are noexcept by default, so an escaping exception would end the program.
    try {
        Dispose();
    } catch (...) {
        engine::Log::Error("Scope \"" + _name + "\": Dispose failed: " + Describe(std::current_exception()));
    }
}

void Scope::Initialize() {
    if (_state != State::Composing) {
        throw std::logic_error("Scope \"" + _name + "\": Initialize called " +
                               (_state == State::Initialized ? "twice" : "after Dispose"));
    }
    // Set before the hooks run, so a hook that tries to bind gets an exception.
    _state = State::Initialized;
    // Indexed, because a hook may dispose the scope, which empties the list.
    for (std::size_t i = 0; i < _initializables.size(); ++i) {
        _initializables[i]->Initialize();
    }
}

void Scope::Tick() {
    if (_state != State::Initialized) {
        throw std::logic_error("Scope \"" + _name + "\": Tick called " +
                               (_state == State::Composing ? "before Initialize" : "after Dispose"));
    }
    // The size is read again on each pass, so a hook that disposes the scope ends the loop.
    for (std::size_t i = 0; i < _tickables.size(); ++i) {
        _tickables[i]->Tick();
    }
}

void Scope::Dispose() {
    if (_state == State::Disposed) {
        return;
    }
    // Set first so that a hook calling Dispose again returns at once.
    _state = State::Disposed;
    _lifetime.Cancel();
    _initializables.clear();
    _tickables.clear();
    const std::exception_ptr failure = RunDisposeHooks();
    // Cleared after the hooks, which can still look up bindings, and before the objects its
    // entries point to are destroyed.
    _index.Clear();
    DestroyOwned();
    // Rethrown last, so a failing hook does not prevent the cleanup.
    if (failure != nullptr) {
        std::rethrow_exception(failure);
    }
}

void Scope::CheckComposing(const std::type_info& type) const {
    if (_state != State::Composing) {
        throw std::logic_error("Scope \"" + _name + "\": cannot bind " + ReadableName(type) + " after " +
                               (_state == State::Initialized ? "Initialize" : "Dispose"));
    }
}

void Scope::ThrowNullInstance(const std::type_info& type) const {
    throw std::invalid_argument("Scope \"" + _name + "\": cannot bind a null " + ReadableName(type));
}

void Scope::ThrowUnresolved(const std::type_info& type) const {
    std::string searched;
    for (const Scope* scope = this; scope != nullptr; scope = scope->_parent) {
        searched += (scope == this ? "\"" : ", \"") + scope->_name + "\"";
        if (scope->_state == State::Disposed) {
            searched += " (disposed)";
        }
    }
    throw std::logic_error("Scope \"" + _name + "\": nothing is bound as " + ReadableName(type) +
                           " (searched " + searched + ")");
}

void Scope::AddHooks(IInitializable* initializable, ITickable* tickable, IDisposable* disposable) {
    if (initializable != nullptr) {
        _initializables.push_back(initializable);
    }
    if (tickable != nullptr) {
        _tickables.push_back(tickable);
    }
    if (disposable != nullptr) {
        _disposables.push_back(disposable);
    }
}

void* Scope::FindFirst(std::type_index type) const {
    // The nearest scope with a match wins, so a child's binding hides its parent's.
    for (const Scope* scope = this; scope != nullptr; scope = scope->_parent) {
        const std::span<const ScopeIndex::Entry> entries = scope->_index.Find(type);
        if (!entries.empty()) {
            return entries.front().Instance;
        }
    }
    return nullptr;
}

std::exception_ptr Scope::RunDisposeHooks() {
    const std::vector<IDisposable*> disposables = std::exchange(_disposables, {});
    std::exception_ptr first = nullptr;
    for (IDisposable* disposable : disposables) {
        try {
            disposable->Dispose();
        } catch (...) {
            // With three hooks where the second and third throw, the second's exception is
            // returned and the third's is logged.
            if (first == nullptr) {
                first = std::current_exception();
            } else {
                engine::Log::Error("Scope \"" + _name +
                                   "\": Dispose failed: " + Describe(std::current_exception()));
            }
        }
    }
    return first;
}

void Scope::DestroyOwned() {
    // Popped one by one because vector::clear does not promise a destruction order; this way later
    // bindings go before those they may depend on.
    while (!_owned.empty()) {
        _owned.pop_back();
    }
}

} // namespace container
