/*
 * Adds companions to the squad on request. Each frame Run takes every pending request off its
 * player and hands a copy to AddCompanion, which looks up the preset, creates the unit and has all
 * the ring slots computed again. The order matters: the new unit must exist before the layout, and
 * the layout must be done before the unit is moved to its slot.
 */
#include "core/progression/AddCompanionSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/progression/MergeVisualSettingsService.h"
#include "core/progression/ProgressionComponents.h"
#include "core/stats/StatsService.h"
#include "core/world/CreateHelper.h"
#include "core/world/UnitComponents.h"
#include "data/UnitPresetsData.h"
#include "ecs/World.h"
#include "engine/scene/GameObject.h"

namespace ECS::Systems {

using namespace ECS::Components;

namespace {

constexpr float DEGREES_TO_RADIANS = 3.1415927f / 180.0f;

} // namespace

AddCompanionSystem::AddCompanionSystem(const Data::UnitPresetsData& companionPresets,
                                       const Data::WeaponPresetsData& weaponPresets,
                                       Services::Core::StatsService& statsService,
                                       Models::EcsRuntimeModel& runtimeModel,
                                       Services::Core::MergeVisualSettingsService& mergeVisuals)
    : _companionPresets(companionPresets), _weaponPresets(weaponPresets), _statsService(statsService),
      _runtimeModel(runtimeModel), _mergeVisuals(mergeVisuals) {}

void AddCompanionSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _requests = &_world->GetPool<AddCompanionComponent>();
    _companions = &_world->GetPool<CompanionComponent>();
    _units = &_world->GetPool<UnitComponent>();
    // A request counts only on an entity that also has a UnitComponent, because AddCompanion reads
    // the player's transform through it.
    _requestFilter = &_world->Filter<AddCompanionComponent>().Inc<UnitComponent>().End();
    _companionFilter = &_world->Filter<CompanionComponent>().End();
}

void AddCompanionSystem::Run(ecs::Systems&) {
    for (const int player : *_requestFilter) {
        // A copy: the request goes before the companion is built, so a failure cannot repeat every frame.
        const AddCompanionComponent request = _requests->Get(player);
        _requests->Del(player);
        AddCompanion(player, request);
    }
}

void AddCompanionSystem::AddCompanion(int playerEnt, const AddCompanionComponent& request) {
    const std::string id = Data::CompanionPresetId(request.Type, request.Grade);
    const Data::UnitPreset* preset = _companionPresets.GetPreset(id);
    // A missing preset throws before anything is created, so squad, offsets and health stay as
    // they were.
    if (preset == nullptr) {
        throw std::logic_error("cannot add the companion \"" + id + "\": there is no such preset");
    }
    const glm::vec3 playerPosition = _units->Get(playerEnt).Transform->GetPosition();
    // The unit is created on top of the player with a zero offset, since its slot is not known
    // until it is counted among the companions.
    const auto [companion, object] =
        CreateHelper::CreateCompanion(*_world, *preset, _weaponPresets, _statsService, _runtimeModel,
                                      playerPosition, request.Type, request.Grade, glm::vec3(0.0f));
    RecalculateCompanionOffsets();
    const glm::vec3 slot = playerPosition + _companions->Get(companion).PositionOffset;
    // Only the newcomer is placed directly. The others just get new offsets, and
    // CompanionMoveSystem walks them there.
    object->GetTransform().SetPosition(slot);
    AddHealthToPlayer(playerEnt, *preset);
    _mergeVisuals.PlayAppearFxAt(request.Grade, slot);
}

// Fills rings of RING_SIZE slots from the inside out, in filter order, and spreads each ring's
// members evenly. With 10 companions, eight stand 45 degrees apart at radius 1.5, then left drops
// to 2 and the last two stand at 0 and 180 degrees at radius 3. With no companions the loop body
// never runs, so the zero ringCount is not divided by.
void AddCompanionSystem::RecalculateCompanionOffsets() {
    int left = _companionFilter->GetEntitiesCount();
    float radius = RING_STEP;
    int ringCount = std::min(left, RING_SIZE);
    int slot = 0;
    for (const int entity : *_companionFilter) {
        // The next ring is opened only when another companion needs it, so exactly eight stay in
        // one ring.
        if (slot == RING_SIZE) {
            left -= ringCount;
            radius += RING_STEP;
            slot = 0;
            ringCount = std::min(std::max(left, 0), RING_SIZE);
        }
        const float angle =
            (360.0f / static_cast<float>(ringCount)) * static_cast<float>(slot) * DEGREES_TO_RADIANS;
        _companions->Get(entity).PositionOffset =
            glm::vec3(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
        ++slot;
    }
}

void AddCompanionSystem::AddHealthToPlayer(int playerEnt, const Data::UnitPreset& preset) {
    const auto maxHealth = std::find_if(preset.Stats.begin(), preset.Stats.end(), [](const Data::Stat& stat) {
        return stat.Type == Data::StatType::MaxHealth;
    });
    // The heal is the preset's own MaxHealth value, not a computed stat of the new unit; a preset
    // without that entry heals nothing.
    if (maxHealth != preset.Stats.end()) {
        _statsService.HealEnt(playerEnt, maxHealth->Value);
    }
}

} // namespace ECS::Systems
