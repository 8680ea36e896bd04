/*
 * Gives aura tests a small running level and short calls to fill it, play it and read it. A test
 * adds the pipeline, initializes the systems, creates units and calls Request, which leaves a
 * creation item on the owner's entity. PlayFrame then turns requests into aura entities and
 * applies their effect to the stats, which DamageOf and SpeedOf read back. The helpers and systems
 * all work on the world, stats and runtime model inherited from the movement fixture.
 */
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/auras/AuraComponents.h"
#include "core/auras/AuraSystem.h"
#include "core/auras/CreateAuraComponent.h"
#include "core/auras/CreateAuraSystem.h"
#include "core/auras/DamageIncreaseAuraSystem.h"
#include "core/auras/RageAuraSystem.h"
#include "core/combat/DeathComponent.h"
#include "core/movement/MovementLevelFixture.h"
#include "core/stats/ResetStatToBaseSystem.h"
#include "core/waves/WavesRuntimeModel.h"
#include "data/AuraPresetData.h"
#include "ecs/EcsFilterExtensions.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "scenes/AuraTemplates.h"

namespace Tests::Auras {

// The movement fixture's miniature level with the two shipped aura presets (base radius BASE_RADIUS, the
// real aura templates), squad units made from the real templates (so they have colliders) and registered
// as units, and the wave model. A frame steps physics and then the systems, as the game's frame does, and
// ends by deleting the auras whose time is up, as the death run does at the end of the pipeline.
class AuraLevelFixture : public Tests::Movement::MovementLevelFixture {
protected:
    static constexpr float BASE_RADIUS = 3.0f;
    static constexpr float SQUAD_DAMAGE = 10.0f;

    // The member initializers have already passed _auraPresets to _createAura when this body runs,
    // so the presets have to be put into that same member, and before the first frame.
    AuraLevelFixture() {
        _auraPresets =
            Data::AuraPresetData({Preset(Data::COMPANION_DAMAGE_INCREASE_AURA_ID, Scenes::SQUAD_DAMAGE_AURA),
                                  Preset(Data::DAMAGE_INCREASE_AURA_ID, Scenes::ENEMY_DAMAGE_AURA)});
    }

    Data::AuraPreset Preset(std::string_view id, std::string_view templateName) const {
        Data::AuraPreset preset;
        preset.Id = std::string(id);
        preset.Template = _templates.Find(templateName);
        preset.BaseRadius = BASE_RADIUS;
        return preset;
    }

    // The stat pipeline's reset and the four aura systems at their places.
    void AddAuraPipeline() {
        // The order matters. The reset comes first, so each frame starts from base values: damage
        // 10 in a 1.5 aura is 15 in every frame and not 22.5 in the second. Creation comes before
        // the effects, so an aura already counts in the frame that creates it.
        _systems.Add(_reset);
        _systems.Add(_createAura);
        _systems.Add(_auraSystem);
        _systems.Add(_rage);
        _systems.Add(_damageIncrease);
    }

    // The clock moves first because the physics step and the aura countdown both read DeltaTime.
    // Expired auras are deleted last, so an aura still passes through the systems in its final
    // frame.
    void PlayFrame(float seconds = FRAME) {
        engine::Time::Advance(seconds);
        engine::Physics::Step(engine::Time::DeltaTime());
        _systems.Run();
        EndAurasWhoseTimeIsUp();
    }

    void PlayFrames(int count) {
        for (int i = 0; i < count; ++i) {
            PlayFrame();
        }
    }

