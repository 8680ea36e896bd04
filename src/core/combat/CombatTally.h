#pragma once

namespace Models {

// What the fight of one level came to, for run reports and balance runs (level scope).
class CombatTally {
public:
    // Enemies killed (marked dead by damage).
    int Kills = 0;
    // Health the squad's hits took from enemies, after armour.
    double DamageDealt = 0.0;
    // Health the enemies' hits took from the squad, after armour.
    double DamageTaken = 0.0;
    // Attacks that took effect: shots, blows, strikes, aura casts.
    int ShotsFired = 0;
};

} // namespace Models
