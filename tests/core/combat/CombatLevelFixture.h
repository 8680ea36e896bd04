#pragma once

#include <memory>
#include <string>

#include "container/Scope.h"
#include "core/combat/ApplyDamageComponent.h"
#include "core/combat/ApplyDamageSystem.h"
#include "core/combat/ArmorSystem.h"
#include "core/combat/CollectDamageStatSystem.h"
#include "core/combat/CombatTally.h"
#include "core/combat/DeathDependenciesSystem.h"
#include "core/combat/DeathParticle.h"
#include "core/combat/DeathSystem.h"
#include "core/combat/EnemyHitEmissionSystem.h"
#include "core/combat/HealSystem.h"
#include "core/combat/HealthRegenerationSystem.h"
#include "core/combat/ParticlesService.h"
#include "core/combat/PlayerHitDisplaySystem.h"
#include "core/combat/VampirismSystem.h"
#include "core/movement/MovementLevelFixture.h"
#include "core/world/DamageModel.h"
#include "ecs/EcsFilterExtensions.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/render/ParticleEffect.h"
#include "scenes/EffectTemplates.h"
#include "services/vibration/VibratorService.h"

namespace Tests::Combat {

// The movement fixture with the frame's death and damage phase in pipeline order (death dependencies,
// regeneration, armour, damage numbers, lifesteal, heal, hit flash, player hit display, damage
// application, death), the death effect pool under a "DeathParticles" node with the particles service
// listening, a player made by the game's recipe (so it has its blood effect) and a haptic device that
// counts pulses. A frame also advances the particle effects, as the engine's frame does after the services.
class CombatLevelFixture : public Tests::Movement::MovementLevelFixture {
protected:
    static constexpr float PLAYER_MAX_HEALTH = 100.0f;
    static constexpr int DEATH_PARTICLES_POOL_SIZE = 20;

    CombatLevelFixture() {
        Data::UnitPreset player;
        player.Id = "Player";
        player.WeaponId = "EnemyStrike";
        player.Template = _templates.Find(Scenes::UnitTemplates::PLAYER_UNIT);
        player.Stats = {{Data::StatType::MaxHealth, PLAYER_MAX_HEALTH}};
        _playerPresets = Data::UnitPresetsData({player});
    }

    void SetUp() override {
        MovementLevelFixture::SetUp();
        auto haptics = std::make_unique<engine::RecordingHaptics>();
        _haptics = haptics.get();
        engine::Haptics::SetBackend(std::move(haptics));
        const engine::GameObject* effect = _templates.Find(Scenes::DEATH_PARTICLE_TEMPLATE);
        ASSERT_NE(effect, nullptr);
        _deathParticlesRoot = &CreateObject("DeathParticles", glm::vec3(0.0f));
        _deathParticles = std::make_unique<ECS::Components::DeathParticle::Pool>(
            effect->RequireComponent<ECS::Components::DeathParticle>(), DEATH_PARTICLES_POOL_SIZE,
            _deathParticlesRoot->GetTransform());
        _particles = std::make_unique<Services::Core::ParticlesService>(_runtimeModel, *_deathParticles);
        _particles->InitWithWorld(_world);
        _particles->Initialize();
    }

    void TearDown() override {
        _particles->Dispose();
        engine::Haptics::Shutdown();
        MovementLevelFixture::TearDown();
        _particles.reset();
        _deathParticles.reset();
    }

    // The systems of the frame from step 7 to step 47 that this issue brings, then InitSystems.
    void AddFramePipeline() {
        _systems.Add(_deathDependencies);
        _systems.Add(_regeneration);
        // Armour comes ahead of the damage numbers and lifesteal, so those two see hits it has
        // already handled. _applyDamage follows them, and _death comes last so that it sees the
        // health left after the frame's hits.
        _systems.Add(_armor);
        _systems.Add(_collectDamageStat);
        _systems.Add(_vampirism);
        _systems.Add(_heal);
        _systems.Add(_hitEmission);
        _systems.Add(_playerHitDisplay);
        _systems.Add(_applyDamage);
        _systems.Add(_death);
        InitSystems();
    }

    void StepFrame(float seconds = FRAME) {
        MovementLevelFixture::StepFrame(seconds);
        engine::ParticleEffect::UpdateAll();
    }

