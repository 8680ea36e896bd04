/*
 * Checks how CreateHelper turns a preset into a unit: a copy of the template object, an entity
 * with the components of its kind, and a second entity for its weapon. Players, enemies and
 * companions are each created in the fixture's world, then read back through the component pools,
 * the stats and the runtime model. Presets and stats are shared fixture state, so a test changes
 * them before it creates the unit. The failure tests check which error is logged and, for enemies,
 * that nothing is left in the world.
 */
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

#include "core/combat/WeaponComponent.h"
#include "core/world/CreateHelper.h"
#include "core/world/UnitComponents.h"
#include "core/world/UnitCreationFixture.h"
#include "core/world/UnitViews.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/ObjectContainer.h"

namespace {

using namespace ECS::Components;
using ECS::Systems::CreateHelper;

// Wraps the long creation calls so that a test passes just what it varies. The returned pair is
// the entity id and the unit's scene object.
class CreateHelperTest : public Tests::World::UnitCreationFixture {
protected:
    std::pair<int, engine::GameObject*> CreatePlayer() {
        return CreateHelper::CreatePlayer(_world, _playerPresets, _weaponPresets, _stats, _ecsRuntimeModel);
    }

    // The default amplifier of 1 leaves the preset's damage and health as they are.
    std::pair<int, engine::GameObject*> CreateEnemy(const glm::vec3& point = glm::vec3(0.0f),
                                                    bool showHealth = false, float amplifier = 1.0f) {
        return CreateHelper::CreateEnemy(_world, _enemyPreset, _weaponPresets, _stats, _ecsRuntimeModel,
                                         point, showHealth, amplifier);
    }

    template <class T> bool Has(int entity) { return _world.GetPool<T>().Has(entity); }

    template <class T> T& Get(int entity) { return _world.GetPool<T>().Get(entity); }

    // The unit holds its weapon as a packed handle, which unpacks only while that entity is alive.
    // A failure is recorded but the test goes on, with -1 as the result.
    int WeaponOf(int unit) {
        int weapon = -1;
        EXPECT_TRUE(Get<UnitComponent>(unit).Weapon.Unpack(_world, weapon));
        return weapon;
    }
};

// Throws with the child's name, so a misnamed template part fails the test with a readable message
// instead of a null dereference.
engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    engine::Transform* child = parent.GetTransform().Find(name);
    if (child == nullptr) {
        throw std::logic_error(std::string("no child ") + name);
    }
    return child->GetGameObject();
}

TEST_F(CreateHelperTest, ThePlayerUnitHasThePlayerShapeAndPointsIntoItsOwnObject) {
    const auto [unit, go] = CreatePlayer();

    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetScene(), engine::SceneManager::GetActiveScene());
    EXPECT_TRUE(Has<PlayerComponent>(unit));
    EXPECT_TRUE(Has<MovableComponent>(unit));
    EXPECT_TRUE(Has<RotationComponent>(unit));
    EXPECT_TRUE(Has<HealthComponent>(unit));
    EXPECT_TRUE(Has<AnimationComponent>(unit));
    // The absent components matter as much as the present ones, since they are what sets a player
    // apart from a companion or an enemy.
    EXPECT_FALSE(Has<CompanionComponent>(unit));
    EXPECT_FALSE(Has<EnemyComponent>(unit));
    EXPECT_FALSE(Has<FollowUnitComponent>(unit));

    // One child serves as both the spawn point and the launch effect. Comparing addresses with
    // children of the new object shows that the view's references were moved from the template to
    // the copy.
    engine::GameObject& muzzle = Child(*go, "ShotLaunchParticle");
    const UnitComponent& unitComponent = Get<UnitComponent>(unit);
    EXPECT_EQ(unitComponent.Id, "Player");
    EXPECT_EQ(unitComponent.Transform, &go->GetTransform());
    EXPECT_EQ(unitComponent.ProjectileSpawnPoint, &muzzle.GetTransform());
    EXPECT_EQ(unitComponent.ShotLaunchParticle, muzzle.GetComponent<engine::ParticleEffect>());

    const PlayerComponent& player = Get<PlayerComponent>(unit);
    EXPECT_EQ(player.AttackRadius, &Child(*go, "AttackRadius").GetTransform());
    EXPECT_EQ(player.BloodExplosion, Child(*go, "BloodExplosion").GetComponent<engine::ParticleEffect>());

    EXPECT_EQ(Get<MovableComponent>(unit).Transform(), &go->GetTransform());
    // This player template has no rigidbody, so the pointer stays null.
    EXPECT_EQ(Get<MovableComponent>(unit).PhysicsBody, nullptr);
    EXPECT_EQ(Get<RotationComponent>(unit).Transform, &go->GetTransform());
    EXPECT_EQ(Get<AnimationComponent>(unit).Animator, Child(*go, "Model").GetComponent<engine::Animator>());
    EXPECT_EQ(Get<AnimationComponent>(unit).OneShotAnimation, nullptr);

    // The player is registered twice, by object like other units and as the player entity that
    // enemies later follow.
    EXPECT_EQ(_ecsRuntimeModel.GetUnitEntity(go), _world.PackEntity(unit));
    EXPECT_EQ(_ecsRuntimeModel.PlayerEntity(), _world.PackEntity(unit));
}

