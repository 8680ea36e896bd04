#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "container/Scope.h"
#include "engine/scene/Behaviour.h"

namespace container {

// A scene's scope. It is composed by its installers when the scene goes live, initialised right after,
// ticked every frame while it lives, and disposed when its object is destroyed (the scene unloads).
class SceneContext : public engine::Behaviour {
public:
    using Install = std::function<void(Scope&)>;
    using Teardown = std::function<void(Scope&)>;

    SceneContext(std::string scopeName, const Scope* parent)
        : _scopeName(std::move(scopeName)), _parent(parent) {}
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;

    // Installers run in the order they were added.
    void AddInstaller(Install install) { _installers.push_back(std::move(install)); }
    // Called before the scope is disposed (an installer's own end-of-scope work, such as saving).
    void AddTeardown(Teardown teardown) { _teardowns.push_back(std::move(teardown)); }

    // Null until the scene has gone live.
    Scope* GetScope() const { return _scope.get(); }
    // The scope of the loaded scene of that name, or null when it is not loaded or has no live scope.
    static Scope* ScopeOfScene(std::string_view sceneName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string _scopeName;
    const Scope* _parent;
    std::vector<Install> _installers;
    std::vector<Teardown> _teardowns;
    std::unique_ptr<Scope> _scope;
};

} // namespace container
