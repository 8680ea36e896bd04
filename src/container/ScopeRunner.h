#pragma once

#include <vector>

namespace container {

class Scope;

// The live scopes in the order they started: the application scope first, then the scene scopes in
// load order. The frame loop ticks them all once per frame.
class ScopeRunner {
public:
    static void Register(Scope& scope);
    static void Unregister(Scope& scope);
    static void TickAll();
    static const std::vector<Scope*>& LiveScopes();
};

} // namespace container
