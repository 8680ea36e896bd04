#pragma once

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <vector>

#include "core/combat/ApplyDamageComponent.h"
#include "core/combat/CombatComponents.h"
#include "core/combat/DeathComponent.h"
#include "core/combat/ProjectileComponents.h"
#include "core/combat/SilentWeaponSounds.h"
#include "core/combat/WeaponComponent.h"
#include "core/movement/MovementLevelFixture.h"
#include "core/world/CreateHelper.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/ISystem.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "scenes/ProjectileTemplates.h"

namespace Tests::Combat {

// Counts every DeathComponent down by the frame time and deletes the entity at 0, as the death step at
// the end of the frame does (without the registry and the objects, which projectiles do not need).
class CountDownDeaths final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    void Init(ecs::Systems& systems) override {
        _world = &systems.GetWorld();
        _deaths = &_world->GetPool<ECS::Components::DeathComponent>();
        _filter = &_world->Filter<ECS::Components::DeathComponent>().End();
    }
    void Run(ecs::Systems&) override {
        _due.clear();
        for (const int entity : *_filter) {
            ECS::Components::DeathComponent& death = _deaths->Get(entity);
            death.TimeLeft -= engine::Time::DeltaTime();
            if (death.TimeLeft <= 0.0f) {
                _due.push_back(entity);
            }
        }
        for (const int entity : _due) {
            _world->DelEntity(entity);
        }
    }

private:
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::DeathComponent>* _deaths = nullptr;
    ecs::Filter* _filter = nullptr;
    std::vector<int> _due;
};

// The movement fixture's level with the real projectile templates, a weapon preset of each projectile
// kind, an owner of the squad's side whose projectile stats a test chooses, and enemies made by the
// game's recipe that stand still where they are put.
class ProjectileFixture : public Movement::MovementLevelFixture {
public:
    static constexpr const char* GUN = "TestGun";
    static constexpr const char* LAUNCHER = "TestLauncher";
    static constexpr const char* BOOMERANG = "TestBoomerang";

protected:
    static constexpr float DAMAGE = 10.0f;

    struct OwnerStats {
        float Speed = 10.0f;
        float Pierce = 0.0f;
        float AoE = 0.3f;
        float Duration = 5.0f;
    };

    ProjectileFixture() {
        Data::WeaponPreset strike = *_weaponPresets.GetPreset("EnemyStrike");
        _weaponPresets = Data::WeaponPresetsData(
            {strike, Preset(GUN, Data::WeaponType::SimpleProjectile, Scenes::ProjectileTemplates::BULLET),
             Preset(LAUNCHER, Data::WeaponType::ExplosionProjectile, Scenes::ProjectileTemplates::ROCKET),
             Preset(BOOMERANG, Data::WeaponType::Boomerang, Scenes::ProjectileTemplates::BOOMERANG)});
    }

    Data::WeaponPreset Preset(const char* id, Data::WeaponType type, std::string_view projectile) const {
        Data::WeaponPreset preset;
        preset.Id = id;
        preset.WeaponType = type;
        preset.ProjectileTemplate = _templates.Find(projectile);
        preset.StartAttackSound = std::string(id) + "Launch";
        preset.HitSound = std::string(id) + "Hit";
        return preset;
    }

    // A squad unit at `position` with the weapon `weaponId` aimed at enemies; returns the unit.
    int CreateOwner(const glm::vec3& position, const char* weaponId, const OwnerStats& stats) {
        const int owner = CreatePlayer(position);
        _stats.SetBaseStat(owner, Data::StatType::Damage, DAMAGE);
        _stats.SetBaseStat(owner, Data::StatType::CriticalChance, 0.0f);
        _stats.SetBaseStat(owner, Data::StatType::ProjectileSpeed, stats.Speed);
        _stats.SetBaseStat(owner, Data::StatType::ProjectilePierce, stats.Pierce);
        _stats.SetBaseStat(owner, Data::StatType::AoE, stats.AoE);
        _stats.SetBaseStat(owner, Data::StatType::Duration, stats.Duration);
        const int weapon = _world.NewEntity();
        ECS::Systems::CreateHelper::SetUpWeapon(_world, owner, weapon, *_weaponPresets.GetPreset(weaponId),
                                                Data::TargetType::Enemy, _stats, _runtimeModel);
        _world.GetPool<ECS::Components::UnitComponent>().Get(owner).Weapon = _world.PackEntity(weapon);
        _anyOwner = owner;
        return owner;
    }

    int WeaponOf(int owner) {
        int weapon = -1;
        _world.GetPool<ECS::Components::UnitComponent>().Get(owner).Weapon.Unpack(_world, weapon);
        return weapon;
    }

    // An enemy that does not chase: it stays at `position` for the whole test. Made after an owner.
    int CreateStandingEnemy(const glm::vec3& position) {
        const int enemy = CreateEnemy(position, _anyOwner);
        _world.GetPool<ECS::Components::FollowUnitComponent>().Del(enemy);
        return enemy;
    }

    // Takes a unit off the field for the next case of a table: its registration, its object (and so its
    // collider) and its entity.
    void RemoveUnit(int unit) {
        engine::GameObject& go = TransformOf(unit).GetGameObject();
        if (_runtimeModel.GetUnitEntity(&go) == _world.PackEntity(unit)) {
            _runtimeModel.RemoveUnit(&go);
        }
        engine::DestroyImmediate(go);
        _world.DelEntity(unit);
    }

    template <class Kind> void RemoveProjectiles() {
        for (const int projectile : Projectiles<Kind>()) {
            _world.DelEntity(projectile);
        }
    }

    // The attack request AttackSystem places when the weapon of `owner` fires at `target`.
    template <class Request> void Fire(int owner, int target) {
        _world.GetPool<Request>().Add(WeaponOf(owner)).AttackTarget = _world.PackEntity(target);
    }

    // The hits recorded on `unit` so far; nothing consumes them in these tests.
    int HitsOn(int unit) {
        auto& pool = _world.GetPool<ECS::Components::ApplyDamageComponent>();
        return pool.Has(unit) ? static_cast<int>(pool.Get(unit).Damages.size()) : 0;
    }

    std::vector<int> HitsOnEach(const std::vector<int>& units) {
        std::vector<int> hits;
        for (const int unit : units) {
            hits.push_back(HitsOn(unit));
        }
        return hits;
    }

    template <class Kind> std::vector<int> Projectiles() {
        std::vector<int> projectiles;
        for (const int entity : _world.Filter<Kind>().End()) {
            projectiles.push_back(entity);
        }
        return projectiles;
    }

    // The only projectile of this kind in flight.
    template <class Kind> int Projectile() {
        const std::vector<int> projectiles = Projectiles<Kind>();
        EXPECT_EQ(projectiles.size(), 1u);
        return projectiles.empty() ? -1 : projectiles.front();
    }

    ECS::Components::DeathComponent& Death(int entity) {
        return _world.GetPool<ECS::Components::DeathComponent>().Get(entity);
    }

    glm::vec3 ProjectilePosition(int projectile) { return Movable(projectile).Transform()->GetPosition(); }
    void PlaceProjectile(int projectile, const glm::vec3& position) {
        Movable(projectile).Transform()->SetPosition(position);
    }

    Services::Core::SilentWeaponSounds _sounds;
    CountDownDeaths _deaths;
    int _anyOwner = -1;
};

} // namespace Tests::Combat
