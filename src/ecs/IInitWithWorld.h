#pragma once

namespace ecs {

class World;

// For objects that need the world but are not systems; called once, after the world exists and before
// any system's Init.
class IInitWithWorld {
public:
    virtual ~IInitWithWorld() = default;
    virtual void InitWithWorld(World& world) = 0;
};

} // namespace ecs