TEST_F(CreateHelperTest, TheObjectStartsAtTheTemplatesOwnPose) {
    engine::Prefab prefab("Raised");
    engine::GameObject& root = prefab.Root();
    // A position and a turn that differ from the defaults, so a creation that reset the pose would
    // be noticed.
    root.GetTransform().SetPositionAndRotation(glm::vec3(1.0f, 0.5f, -2.0f),
                                               engine::Euler(0.0f, 90.0f, 0.0f));
    auto& view = root.AddComponent<PlayerView>();
    view.ShotLaunchParticle = &root.CreateChild("Muzzle").AddComponent<engine::ParticleEffect>();
    root.CreateChild("Model").AddComponent<engine::Animator>();
    Data::UnitPreset preset;
    preset.Id = "Player";
    preset.WeaponId = "PlayerGun";
    preset.Template = &root;
    // Replaces the unit presets but keeps the fixture's weapon presets, where "PlayerGun" is still
    // found.
    _playerPresets = Data::UnitPresetsData({preset});

    const auto [unit, go] = CreatePlayer();

    EXPECT_EQ(go->GetTransform().GetPosition(), glm::vec3(1.0f, 0.5f, -2.0f));
    // The dot product of two unit quaternions is 1 when they are the same rotation. The tolerance
    // absorbs rounding in the conversion from Euler angles.
    EXPECT_NEAR(glm::dot(go->GetTransform().GetRotation(), engine::Euler(0.0f, 90.0f, 0.0f)), 1.0f, 1e-5f);
    // The starting height is taken from the placed object, 0.5 here, not assumed to be zero.
    EXPECT_EQ(Get<MovableComponent>(unit).StartY, 0.5f);
}

TEST_F(CreateHelperTest, TheWeaponEntityBelongsToThePlayerAndDiesWithIt) {
    const auto [unit, go] = CreatePlayer();
    const int weapon = WeaponOf(unit);

    // The weapon is an entity of its own, linked both ways: the unit holds a handle to it and its
    // Owner points back.
    ASSERT_NE(weapon, unit);
    const WeaponComponent& component = Get<WeaponComponent>(weapon);
    int owner = -1;
    ASSERT_TRUE(component.Owner.Unpack(_world, owner));
    EXPECT_EQ(owner, unit);
    EXPECT_EQ(component.Id, "PlayerGun");
    EXPECT_EQ(component.TargetType, Data::TargetType::Enemy);
    EXPECT_EQ(component.WeaponType, Data::WeaponType::SimpleProjectile);
    EXPECT_EQ(component.PickTargetType, Data::WeaponPickTargetType::Random);
    EXPECT_EQ(component.AnimationDelay, 0.15f);
    EXPECT_EQ(component.ProjectileCount, 1);

    // Without this entry the weapon entity would outlive its unit. The object to destroy is null
    // because the weapon has no scene object of its own.
    const auto* dependencies = _ecsRuntimeModel.DeathDependencies().Find(_world.PackEntity(unit));
    ASSERT_NE(dependencies, nullptr);
    ASSERT_EQ(dependencies->size(), 1u);
    EXPECT_EQ((*dependencies)[0].Entity, _world.PackEntity(weapon));
    EXPECT_EQ((*dependencies)[0].ObjectForDestroy, nullptr);
}