    // Written out here so that each step goes through the StepFrame above and the particle effects
    // advance too.
    void StepFrames(int count, float seconds = FRAME) {
        for (int i = 0; i < count; ++i) {
            StepFrame(seconds);
        }
    }

    int CreateLevelPlayer() {
        const int player = ECS::Systems::CreateHelper::CreatePlayer(_world, _playerPresets, _weaponPresets,
                                                                    _stats, _runtimeModel)
                               .first;
        SetHealth(player, PLAYER_MAX_HEALTH);
        return player;
    }

    // Gives the inherited companion what the damage phase works with: a HealthComponent, a
    // MaxHealth stat and an entry in the runtime model. Health and maximum are separate so that a
    // companion can start wounded, for example with 40 of 100.
    int CreateCompanionUnit(float health, float maxHealth) {
        const int companion = CreateCompanion(glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(2.0f, 0.0f, 0.0f));
        _world.GetPool<ECS::Components::HealthComponent>().Add(companion).Health = health;
        _stats.SetBaseStat(companion, Data::StatType::MaxHealth, maxHealth);
        _runtimeModel.AddUnit(_world.PackEntity(companion), &TransformOf(companion).GetGameObject());
        return companion;
    }

    // A grunt by the game's recipe, at full health (ENEMY_MAX_HEALTH), chasing `target`.
    int CreateGrunt(const glm::vec3& position, int target) { return CreateEnemy(position, target); }

    // A hit of exactly `damage`, recorded as the attack systems record theirs but without the spread.
    void Hit(int target, int dealer, float damage) {
        // Hits queued before the same frame gather in one component: Hit(unit, a, 3) and Hit(unit,
        // b, 4) leave two entries in Damages, not a single one of 7.
        auto& pool = _world.GetPool<ECS::Components::ApplyDamageComponent>();
        ecs::EcsFilterExtensions::GetOrAdd(pool, target)
            .Damages.push_back({_world.PackEntity(dealer), damage});
    }

    float Health(int unit) { return _world.GetPool<ECS::Components::HealthComponent>().Get(unit).Health; }
    void SetHealth(int unit, float health) {
        _world.GetPool<ECS::Components::HealthComponent>().Get(unit).Health = health;
    }
    // True while the unit carries a DeathComponent, which it can do while its entity still exists;
    // IsAlive turns false once the entity itself has been deleted.
    bool IsDying(int unit) { return _world.GetPool<ECS::Components::DeathComponent>().Has(unit); }
    bool IsAlive(int entity) { return _world.IsEntityAliveInternal(entity); }
    int WeaponOf(int unit) {
        int weapon = -1;
        _world.GetPool<ECS::Components::UnitComponent>().Get(unit).Weapon.Unpack(_world, weapon);
        return weapon;
    }

    // Pulses the haptic device gave.
    int Pulses() const { return _haptics->Pulses(); }

    Data::UnitPresetsData _playerPresets;
    Models::DamageModel _damageModel;
    Models::CombatTally _tally;
    Services::Core::VibratorService _vibrator;
    engine::RecordingHaptics* _haptics = nullptr;
    engine::GameObject* _deathParticlesRoot = nullptr;
    std::unique_ptr<ECS::Components::DeathParticle::Pool> _deathParticles;
    std::unique_ptr<Services::Core::ParticlesService> _particles;

    ECS::Systems::DeathDependenciesSystem _deathDependencies{_runtimeModel};
    ECS::Systems::HealthRegenerationSystem _regeneration{_stats};
    ECS::Systems::ArmorSystem _armor{_stats};
    ECS::Systems::CollectDamageStatSystem _collectDamageStat{_damageModel};
    ECS::Systems::VampirismSystem _vampirism{_stats};
    ECS::Systems::HealSystem _heal{_stats};
    ECS::Systems::EnemyHitEmissionSystem _hitEmission;
    ECS::Systems::PlayerHitDisplaySystem _playerHitDisplay{_vibrator};
    ECS::Systems::ApplyDamageSystem _applyDamage{_tally};
    ECS::Systems::DeathSystem _death{_runtimeModel};
};

} // namespace Tests::Combat
