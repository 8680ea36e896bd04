#pragma once

#include <vector>

#include "ecs/IInitSystem.h"
#include "ecs/IRunSystem.h"
#include "ecs/ISystem.h"

namespace ecs {

class World;

// An ordered group of systems bound to one world. It does not own the systems.
class Systems {
public:
    explicit Systems(World& world) : _world(&world) {}
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    World& GetWorld() const { return *_world; }
    Systems& Add(ISystem& system);
    void Init();
    // In GAME_VALIDATE builds the world's consistency is checked after every run.
    void Run();
    void Destroy();

private:
    World* _world;
    std::vector<IInitSystem*> _initSystems;
    std::vector<IRunSystem*> _runSystems;
};

} // namespace ecs