TEST_F(CreateHelperTest, TheWeaponsProjectileCountIsTheTruncatedEffectiveStat) {
    struct Case {
        std::vector<Data::Stat> Stats;
        int32_t ProjectileCount;
    };
    // 2.9 gives 2, where rounding would give 3. A unit that lacks the stat gets 0, not a default
    // of one projectile.
    const Case cases[] = {
        {{{Data::StatType::ProjectileCount, 3.0f}}, 3},
        {{{Data::StatType::ProjectileCount, 2.9f}}, 2},
        {{{Data::StatType::MaxHealth, MAX_HEALTH}}, 0},
        // A negative base value stands for an unbounded stat.
        {{{Data::StatType::ProjectileCount, -1.0f}}, std::numeric_limits<int32_t>::max()},
    };

    for (const Case& testCase : cases) {
        // Stats are set before each creation, because the count is worked out once, when the
        // weapon is made. The players of earlier rounds stay in the world, so the weapon is looked
        // up through the new unit.
        SetPlayerStats(testCase.Stats);
        const int unit = CreatePlayer().first;
        EXPECT_EQ(Get<WeaponComponent>(WeaponOf(unit)).ProjectileCount, testCase.ProjectileCount)
            << testCase.Stats[0].Value;
    }
}

TEST_F(CreateHelperTest, HealthStartsAtTheEffectiveMaximumWithAFullHealPending) {
    // The stat is listed twice on purpose. The expected result is the second value alone, neither
    // the first nor the sum.
    SetPlayerStats({{Data::StatType::MaxHealth, 50.0f}, {Data::StatType::MaxHealth, MAX_HEALTH}});

    const int unit = CreatePlayer().first;

    EXPECT_EQ(Get<HealthComponent>(unit).Health, MAX_HEALTH);
    // The largest float needs no knowledge of the unit's maximum, so the pending heal covers it
    // whatever the stats are.
    EXPECT_EQ(Get<HealComponent>(unit).Value, std::numeric_limits<float>::max());
    EXPECT_EQ(_stats.Get(unit, Data::StatType::MaxHealth), MAX_HEALTH);
}

TEST_F(CreateHelperTest, AMissingPresetIsLoggedAndStopsTheCreation) {
    engine::LogCapture log;
    // The weapon presets go first while the unit preset is still there, so the error names the
    // gun. With both gone the error names the player, which shows that the unit preset is looked
    // up before the weapon.
    _weaponPresets = Data::WeaponPresetsData();

    EXPECT_THROW(CreatePlayer(), std::logic_error);
    EXPECT_TRUE(log.ContainsError("Preset is not set. Id: [PlayerGun]"));

    _playerPresets = Data::UnitPresetsData();
    EXPECT_THROW(CreatePlayer(), std::logic_error);
    EXPECT_TRUE(log.ContainsError("Preset is not set. Id: [Player]"));
}

