#pragma once

#include "ecs/ISystem.h"

namespace ecs {

class Systems;

// Once per frame.
class IRunSystem : public virtual ISystem {
public:
    virtual void Run(Systems& systems) = 0;
};

} // namespace ecs
