#pragma once

namespace ecs {
class World;
}

namespace Tests::Support {

class LevelFixture;

// Marks every living enemy to die as a lethal hit would (a DeathComponent with no time left), so the
// level's death run takes them off the field in the next frame. Returns how many were marked.
int KillAllEnemies(ecs::World& world);
int KillAllEnemies(const LevelFixture& level);

} // namespace Tests::Support