TEST_F(CreateHelperTest, TheEnemyUnitHasTheEnemyShapeAndChasesThePlayer) {
    // Created before the enemy, because the enemy takes the player's entity as its follow target.
    const int player = CreatePlayer().first;

    const auto [unit, go] = CreateEnemy({3.0f, 7.0f, -4.0f});

    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetScene(), engine::SceneManager::GetActiveScene());
    EXPECT_TRUE(Has<EnemyComponent>(unit));
    EXPECT_TRUE(Has<MovableComponent>(unit));
    EXPECT_TRUE(Has<RotationComponent>(unit));
    EXPECT_TRUE(Has<HealthComponent>(unit));
    EXPECT_TRUE(Has<AnimationComponent>(unit));
    EXPECT_FALSE(Has<PlayerComponent>(unit));
    EXPECT_FALSE(Has<CompanionComponent>(unit));
    // Enemies carry this tag only on request, and the default here is no.
    EXPECT_FALSE(Has<ShowHealthComponent>(unit));

    const FollowUnitComponent& follow = Get<FollowUnitComponent>(unit);
    EXPECT_EQ(follow.Target, _world.PackEntity(player));
    // A zero offset sends the enemy straight to the player, unlike a companion, which keeps a
    // slot.
    EXPECT_EQ(follow.Offset, glm::vec3(0.0f));

    engine::GameObject& muzzle = Child(*go, "ShotLaunchParticle");
    const UnitComponent& unitComponent = Get<UnitComponent>(unit);
    EXPECT_EQ(unitComponent.Id, "Brute");
    EXPECT_EQ(unitComponent.Transform, &go->GetTransform());
    EXPECT_EQ(unitComponent.ProjectileSpawnPoint, &muzzle.GetTransform());
    EXPECT_EQ(unitComponent.ShotLaunchParticle, muzzle.GetComponent<engine::ParticleEffect>());

    const MovableComponent& movable = Get<MovableComponent>(unit);
    EXPECT_EQ(movable.Transform(), &go->GetTransform());
    ASSERT_NE(movable.PhysicsBody, nullptr);
    // The body must be the copy's own. A pointer to the template's body would leave the spawned
    // enemy unmoved.
    EXPECT_EQ(movable.PhysicsBody, go->GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(movable.PhysicsBody->IsKinematic());
    EXPECT_EQ(Get<RotationComponent>(unit).Transform, &go->GetTransform());
    EXPECT_EQ(Get<AnimationComponent>(unit).Animator, Child(*go, "Model").GetComponent<engine::Animator>());

    EXPECT_EQ(_ecsRuntimeModel.GetUnitEntity(go), _world.PackEntity(unit));
    // The count is 1 although two units exist, so the player is not counted. The line below checks
    // that registering an enemy does not replace the player entity.
    EXPECT_EQ(_ecsRuntimeModel.EnemiesCountLeft(), 1);
    EXPECT_EQ(_ecsRuntimeModel.PlayerEntity(), _world.PackEntity(player));
}

TEST_F(CreateHelperTest, TheCompanionUnitHasTheCompanionShapeAndItsSlot) {
    Data::UnitPreset knife;
    knife.Id = "Knife2";
    knife.WeaponId = "PlayerGun";
    // The template is looked up by the companion's kind, "Knife", while the preset id is "Knife2",
    // so the id check below tells the two apart.
    knife.Template = _templates.Find(std::string(Scenes::UnitTemplates::COMPANION_UNIT_PREFIX) + "Knife");
    knife.Stats = {{Data::StatType::MaxHealth, 40.0f}, {Data::StatType::ProjectileCount, 2.9f}};
    const glm::vec3 slot{1.5f, 0.0f, 0.0f};

    const auto [unit, go] =
        CreateHelper::CreateCompanion(_world, knife, _weaponPresets, _stats, _ecsRuntimeModel,
                                      {2.0f, 0.0f, 3.0f}, Data::CompanionType::Knife, 2, slot);

    ASSERT_NE(go, nullptr);
    // The object is placed at the given point itself. The slot is stored in the component and not
    // added to the position.
    EXPECT_EQ(go->GetTransform().GetPosition(), glm::vec3(2.0f, 0.0f, 3.0f));
    EXPECT_TRUE(Has<MovableComponent>(unit));
    EXPECT_TRUE(Has<RotationComponent>(unit));
    EXPECT_FALSE(Has<EnemyComponent>(unit));
    EXPECT_FALSE(Has<PlayerComponent>(unit));
    const CompanionComponent& companion = Get<CompanionComponent>(unit);
    EXPECT_EQ(companion.PositionOffset, slot);
    EXPECT_EQ(companion.CompanionType, Data::CompanionType::Knife);
    EXPECT_EQ(companion.Grade, 2);
    EXPECT_EQ(companion.LevelUpParticle,
              Child(*go, "LevelUpParticle").GetComponent<engine::ParticleEffect>());
    EXPECT_EQ(Get<HealthComponent>(unit).Health, 40.0f);
    EXPECT_EQ(Get<UnitComponent>(unit).Id, "Knife2");
    EXPECT_EQ(_ecsRuntimeModel.GetUnitEntity(go), _world.PackEntity(unit));
    // A companion is registered as a unit but not as an enemy, so it cannot keep a wave from being
    // finished.
    EXPECT_EQ(_ecsRuntimeModel.EnemiesCountLeft(), 0);

    const WeaponComponent& weapon = Get<WeaponComponent>(WeaponOf(unit));
    EXPECT_EQ(weapon.TargetType, Data::TargetType::Enemy);
    EXPECT_EQ(weapon.Owner, _world.PackEntity(unit));
    // 2.9 is cut to 2, the same rule as for the player's weapon.
    EXPECT_EQ(weapon.ProjectileCount, 2);
}

