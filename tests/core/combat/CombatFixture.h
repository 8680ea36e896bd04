#pragma once

#include <string>
#include <vector>

#include "core/combat/AttackSystem.h"
#include "core/combat/CollectUnitsToDamageSystem.h"
#include "core/combat/CombatComponents.h"
#include "core/combat/CombatTally.h"
#include "core/combat/CooldownSystem.h"
#include "core/combat/SilentWeaponSounds.h"
#include "core/combat/StartAttackSystem.h"
#include "core/combat/WeaponComponent.h"
#include "core/combat/WeaponDistanceCheckSystem.h"
#include "core/movement/MovementLevelFixture.h"
#include "engine/core/Time.h"
#include "scenes/StrikeTemplates.h"

namespace Tests::Combat {

// One attack that reached its consumer: the frame it fired in and the entity it was aimed at.
struct FiredAttack {
    long long Frame = 0;
    int Target = -1;

    friend bool operator==(const FiredAttack&, const FiredAttack&) = default;
};

// Stands in for the projectile and melee systems: records and consumes the requests of one weapon.
class AttackRecorder final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    void Watch(int weapon) { _weapon = weapon; }
    void Clear() { _fired.clear(); }
    const std::vector<FiredAttack>& Fired() const { return _fired; }
    std::vector<int> Targets() const {
        std::vector<int> targets;
        for (const FiredAttack& attack : _fired) {
            targets.push_back(attack.Target);
        }
        return targets;
    }

    void Init(ecs::Systems& systems) override {
        _world = &systems.GetWorld();
        _projectiles = &_world->GetPool<ECS::Components::CreateSimpleProjectileComponent>();
        _melee = &_world->GetPool<ECS::Components::MeleeAttackComponent>();
    }
    void Run(ecs::Systems&) override {
        if (_weapon < 0) {
            return;
        }
        if (_projectiles->Has(_weapon)) {
            Record(_projectiles->Get(_weapon).AttackTarget);
            _projectiles->Del(_weapon);
        }
        if (_melee->Has(_weapon)) {
            Record(_melee->Get(_weapon).AttackTarget);
            _melee->Del(_weapon);
        }
    }

private:
    void Record(ecs::PackedEntity target) {
        int entity = -1;
        target.Unpack(*_world, entity);
        _fired.push_back({engine::Time::FrameCount(), entity});
    }

    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::CreateSimpleProjectileComponent>* _projectiles = nullptr;
    ecs::Pool<ECS::Components::MeleeAttackComponent>* _melee = nullptr;
    int _weapon = -1;
    std::vector<FiredAttack> _fired;
};

// The movement fixture's miniature level with the attack chain at hand: candidate collection, cooldown,
// target acquisition, attack start and attack firing, in pipeline order, plus the level's tally and a
// sounds stand-in. Weapons come from the presets below; enemies carry the melee "EnemyStrike", and the
// instant "Laser" spawns the game's strike flash.
class CombatFixture : public Tests::Movement::MovementLevelFixture {
protected:
    // A binary fraction, so delays and cooldowns in eighths run out in exact frames.
    static constexpr float STEP = 0.125f;
    static constexpr const char* GUN = "Gun";
    static constexpr const char* SCATTER_GUN = "ScatterGun";
    static constexpr const char* ENEMY_STRIKE = "EnemyStrike";
    static constexpr const char* LASER = "Laser";