    // Creates the game object first and then an entity whose components point at its transform, so
    // the object has to live as long as those components are used. The template name must exist,
    // since the result of Find is dereferenced directly.
    int CreateSquadUnit(std::string_view templateName, const glm::vec3& position, float damage) {
        engine::GameObject& go =
            engine::Instantiate(*_templates.Find(templateName), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // The same entity id ties together the components, the runtime model's entry and the
        // stats, so all of them have to be filled for the unit to be complete.
        const int unit = _world.NewEntity();
        _world.GetPool<ECS::Components::UnitComponent>().Add(unit).Transform = &go.GetTransform();
        _world.GetPool<ECS::Components::MovableComponent>().Add(unit).SetTransform(&go.GetTransform());
        _runtimeModel.AddUnit(_world.PackEntity(unit), &go);
        _stats.SetBaseStat(unit, Data::StatType::MovementSpeed, 5.0f);
        _stats.SetBaseStat(unit, Data::StatType::Damage, damage);
        _stats.SetBaseStat(unit, Data::StatType::AoE, 1.0f);
        return unit;
    }

    // Also records the entity as the player in the runtime model, which the creation and aura
    // systems are built with. Call it before CreateStandingEnemy, which takes the player's id.
    int CreateSquadPlayer(const glm::vec3& position, float damage = SQUAD_DAMAGE) {
        const int player = CreateSquadUnit(Scenes::UnitTemplates::PLAYER_UNIT, position, damage);
        _world.GetPool<ECS::Components::PlayerComponent>().Add(player);
        _runtimeModel.SetPlayerEntity(_world.PackEntity(player));
        return player;
    }

    int CreateSquadCompanion(const glm::vec3& position, float damage = SQUAD_DAMAGE) {
        // The joined name is a temporary string seen through a string_view. It lives until the
        // call returns, which is enough because CreateSquadUnit uses the name only for the lookup.
        const int companion = CreateSquadUnit(
            std::string(Scenes::UnitTemplates::COMPANION_UNIT_PREFIX) + "Knife", position, damage);
        _world.GetPool<ECS::Components::CompanionComponent>().Add(companion);
        return companion;
    }

    int CreateStandingEnemy(const glm::vec3& position, int player) {
        const int enemy = CreateEnemy(position, player);
        // CreateSquadUnit sets this stat for squad units; setting it here gives enemies the same
        // base of 1.
        _stats.SetBaseStat(enemy, Data::StatType::AoE, 1.0f);
        return enemy;
    }

    // A request as an aura weapon places it: on `owner`, at the owner's unit position, following it.
    ECS::Components::CreateAuraItem& Request(int owner, float value,
                                             Data::AuraAffectType affectType = Data::AuraAffectType::Player,
                                             float lifeTime = 0.0f) {
        ECS::Components::CreateAuraItem item;
        // Only Enemies selects the enemy preset; any other affect type gets the squad's.
        item.Id = affectType == Data::AuraAffectType::Enemies ? Data::DAMAGE_INCREASE_AURA_ID
                                                              : Data::COMPANION_DAMAGE_INCREASE_AURA_ID;
        item.AffectType = affectType;
        item.AuraType = Data::AuraType::DamageIncreaseAura;
        // An owner that is no unit has no position to read, so its aura starts at the origin.
        item.Position =
            _world.GetPool<ECS::Components::UnitComponent>().Has(owner) ? PositionOf(owner) : glm::vec3(0.0f);
        item.IsFollowing = true;
        item.Value = value;
        item.LifeTime = lifeTime;
        // An owner may already hold a request in this frame; GetOrAdd lets a second one join the
        // same component.
        auto& requests =
            ecs::EcsFilterExtensions::GetOrAdd(_world.GetPool<ECS::Components::CreateAuraComponent>(), owner);
        requests.AddAura(item);
        // Lets the test adjust the item in place. Use the reference before the next request or
        // frame, since either may leave it dangling.
        return requests.Auras.back();
    }

    // Every aura entity in the aura filter's order.
    std::vector<int> Auras() {
        // Returns a copy, so callers can delete aura entities while they walk the list.
        std::vector<int> auras;
        for (const int aura : _world.Filter<ECS::Components::AuraComponent>().End()) {
            auras.push_back(aura);
        }
        return auras;
    }

    // The entity has to carry an aura, as nothing is checked before Get.
    ECS::Components::AuraComponent& Aura(int aura) {
        return _world.GetPool<ECS::Components::AuraComponent>().Get(aura);
    }

    bool IsMarkedToDie(int ent) {
        auto& deaths = _world.GetPool<ECS::Components::DeathComponent>();
        // Having the component is not enough: with 0.5 seconds left the answer is false, at 0 or
        // below it is true.
        return deaths.Has(ent) && deaths.Get(ent).TimeLeft <= 0.0f;
    }

    // Reads the current value, with the effects of the last frame, and not the base.
    float DamageOf(int ent) const { return _stats.Get(ent, Data::StatType::Damage); }
    float SpeedOf(int ent) const { return _stats.Get(ent, Data::StatType::MovementSpeed); }

    // The factor the unit carries from the auras it stands in, or 0 when it carries none.
    float AuraFactorOf(int ent) {
        auto& marks = _world.GetPool<ECS::Components::DamageIncreaseAuraComponent>();
        return marks.Has(ent) ? marks.Get(ent).DamageModifierValue : 0.0f;
    }

    // Members are built in the order they are declared, so the presets and the wave model have to
    // stand above the systems that receive them.
    Data::AuraPresetData _auraPresets;
    Models::WavesRuntimeModel _waves;
    ECS::Systems::ResetStatToBaseSystem _reset;
    ECS::Systems::CreateAuraSystem _createAura{_auraPresets, _stats, _runtimeModel};
    ECS::Systems::AuraSystem _auraSystem{_stats, _runtimeModel};
    ECS::Systems::RageAuraSystem _rage{_waves, _stats};
    ECS::Systems::DamageIncreaseAuraSystem _damageIncrease{_stats};

private:
    void EndAurasWhoseTimeIsUp() {
        auto& deaths = _world.GetPool<ECS::Components::DeathComponent>();
        for (const int aura : Auras()) {
            // An aura without a DeathComponent has no end time and stays.
            if (!deaths.Has(aura)) {
                continue;
            }
            ECS::Components::DeathComponent& death = deaths.Get(aura);
            // With frames of 0.1 seconds, an aura with 0.25 left is deleted in the third frame
            // from now, when the rest falls below zero.
            death.TimeLeft -= engine::Time::DeltaTime();
            if (death.TimeLeft <= 0.0f) {
                // The object is destroyed while the component can still be read; after DelEntity
                // the death reference must not be used. A null object means there is only the
                // entity to delete.
                if (death.ObjectForDestroy != nullptr) {
                    engine::DestroyImmediate(*death.ObjectForDestroy);
                }
                _world.DelEntity(aura);
            }
        }
    }
};

} // namespace Tests::Auras
