/*
 * Measures the time and allocations of firing one projectile, for three kinds of weapon and for a
 * target in or out of reach. `Range` builds a small world once; each `Shoot` then puts a request
 * on a weapon, runs the creating and attacking systems, and clears away the projectiles and the
 * hit so that shots do not pile up. `BM_Shot` fires unmeasured shots first and then counts
 * allocations and hits per iteration. A last benchmark copies and destroys a bullet directly, as a
 * figure to compare the launches with.
 */
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "RunningWorld.h"
#include "core/combat/ApplyDamageComponent.h"
#include "core/combat/BoomerangAttackSystem.h"
#include "core/combat/CombatComponents.h"
#include "core/combat/CreateBoomerangSystem.h"
#include "core/combat/CreateExplosionProjectileSystem.h"
#include "core/combat/CreateSimpleProjectileSystem.h"
#include "core/combat/DeathComponent.h"
#include "core/combat/ExplosionProjectileAttackSystem.h"
#include "core/combat/ProjectileComponents.h"
#include "core/combat/SilentWeaponSounds.h"
#include "core/combat/SimpleProjectileAttackSystem.h"
#include "core/stats/StatsService.h"
#include "core/world/CreateHelper.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "data/UnitPresetsData.h"
#include "data/WeaponPresetsData.h"
#include "ecs/Systems.h"
#include "ecs/World.h"
#include "engine/app/EngineState.h"
#include "engine/core/CountingAllocator.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "scenes/ProjectileTemplates.h"
#include "scenes/UnitTemplates.h"

