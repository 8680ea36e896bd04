#include "ecs/PackedEntity.h"

#include "ecs/World.h"

namespace ecs {

bool PackedEntity::Unpack(const World& world, int& entity) const {
    // Generation 0 is never given to a living entity, so the empty packed entity fails here.
    if (!world.IsAlive() || !world.IsEntityAliveInternal(Id) || world.GetEntityGen(Id) != Gen) {
        entity = -1;
        return false;
    }
    entity = Id;
    return true;
}

bool PackedEntity::Unpack(const World* world, int& entity) const {
    if (world == nullptr) {
        entity = -1;
        return false;
    }
    return Unpack(*world, entity);
}

} // namespace ecs
