#pragma once

namespace ecs {
class World;
}

namespace Models {
class EcsRuntimeModel;
}

namespace Tests::Support {

class LevelFixture;

// Takes every living enemy off the field as a death would, until combat can kill them: it leaves the
// registry (raising UnitDead), its object is destroyed at the end of the frame, and its entity and its
// weapon's are deleted. Returns how many enemies went.
int RemoveAllEnemies(ecs::World& world, Models::EcsRuntimeModel& runtimeModel);
int RemoveAllEnemies(const LevelFixture& level);

} // namespace Tests::Support