TEST_F(CreateHelperTest, OnlyEnemiesAskedToShowTheirHealthCarryTheTag) {
    // Both values run in one world, so the second enemy also shows that the tag is set per unit.
    for (const bool showHealth : {false, true}) {
        SCOPED_TRACE(showHealth ? "shown" : "hidden");
        const int unit = CreateEnemy({}, showHealth).first;
        EXPECT_EQ(Has<ShowHealthComponent>(unit), showHealth);
    }
}

TEST_F(CreateHelperTest, TheEnemyStandsOnTheFramePointAtItsTemplatesHeightUnrotated) {
    engine::Prefab prefab("Raised");
    engine::GameObject& root = prefab.Root();
    root.GetTransform().SetPositionAndRotation(glm::vec3(1.0f, 0.5f, -2.0f),
                                               engine::Euler(0.0f, 90.0f, 0.0f));
    // The view is left with its references unset, and no rigidbody is added, so this template also
    // covers the optional parts.
    root.AddComponent<UnitView>();
    // The animator is not optional: creating an enemy from a template without one throws.
    root.CreateChild("Model").AddComponent<engine::Animator>();
    _enemyPreset.Template = &root;

    const auto [unit, go] = CreateEnemy({2.0f, 9.0f, 3.0f});

    // X and Z come from the requested point and Y from the template: (2, 9, 3) with a template
    // height of 0.5 gives (2, 0.5, 3). The requested 9 is dropped, so spawn points need no exact
    // height.
    EXPECT_EQ(go->GetTransform().GetPosition(), glm::vec3(2.0f, 0.5f, 3.0f));
    // The template's 90 degree turn must be gone. A quaternion and its negation are the same
    // rotation, so the absolute value of w is compared with 1.
    EXPECT_NEAR(std::abs(go->GetTransform().GetRotation().w), 1.0f, 1e-6f);
    EXPECT_EQ(Get<MovableComponent>(unit).StartY, 0.5f);
    EXPECT_EQ(Get<MovableComponent>(unit).PhysicsBody, nullptr) << "this template has no body";
    EXPECT_EQ(Get<UnitComponent>(unit).ProjectileSpawnPoint, nullptr) << "nor a muzzle";
}