    CombatFixture() {
        Data::WeaponPreset gun;
        gun.Id = GUN;
        gun.AnimationClipName = "shoot";
        gun.WeaponType = Data::WeaponType::SimpleProjectile;
        gun.StartAttackSound = "BulletShot";
        Data::WeaponPreset scatter = gun;
        scatter.Id = SCATTER_GUN;
        scatter.PickTargetType = Data::WeaponPickTargetType::Random;
        Data::WeaponPreset strike;
        strike.Id = ENEMY_STRIKE;
        strike.AnimationDelay = 0.25f;
        strike.AnimationClipName = "attack";
        strike.WeaponType = Data::WeaponType::Melee;
        strike.StartAttackSound = "EnemyHit";
        Data::WeaponPreset laser;
        laser.Id = LASER;
        laser.AnimationDelay = 0.25f;
        laser.AnimationClipName = "cast";
        laser.WeaponType = Data::WeaponType::InstantDamage;
        laser.ProjectileTemplate = _templates.Find(Scenes::LASER_STRIKE_EFFECT);
        laser.StartAttackSound = "LaserCharge";
        laser.HitSound = "Zap";
        _weaponPresets = Data::WeaponPresetsData({gun, scatter, strike, laser});
    }

    // Candidate collection, then the four systems of the attack chain.
    void AddAttackChain() {
        _systems.Add(_collect).Add(_cooldown).Add(_distanceCheck).Add(_startAttack).Add(_attack);
    }

    void Step(int frames = 1) { StepFrames(frames, STEP); }

    const Data::WeaponPreset& Preset(const std::string& id) { return *_weaponPresets.GetPreset(id); }

    // Gives `unit` its combat stats and a weapon of `presetId`, attacking `targetType`; returns the weapon.
    int Arm(int unit, const std::string& presetId, Data::TargetType targetType, float cooldown,
            float projectileCount = 1.0f) {
        _stats.SetBaseStat(unit, Data::StatType::Cooldown, cooldown);
        _stats.SetBaseStat(unit, Data::StatType::ProjectileCount, projectileCount);
        const int weapon = _world.NewEntity();
        ECS::Systems::CreateHelper::SetUpWeapon(_world, unit, weapon, Preset(presetId), targetType, _stats,
                                                _runtimeModel);
        _world.GetPool<ECS::Components::UnitComponent>().Get(unit).Weapon = _world.PackEntity(weapon);
        return weapon;
    }

    // The enemy's own weapon (the preset's "EnemyStrike"), with the enemy's cooldown; returns the weapon.
    int ArmEnemy(int enemy, float cooldown) {
        _stats.SetBaseStat(enemy, Data::StatType::Cooldown, cooldown);
        return WeaponOf(enemy);
    }

    int WeaponOf(int unit) {
        int weapon = -1;
        _world.GetPool<ECS::Components::UnitComponent>().Get(unit).Weapon.Unpack(_world, weapon);
        return weapon;
    }

    // An enemy whose weapon never attacks, for tests about the squad's weapons.
    int CreateTarget(const glm::vec3& position, int player) {
        const int enemy = CreateEnemy(position, player);
        Weapon(WeaponOf(enemy)).TargetType = Data::TargetType::None;
        return enemy;
    }

    ECS::Components::WeaponComponent& Weapon(int weapon) {
        return _world.GetPool<ECS::Components::WeaponComponent>().Get(weapon);
    }
    template <class T> bool Has(int entity) { return _world.GetPool<T>().Has(entity); }
    template <class T> T& Get(int entity) { return _world.GetPool<T>().Get(entity); }

    // The locked target of the weapon, or -1.
    int LockedTarget(int weapon) {
        int target = -1;
        if (Has<ECS::Components::CanAttackComponent>(weapon)) {
            Get<ECS::Components::CanAttackComponent>(weapon).AttackTarget.Unpack(_world, target);
        }
        return target;
    }

    Models::CombatTally _tally;
    Services::Core::SilentWeaponSounds _sounds;
    ECS::Systems::CollectUnitsToDamageSystem _collect{_stats, _runtimeModel, _unitsToDamage};
    ECS::Systems::CooldownSystem _cooldown;
    ECS::Systems::WeaponDistanceCheckSystem _distanceCheck{_stats, _runtimeModel, _unitsToDamage};
    ECS::Systems::StartAttackSystem _startAttack{_stats};
    ECS::Systems::AttackSystem _attack{_stats, _runtimeModel, _tally};
    AttackRecorder _recorder;
};

} // namespace Tests::Combat
