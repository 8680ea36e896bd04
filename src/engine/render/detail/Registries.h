#pragma once

#include "engine/render/detail/ComponentRegistry.h"

namespace engine {
class Visual;
class ParticleEffect;
} // namespace engine

namespace engine::detail {

// The enabled visuals and particle effects the world pass draws.
ComponentRegistry<Visual>& Visuals();
ComponentRegistry<ParticleEffect>& ParticleEffects();

} // namespace engine::detail
