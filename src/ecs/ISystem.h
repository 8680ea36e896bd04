#pragma once

namespace ecs {

// Base of every system; a system takes part in Init and Run through IInitSystem and IRunSystem.
class ISystem {
public:
    virtual ~ISystem() = default;
};

} // namespace ecs
