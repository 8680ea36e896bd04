#pragma once

#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/Figure.h"

// The modelled bodies of the units: a head with eyes, a body, legs and arms that swing, and the
// weapon of each kind, in the unit's own colours.
namespace Scenes::UnitFigures {

enum class Weapon { None, PlayerGun, Blades, HeavyGun, RocketTube, Boomerang, Antenna, LongRifle, Barrel };
// What sets an enemy's build apart beyond its size.
enum class Build { Plain, Runner, Brute, Carrier, Boss };

struct Look {
    float Width = 1.0f;  // across the body
    float Height = 2.0f; // feet to the top of the body, head above
    engine::Color Body;
    engine::Color Head;
    Weapon Arms = Weapon::None;
    Build Kind = Build::Plain;
    // Enemies glare with bright eyes and grow horns.
    bool Enemy = false;
    // Trim colour: a boss's spikes, a carrier's knob.
    engine::Color Accent;
};

engine::FigureModel Model(const Look& look);

} // namespace Scenes::UnitFigures
