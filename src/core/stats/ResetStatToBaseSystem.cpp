/*
 * Looks up each stat's pool and filter once in Init, then clears modifiers on every Run; base
 * values stay as they are.
 */
#include "core/stats/ResetStatToBaseSystem.h"

namespace ECS::Systems {

void ResetStatToBaseSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    std::apply([&world](auto&... stats) { (stats.Fetch(world), ...); }, _stats);
}

void ResetStatToBaseSystem::Run(ecs::Systems&) {
    std::apply([](auto&... stats) { (stats.ResetModifiers(), ...); }, _stats);
}

} // namespace ECS::Systems
