/*
 * Files systems by the interfaces they implement and calls each group in the order of the Add
 * calls. Destroy only forgets the pointers.
 */
#include "ecs/Systems.h"

#include "ecs/World.h"
#include "ecs/detail/Validation.h"

namespace ecs {

Systems& Systems::Add(ISystem& system) {
    // ISystem is a virtual base, which static_cast cannot cast down from. A system with both
    // interfaces joins both lists.
    if (auto* initSystem = dynamic_cast<IInitSystem*>(&system)) {
        _initSystems.push_back(initSystem);
    }
    if (auto* runSystem = dynamic_cast<IRunSystem*>(&system)) {
        _runSystems.push_back(runSystem);
    }
    return *this;
}

void Systems::Init() {
    for (IInitSystem* system : _initSystems) {
        system->Init(*this);
    }
}

void Systems::Run() {
    for (IRunSystem* system : _runSystems) {
        system->Run(*this);
    }
    if constexpr (detail::VALIDATE) {
        _world->Validate();
    }
}

void Systems::Destroy() {
    _initSystems.clear();
    _runSystems.clear();
}

} // namespace ecs