TEST_F(CreateHelperTest, TheAmplifierScalesDamageAndMaxHealthOnlyAndTheEnemyStartsAtFullHealth) {
    // One factor below 1, one neutral and one above, so weakening is tested as well as
    // strengthening. At 2.5 both damage and maximum health are two and a half times the base,
    // while movement speed keeps its base value.
    for (const float amplifier : {0.5304f, 1.0f, 2.5f}) {
        SCOPED_TRACE(amplifier);
        const int unit = CreateEnemy({}, false, amplifier).first;

        EXPECT_FLOAT_EQ(_stats.Get(unit, Data::StatType::Damage), amplifier * ENEMY_DAMAGE);
        EXPECT_FLOAT_EQ(_stats.Get(unit, Data::StatType::MaxHealth), amplifier * ENEMY_MAX_HEALTH);
        // Starting health has to be read after the amplifier is applied. With the base value a
        // strengthened enemy would start wounded and a weakened one above its maximum.
        EXPECT_FLOAT_EQ(Get<HealthComponent>(unit).Health, amplifier * ENEMY_MAX_HEALTH);
        EXPECT_FLOAT_EQ(_stats.Get(unit, Data::StatType::MovementSpeed), ENEMY_MOVEMENT_SPEED);
        // Unlike the player, which is created with a heal pending.
        EXPECT_FALSE(Has<HealComponent>(unit)) << "an enemy needs no first-frame heal";
    }
}

TEST_F(CreateHelperTest, TheEnemysWeaponAimsAtTheSquadAndDiesWithIt) {
    // 2.7 should end as 2 projectiles, so enemies follow the same truncation as the player.
    SetEnemyStats({{Data::StatType::MaxHealth, ENEMY_MAX_HEALTH}, {Data::StatType::ProjectileCount, 2.7f}});
    const int unit = CreateEnemy().first;
    const int weapon = WeaponOf(unit);

    ASSERT_NE(weapon, unit);
    const WeaponComponent& component = Get<WeaponComponent>(weapon);
    int owner = -1;
    ASSERT_TRUE(component.Owner.Unpack(_world, owner));
    EXPECT_EQ(owner, unit);
    EXPECT_EQ(component.Id, "BruteSmash");
    // The reverse of the player's and companion's weapons, which target enemies.
    EXPECT_EQ(component.TargetType, Data::TargetType::Player);
    EXPECT_EQ(component.WeaponType, Data::WeaponType::Melee);
    EXPECT_EQ(component.ProjectileCount, 2);

    const auto* dependencies = _ecsRuntimeModel.DeathDependencies().Find(_world.PackEntity(unit));
    ASSERT_NE(dependencies, nullptr);
    ASSERT_EQ(dependencies->size(), 1u);
    EXPECT_EQ((*dependencies)[0].Entity, _world.PackEntity(weapon));
    EXPECT_EQ((*dependencies)[0].ObjectForDestroy, nullptr);
}

TEST_F(CreateHelperTest, ABadEnemyPresetLeavesNoHalfBuiltEnemyBehind) {
    engine::LogCapture log;
    _weaponPresets = Data::WeaponPresetsData();
    // Three faults are tried in turn: no weapon preset, no template, and a template without an
    // animator.
    EXPECT_THROW(CreateEnemy(), std::logic_error);
    EXPECT_TRUE(log.ContainsError("Preset is not set. Id: [BruteSmash]"));

    Data::WeaponPreset smash;
    smash.Id = "BruteSmash";
    // Puts the weapon preset back, so the next attempts get past that lookup and fail on the
    // template.
    _weaponPresets = Data::WeaponPresetsData({smash});
    _enemyPreset.Template = nullptr;
    EXPECT_THROW(CreateEnemy(), std::logic_error);

    engine::Prefab noAnimator("NoAnimator");
    _enemyPreset.Template = &noAnimator.Root();
    EXPECT_THROW(CreateEnemy(), std::logic_error);

    // No player is created in this test, so the whole world must be empty. A leftover unit or
    // weapon entity from one of the three attempts would show here, and a leftover registration in
    // the enemy count below, where it would keep a wave from ending.
    EXPECT_EQ(_world.GetEntitiesCount(), 0);
    EXPECT_EQ(_ecsRuntimeModel.EnemiesCountLeft(), 0);
}

} // namespace
