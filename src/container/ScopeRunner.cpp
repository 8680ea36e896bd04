#include "container/ScopeRunner.h"

#include <algorithm>

#include "container/Scope.h"

namespace container {
namespace {

std::vector<Scope*>& Scopes() {
    static std::vector<Scope*> scopes;
    return scopes;
}

} // namespace

void ScopeRunner::Register(Scope& scope) {
    Scopes().push_back(&scope);
}

void ScopeRunner::Unregister(Scope& scope) {
    std::erase(Scopes(), &scope);
}

void ScopeRunner::TickAll() {
    // Index loop over a list that a tick may shrink (a level ending unloads its scene).
    auto& scopes = Scopes();
    for (size_t i = 0; i < scopes.size(); ++i) {
        Scope* scope = scopes[i];
        scope->Tick();
        if (i < scopes.size() && scopes[i] != scope) {
            --i;
        }
    }
}

const std::vector<Scope*>& ScopeRunner::LiveScopes() {
    return Scopes();
}

} // namespace container
