#pragma once

namespace Scenes {

class UnitTemplates;

// Adds the ranged enemy "EnemyUnit_Shooter" to `templates`: a purple walker with a barrel, built like
// the other enemies (a pushable body, an animator with the attack layer, a muzzle for its shots).
void BuildShooterTemplates(UnitTemplates& templates);

} // namespace Scenes
