#pragma once

#include "ecs/ISystem.h"

namespace ecs {

class Systems;

// Once, before the first run: fetch pools, build filters, subscribe to events.
class IInitSystem : public virtual ISystem {
public:
    virtual void Init(Systems& systems) = 0;
};

} // namespace ecs
