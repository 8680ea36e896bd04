#pragma once

#include "data/Arena.h"
#include "engine/render/Scenery.h"

// The look of an arena beyond its layout: the ground's material painted as a repeating picture, small
// things scattered over it, the edge raised round it and the obstacles' shapes.
namespace Scenes::ArenaLook {

// World units one repeat of a ground picture covers.
inline constexpr float GROUND_PICTURE_SIZE = 8.0f;

// Adds the material, the decals, the edge and the obstacles of `arena` to `scenery`.
void Dress(const Data::Arena& arena, engine::Scenery& scenery);

// The ground's picture for a material on a base colour: the base's tone on average, so the ground's
// contrast against the units is the base colour's.
engine::SceneryPicture PaintGround(Data::GroundMaterial material, engine::Color base);

} // namespace Scenes::ArenaLook
