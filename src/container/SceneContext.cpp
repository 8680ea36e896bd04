/*
 * Ties a container scope to the life of a scene object: Awake builds, initialises and registers
 * it, and OnDestroy undoes this in reverse.
 */
#include "container/SceneContext.h"

#include "container/ScopeRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace container {

void SceneContext::Awake() {
    _scope = _parent == nullptr ? std::make_unique<Scope>(_scopeName)
                                : std::make_unique<Scope>(_scopeName, *_parent);
    for (const Install& install : _installers) {
        install(*_scope);
    }
    // Runs after all installers, so a hook can resolve what a later one bound. Registration
    // follows, so a throwing hook leaves no half-started scope to be ticked.
    _scope->Initialize();
    ScopeRunner::Register(*_scope);
}

void SceneContext::OnDestroy() {
    if (_scope == nullptr) {
        return;
    }
    ScopeRunner::Unregister(*_scope);
    // Teardowns come before Dispose because nothing is resolvable after it.
    for (const Teardown& teardown : _teardowns) {
        teardown(*_scope);
    }
    _scope->Dispose();
    _scope.reset();
}

Scope* SceneContext::ScopeOfScene(std::string_view sceneName) {
    const engine::Scene* scene = engine::SceneManager::GetSceneByName(sceneName);
    if (scene == nullptr) {
        return nullptr;
    }
    const auto* context = scene->FindObjectOfType<SceneContext>(true);
    return context == nullptr ? nullptr : context->GetScope();
}

} // namespace container
