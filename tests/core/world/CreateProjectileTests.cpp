/*
 * Launches projectiles from an owner with a muzzle and checks what CreateProjectile leaves in the
 * world, in the stats and in the pool. The starting point comes from the muzzle and the template,
 * while the flight direction runs from the owner itself to the target. Speed and duration are
 * taken from the owner's stats at launch, so tests alter those stats before calling Launch. The
 * scene object comes from the pool and returns to it when the projectile's entity is deleted.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

#include "core/combat/DeathComponent.h"
#include "core/combat/ProjectileComponents.h"
#include "core/combat/ProjectileFixture.h"
#include "core/combat/ProjectilePool.h"
#include "core/world/CreateHelper.h"
#include "core/world/UnitComponents.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/ObjectContainer.h"
#include "scenes/ProjectileTemplates.h"

namespace {

using namespace ECS::Components;
using ECS::Systems::CreateHelper;
using Tests::Movement::ExpectNear;

// Where the owner's muzzle sits relative to the unit.
const glm::vec3 MUZZLE{0.3f, 1.2f, 0.6f};

class CreateProjectileTest : public Tests::Combat::ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        _owner = CreateOwner({2.0f, 0.0f, 3.0f}, GUN, {.Speed = 12.0f, .Duration = 1.5f});
        // The muzzle is a child of the owner, so MUZZLE is a local offset that moves with the
        // unit.
        engine::GameObject& muzzle = TransformOf(_owner).GetGameObject().CreateChild("Muzzle");
        muzzle.GetTransform().SetLocalPosition(MUZZLE);
        UnitComponent& unit = _world.GetPool<UnitComponent>().Get(_owner);
        unit.ShotLaunchParticle = &muzzle.AddComponent<engine::ParticleEffect>();
        unit.ProjectileSpawnPoint = &muzzle.GetTransform();
    }

    int Launch(const Data::WeaponPreset& preset, int target) {
        return CreateHelper::CreateProjectile<SimpleProjectileComponent>(
            _world.GetPool<UnitComponent>(), _world, preset, _stats, _owner, target, _pool);
    }
    int Launch(int target) { return Launch(*_weaponPresets.GetPreset(GUN), target); }

    // The template behind the GUN preset, which is also the key for the pool's counts.
    const engine::GameObject& Bullet() const { return *_templates.Find(Scenes::ProjectileTemplates::BULLET); }

    ECS::Systems::ProjectilePool _pool;
    int _owner = -1;
};

TEST_F(CreateProjectileTest, LaunchesFromTheMuzzleAtTheTemplatesHeightTowardTheTargetForTheOwnersDuration) {
    const int target = CreateStandingEnemy({2.0f, 0.0f, 12.0f});

    const int projectile = Launch(target);

    EXPECT_TRUE(_world.GetPool<SimpleProjectileComponent>().Has(projectile));
    const MovableComponent& movable = Movable(projectile);
    // Only x and z of this point matter, because the projectile's height is taken from the
    // template.
    const glm::vec3 muzzle = TransformOf(_owner).TransformPoint(MUZZLE);
    const float height = Bullet().GetTransform().GetPosition().y;
    ExpectNear(movable.Transform()->GetPosition(), {muzzle.x, height, muzzle.z});
    EXPECT_FLOAT_EQ(movable.StartY, height);
    // Aiming starts at the owner: from (2, 0, 3) to (2, 0, 12) is straight along z, and the
    // muzzle's sideways offset does not enter.
    ExpectNear(movable.Direction, {0.0f, 0.0f, 1.0f}, 1e-3f);
    EXPECT_FLOAT_EQ(Death(projectile).TimeLeft, 1.5f);
    EXPECT_EQ(Death(projectile).ObjectForDestroy, nullptr) << "the pooled copy goes back instead";
    EXPECT_FLOAT_EQ(_stats.Get(projectile, Data::StatType::MovementSpeed), 12.0f);
    EXPECT_TRUE(_world.GetPool<UnitComponent>().Get(_owner).ShotLaunchParticle->IsPlaying());
}

TEST_F(CreateProjectileTest, TurnsToTheFlightKeepingTheTemplatesTiltAndRoll) {
    engine::Prefab tilted("Tilted");
    // The yaw of 70 differs from the 45 expected below, so a yaw that was kept by mistake would
    // show, while the tilt of 20 and the roll of 10 must come through.
    tilted.Root().GetTransform().SetPositionAndRotation({0.0f, 1.0f, 0.0f},
                                                        engine::Euler(20.0f, 70.0f, 10.0f));
    Data::WeaponPreset preset = *_weaponPresets.GetPreset(GUN);
    preset.ProjectileTemplate = &tilted.Root();
    // Diagonally ahead on the ground: a yaw of 45 degrees.
    const int target = CreateStandingEnemy({8.0f, 0.0f, 9.0f});

    const int projectile = Launch(preset, target);

    const glm::vec3 angles = engine::EulerAngles(Movable(projectile).Transform()->GetRotation());
    EXPECT_NEAR(angles.x, 20.0f, 0.1f);
    EXPECT_NEAR(angles.y, 45.0f, 0.5f);
    EXPECT_NEAR(angles.z, 10.0f, 0.1f);
}

TEST_F(CreateProjectileTest, ATargetWhereTheOwnerStandsGivesAProjectileThatStaysPut) {
    // The offset is 0.05 along x and z, about 0.07 in all. That is too short to give a direction,
    // so the result is a zero vector and not a normalized one.
    const int target = CreateStandingEnemy({2.05f, 0.0f, 3.05f});

    const int projectile = Launch(target);

    EXPECT_EQ(Movable(projectile).Direction, glm::vec3(0.0f));
}

TEST_F(CreateProjectileTest, ANegativeProjectileSpeedGivesAProjectileThatStaysPut) {
    // 12 - 20 gives -8, and the projectile's speed is held at 0 so that it cannot fly backwards.
    _stats.ModifyStat(_owner, Data::StatType::ProjectileSpeed, {Data::ModifyType::Minus, 20.0f});
    const int projectile = Launch(CreateStandingEnemy({2.0f, 0.0f, 12.0f}));

    EXPECT_EQ(_stats.Get(projectile, Data::StatType::MovementSpeed), 0.0f);
}

TEST_F(CreateProjectileTest, AnUndefinedDurationEndsTheProjectileAtOnce) {
    _stats.SetBaseStat(_owner, Data::StatType::Duration, 0.0f);
    // 0 / 0 yields NaN, which fails every ordered comparison, so a countdown started from it could
    // never be seen to reach zero.
    _stats.ModifyStat(_owner, Data::StatType::Duration, {Data::ModifyType::Divide, 0.0f});
    ASSERT_TRUE(std::isnan(_stats.Get(_owner, Data::StatType::Duration)));

    const int projectile = Launch(CreateStandingEnemy({2.0f, 0.0f, 12.0f}));

    EXPECT_EQ(Death(projectile).TimeLeft, 0.0f);
}

TEST_F(CreateProjectileTest, ADeletedProjectileHandsItsCopyBackForTheNextShot) {
    const int target = CreateStandingEnemy({2.0f, 0.0f, 12.0f});
    const int first = Launch(target);
    // Taken before the deletion, since the component that leads to the object goes with the
    // entity.
    engine::GameObject* copy = &Movable(first).Transform()->GetGameObject();

    _world.DelEntity(first);

    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(_pool.CountFree(Bullet()), 1);
    const int second = Launch(target);
    EXPECT_EQ(&Movable(second).Transform()->GetGameObject(), copy);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(_pool.CountAll(Bullet()), 1);
}

TEST_F(CreateProjectileTest, APresetWithoutATemplateMakesNothing) {
    Data::WeaponPreset preset = *_weaponPresets.GetPreset(GUN);
    preset.ProjectileTemplate = nullptr;
    const int target = CreateStandingEnemy({2.0f, 0.0f, 12.0f});
    // Counted after the target is made, so an equal count later means the failed launch left no
    // half-built entity behind.
    const int entities = _world.GetEntitiesCount();

    EXPECT_THROW(Launch(preset, target), std::logic_error);
    EXPECT_EQ(_world.GetEntitiesCount(), entities);
}

} // namespace
