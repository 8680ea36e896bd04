/*
 * Builds and starts the scope in Awake, then stops and releases it in OnDestroy.
 */
#include "container/SceneContext.h"

#include "container/ScopeRunner.h"

namespace container {

void SceneContext::Awake() {
    _scope = _parent == nullptr ? std::make_unique<Scope>(_scopeName)
                                : std::make_unique<Scope>(_scopeName, *_parent);
    for (const Install& install : _installers) {
        install(*_scope);
    }
    _scope->Initialize();
    // Comes after Initialize because Scope::Tick throws on a scope still composing.
    ScopeRunner::Register(*_scope);
}

void SceneContext::OnDestroy() {
    // Awake may never have run.
    if (_scope == nullptr) {
        return;
    }
    // Comes before Dispose, since ticking a disposed scope throws.
    ScopeRunner::Unregister(*_scope);
    for (const Teardown& teardown : _teardowns) {
        teardown(*_scope);
    }
    _scope->Dispose();
    _scope.reset();
}

} // namespace container