namespace {

using namespace ECS::Components;
using Scenes::ProjectileTemplates;

constexpr float FRAME = 1.0f / 60.0f;
// Frames run before measuring, so pools have grown to what the shots need at once.
constexpr int WARM_UP_SHOTS = 200;

// `projectile` may be null, as it is for the melee weapon. Otherwise it points into the templates
// and is not owned here.
Data::WeaponPreset Weapon(const char* id, Data::WeaponType type, const engine::GameObject* projectile) {
    Data::WeaponPreset preset;
    preset.Id = id;
    preset.WeaponType = type;
    preset.ProjectileTemplate = projectile;
    preset.StartAttackSound = "Launch";
    preset.HitSound = "Explosion";
    return preset;
}

// A live scene on an open navigation mesh with the game's templates, an owner of the squad's side with a
// weapon of each projectile kind, and an enemy made by the game's recipe ahead of it.
class Range {
public:
    explicit Range(float enemyDistance) {
        // The steps below build on each other: the scene must be loaded before the owner object is
        // created in it, and the stats and runtime model are tied to the world before any entity
        // is set up through them.
        engine::ResetEngineState();
        engine::SceneManager::RegisterBuilder("Bench", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Bench");
        engine::NavMeshGeometry ground;
        ground.Name = "Bench";
        ground.GroundSize = {80.0f, 80.0f};
        engine::NavMesh::Build(ground);
        _stats.InitWithWorld(_world);
        _runtime.InitWithWorld(_world);
        // The ids are the keys used further down: "Strike" arms the enemy, and the other three are
        // looked up for the owner's weapons.
        _weapons = Data::WeaponPresetsData(
            {Weapon("Strike", Data::WeaponType::Melee, nullptr),
             Weapon("Gun", Data::WeaponType::SimpleProjectile, _templates.Find(ProjectileTemplates::BULLET)),
             Weapon("Launcher", Data::WeaponType::ExplosionProjectile,
                    _templates.Find(ProjectileTemplates::ROCKET)),
             Weapon("Thrower", Data::WeaponType::Boomerang,
                    _templates.Find(ProjectileTemplates::BOOMERANG))});

        engine::GameObject& ownerObject = engine::SceneManager::GetActiveScene()->CreateObject("Owner");
        _owner = _world.NewEntity();
        UnitComponent& unit = _world.GetPool<UnitComponent>().Add(_owner);
        unit.Transform = &ownerObject.GetTransform();
        // The unit and movable components share one transform, so both see the owner at the same
        // place.
        _world.GetPool<MovableComponent>().Add(_owner).SetTransform(&ownerObject.GetTransform());
        _stats.CreateStats(_owner, std::vector<Data::Stat>{{Data::StatType::Damage, 10.0f},
                                                           {Data::StatType::ProjectileSpeed, 10.0f},
                                                           {Data::StatType::ProjectilePierce, 0.0f},
                                                           {Data::StatType::AoE, 0.5f},
                                                           {Data::StatType::Duration, 2.0f}});
        _runtime.SetPlayerEntity(_world.PackEntity(_owner));
        // The order of this list fixes the meaning of `kind` in `Shoot`, since each weapon's
        // position in `_weaponOf` is its index.
        for (const char* id : {"Gun", "Launcher", "Thrower"}) {
            const int weapon = _world.NewEntity();
            ECS::Systems::CreateHelper::SetUpWeapon(_world, _owner, weapon, *_weapons.GetPreset(id),
                                                    Data::TargetType::Enemy, _stats, _runtime);
            _weaponOf.push_back(weapon);
        }

        Data::UnitPreset grunt;
        grunt.Id = "Grunt";
        // Has to name a preset in `_weapons`, because the enemy is created with that collection.
        grunt.WeaponId = "Strike";
        grunt.Template = _templates.Find(std::string(Scenes::UnitTemplates::ENEMY_UNIT_PREFIX) + "Grunt");
        grunt.Stats = {{Data::StatType::MaxHealth, 30.0f}};
        _target = ECS::Systems::CreateHelper::CreateEnemy(_world, grunt, _weapons, _stats, _runtime,
                                                          {0.0f, 0.0f, enemyDistance}, false, 1.0f)
                      .first;
        // The enemy has to stay at `enemyDistance` for the whole run, since that distance decides
        // between the hitting and the missing case, so it is given nothing to follow.
        _world.GetPool<FollowUnitComponent>().Del(_target);

        // Each creating system goes in ahead of its attack system, so that a projectile can be
        // launched and make contact within one `Run`.
        _systems.Add(_simple)
            .Add(_simpleAttack)
            .Add(_explosion)
            .Add(_explosionAttack)
            .Add(_boomerang)
            .Add(_boomerangAttack);
        _systems.Init();
    }
    ~Range() {
        // The systems are destroyed while the world, the services and the scene still exist; the
        // members themselves go only after this body ends.
        _systems.Destroy();
        engine::ResetEngineState();
    }
    Range(const Range&) = delete;
    Range& operator=(const Range&) = delete;

    // One frame with one shot of the weapon `kind` (0 gun, 1 launcher, 2 thrower): the request, the
    // launch and the contacts, then the end of the shot and of the frame's hits. Whether it hit.
    template <class Request> bool Shoot(int kind) {
        engine::Time::Advance(FRAME);
        // The request sits on the weapon entity, not on the owner, and its type must be the one
        // that the weapon's creating system handles.
        _world.GetPool<Request>().Add(_weaponOf[static_cast<size_t>(kind)]).AttackTarget =
            _world.PackEntity(_target);
        _systems.Run();
        engine::ParticleEffect::UpdateAll();
        // The ids are copied first because deleting an entity changes the filter being walked. The
        // vector is a member so that it keeps its capacity, and after warm-up this copy adds
        // nothing to the allocation count.
        _ended.clear();
        for (const int projectile : *_projectiles) {
            _ended.push_back(projectile);
        }
        for (const int projectile : _ended) {
            _world.DelEntity(projectile);
        }
        // Read before the removal on the next line. Without that removal a hit would stay on the
        // enemy, and later misses would be reported as hits.
        const bool hit = _world.GetPool<ApplyDamageComponent>().Has(_target);
        _world.GetPool<ApplyDamageComponent>().Del(_target);
        return hit;
    }

private:
    // Member order matters here. The weapon presets point into the templates, and the systems hold
    // references to the services and presets, so whatever is referred to is declared first and
    // destroyed last.
    Scenes::UnitTemplates _templates;
    Data::WeaponPresetsData _weapons;
    ecs::World _world;
    Services::Core::StatsService _stats;
    Models::EcsRuntimeModel _runtime;
    Services::Core::SilentWeaponSounds _sounds;
    ECS::Systems::CreateSimpleProjectileSystem _simple{_stats, _weapons, _sounds};
    ECS::Systems::SimpleProjectileAttackSystem _simpleAttack{_stats, _runtime};
    ECS::Systems::CreateExplosionProjectileSystem _explosion{_stats, _weapons, _sounds};
    ECS::Systems::ExplosionProjectileAttackSystem _explosionAttack{_stats, _runtime, _weapons, _sounds};
    ECS::Systems::CreateBoomerangSystem _boomerang{_stats, _weapons, _sounds};
    ECS::Systems::BoomerangAttackSystem _boomerangAttack{_stats, _runtime};
    ecs::Systems _systems{_world};
    // The owner has a `MovableComponent` too; requiring `DeathComponent` as well is what keeps it
    // out of the entities that `Shoot` deletes.
    ecs::Filter* _projectiles = &_world.Filter<DeathComponent>().Inc<MovableComponent>().End();
    std::vector<int> _weaponOf;
    std::vector<int> _ended;
    int _owner = -1;
    int _target = -1;
};

// Shots of one kind, each ended in its frame. Range 0 is an enemy beyond reach (the launch alone); range
// 1 an enemy at the muzzle, so each shot also hits (and a rocket explodes).
template <class Request> void BM_Shot(benchmark::State& state, int kind) {
    const bool hits = state.range(0) == 1;
    // At a speed of 10 and 60 frames a second a projectile covers about 0.17 units in a frame, so
    // an enemy 30 units away is far beyond a shot that ends in the frame it was fired.
    Range range(hits ? 0.5f : 30.0f);
    // Warms up with the same request and weapon as the measured shots, because the other kinds use
    // other templates.
    for (int shot = 0; shot < WARM_UP_SHOTS; ++shot) {
        range.Shoot<Request>(kind);
    }
    long long allocations = 0;
    long long hitCount = 0;
    bench::RunningWorld running;
    for (auto _ : state) {
        // The count covers the whole of `Shoot`, including the particle update and the clean-up,
        // but is read before `CheckFrame` so that the check adds nothing to it.
        engine::AllocationCount count;
        hitCount += range.Shoot<Request>(kind) ? 1 : 0;
        allocations += count.Count();
        running.CheckFrame();
    }
    if (!running.Holds(state)) {
        return;
    }
    // `kAvgIterations` divides the sum by the iterations: 500 allocations over 1000 shots show as
    // 0.5. In the same way `hits_per_shot` is 1 when every shot lands and 0 when none does.
    state.counters["allocs_per_shot"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["hits_per_shot"] =
        benchmark::Counter(static_cast<double>(hitCount), benchmark::Counter::kAvgIterations);
}

// The request type and the index must name the same weapon; the compiler cannot catch a mismatch,
// as the index is a plain int.
void BM_BulletShot(benchmark::State& state) {
    BM_Shot<CreateSimpleProjectileComponent>(state, 0);
}
void BM_RocketShot(benchmark::State& state) {
    BM_Shot<CreateExplosionProjectileComponent>(state, 1);
}
void BM_BoomerangShot(benchmark::State& state) {
    BM_Shot<CreateBoomerangComponent>(state, 2);
}
BENCHMARK(BM_BulletShot)->Arg(0)->Arg(1);
BENCHMARK(BM_RocketShot)->Arg(0)->Arg(1);
BENCHMARK(BM_BoomerangShot)->Arg(0)->Arg(1);

// What a launch would cost without the pool: a copy of the bullet made and destroyed.
void BM_UnpooledBulletCopy(benchmark::State& state) {
    engine::ResetEngineState();
    engine::SceneManager::RegisterBuilder("Bench", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Bench");
    const Scenes::UnitTemplates templates;
    // The reference points into `templates`, which must therefore outlive the loop, and the bullet
    // template has to exist because the result of `Find` is dereferenced directly.
    const engine::GameObject& bullet = *templates.Find(ProjectileTemplates::BULLET);
    long long allocations = 0;
    for (auto _ : state) {
        engine::AllocationCount count;
        engine::GameObject& copy =
            engine::Instantiate(bullet, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Destroying the copy at once, within the counted span, keeps the scene from growing, so
        // late iterations face the same scene as early ones.
        engine::DestroyImmediate(copy);
        allocations += count.Count();
    }
    state.counters["allocs_per_shot"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    engine::ResetEngineState();
}
BENCHMARK(BM_UnpooledBulletCopy);

} // namespace
