/*
 * Follows a boomerang through its life: out for half its duration, back to its thrower, then
 * caught, or expired if the thrower is gone. Each test calls Throw, which sets up a thrower and a
 * distant target, fires and runs one frame, then changes the remaining lifetime, positions or
 * units and steps on. Turning shows as a FollowUnitComponent, and the end of the flight as an
 * entity no longer alive. Elapsed time starts at one FRAME because Throw has already run that
 * frame.
 */
#include <gtest/gtest.h>

#include "core/combat/BoomerangAttackSystem.h"
#include "core/combat/CreateBoomerangSystem.h"
#include "core/combat/ProjectileFixture.h"
#include "core/movement/FollowUnitSystem.h"
#include "core/movement/MoveSystem.h"
#include "engine/core/Time.h"
#include "scenes/ProjectileTemplates.h"

namespace {

using ECS::Components::BoomerangComponent;
using ECS::Components::CreateBoomerangComponent;
using ECS::Components::FollowUnitComponent;
using ECS::Systems::BoomerangAttackSystem;

constexpr float DURATION = 2.0f;
// The threshold on remaining life, here 2.0 / 2 = 1.0. Writing it into TimeLeft makes the next
// frame a returning one without flying the outward half.
constexpr float RETURN_TIME = DURATION / 2.0f;
constexpr float HEIGHT = Scenes::ProjectileTemplates::FLIGHT_HEIGHT;

class BoomerangAttackSystemTest : public Tests::Combat::ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        // Order matters: following comes before moving, and creation after both, so a new
        // boomerang first moves in the frame after its throw. The attack system then judges
        // positions that have already been updated.
        _systems.Add(_follow).Add(_move).Add(_create).Add(_attack).Add(_deaths);
        InitSystems();
    }

    // Throws at an enemy far out of reach, so only what a test puts in the way is hit.
    int Throw(const OwnerStats& stats) {
        _owner = CreateOwner({0.0f, 0.0f, 0.0f}, BOOMERANG, stats);
        _far = CreateStandingEnemy({0.0f, 0.0f, 40.0f});
        Fire<CreateBoomerangComponent>(_owner, _far);
        StepFrame();
        return Projectile<BoomerangComponent>();
    }

    bool Returning(int boomerang) { return _world.GetPool<FollowUnitComponent>().Has(boomerang); }
    BoomerangComponent& Boomerang(int boomerang) {
        return _world.GetPool<BoomerangComponent>().Get(boomerang);
    }

    ECS::Systems::FollowUnitSystem _follow;
    ECS::Systems::MoveSystem _move{_stats};
    ECS::Systems::CreateBoomerangSystem _create{_stats, _weaponPresets, _sounds};
    BoomerangAttackSystem _attack{_stats, _runtimeModel};
    int _owner = -1;
    int _far = -1;
};

TEST_F(BoomerangAttackSystemTest, FliesOutForHalfItsDurationThenHomesInOnItsThrower) {
    const int boomerang = Throw({.Speed = 5.0f, .Duration = DURATION});
    float elapsed = FRAME;
    float farthest = 0.0f;
    while (!Returning(boomerang) && elapsed < DURATION) {
        farthest = ProjectilePosition(boomerang).z;
        StepFrame();
        elapsed += FRAME;
    }

    ASSERT_TRUE(Returning(boomerang));
    // It turns in the first frame whose remaining lifetime is no longer above the return time (frame
    // times summed in floats may leave it a hair above for one more frame).
    EXPECT_NEAR(elapsed, RETURN_TIME, FRAME * 2.5f);
    EXPECT_EQ(_world.GetPool<FollowUnitComponent>().Get(boomerang).Target, _world.PackEntity(_owner));
    StepFrames(5);
    EXPECT_LT(ProjectilePosition(boomerang).z, farthest);
}

TEST_F(BoomerangAttackSystemTest, LivesBeyondItsDurationUntilItsThrowerCatchesIt) {
    const int boomerang = Throw({.Speed = 5.0f, .Duration = DURATION});
    // Farther back than the boomerang can fly in the rest of its duration.
    TransformOf(_owner).SetPosition({3.0f, 0.0f, -10.0f});
    glm::vec3 last = ProjectilePosition(boomerang);
    float elapsed = FRAME;
    // The turn comes near z = 5, which leaves about 15 units to the thrower at (3, -10). At 5
    // units per second that makes some four seconds in all, twice the duration and well under the
    // cap of 10.
    while (_world.IsEntityAliveInternal(boomerang) && elapsed < 10.0f) {
        last = ProjectilePosition(boomerang);
        StepFrame();
        elapsed += FRAME;
    }

    EXPECT_FALSE(_world.IsEntityAliveInternal(boomerang));
    EXPECT_GT(elapsed, DURATION) << "returning regains life";
    const glm::vec3 owner = PositionOf(_owner);
    EXPECT_LT(std::abs(last.x - owner.x), BoomerangAttackSystem::CATCH_DISTANCE);
    EXPECT_LT(std::abs(last.z - owner.z), BoomerangAttackSystem::CATCH_DISTANCE);
}

TEST_F(BoomerangAttackSystemTest, IsCaughtStrictlyWithinTheCatchDistanceOnXAndZ) {
    struct Case {
        const char* name;
        glm::vec3 offset;
        bool caught;
    };
    const Case cases[] = {
        {"just inside on x", {1.49f, 0.0f, 0.0f}, true},
        {"exactly the distance on x", {1.5f, 0.0f, 0.0f}, false},
        {"exactly the distance on z", {0.0f, 0.0f, -1.5f}, false},
        {"inside on both, far above", {1.0f, 6.0f, -1.0f}, true},
        {"inside on x, outside on z", {0.5f, 0.0f, 1.6f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // It stands where it is put.
        const int boomerang = Throw({.Speed = 0.0f, .Duration = DURATION});
        Death(boomerang).TimeLeft = RETURN_TIME;
        PlaceProjectile(boomerang, PositionOf(_owner) + c.offset);

        StepFrame();

        ASSERT_EQ(_world.IsEntityAliveInternal(boomerang), !c.caught);
        if (!c.caught) {
            // Not caught, it gains the extension and loses one frame of life within the same step.
            EXPECT_NEAR(Death(boomerang).TimeLeft,
                        RETURN_TIME + BoomerangAttackSystem::RETURN_LIFE_EXTENSION - FRAME, 1e-5f);
        }
        // The next case throws afresh, and Throw looks the boomerang up by its component, so a
        // survivor of this case must not be left behind.
        RemoveProjectiles<BoomerangComponent>();
        RemoveUnit(_owner);
        RemoveUnit(_far);
    }
}

TEST_F(BoomerangAttackSystemTest, NothingOfAReturningFlightChangesWhileTimeIsStopped) {
    const int boomerang = Throw({.Speed = 5.0f, .Duration = DURATION});
    Death(boomerang).TimeLeft = RETURN_TIME;
    PlaceProjectile(boomerang, {0.0f, HEIGHT, 10.0f});
    StepFrame();
    ASSERT_TRUE(Returning(boomerang));
    // Where each frame regains life.
    const float timeLeft = RETURN_TIME;
    // The frame that started the return has already changed the remaining life, so it is put back
    // to the threshold, where an unstopped frame would extend it.
    Death(boomerang).TimeLeft = timeLeft;
    const glm::vec3 position = ProjectilePosition(boomerang);

    engine::Time::SetTimeScale(0.0f);
    StepFrames(30);

    // These checks are non-fatal, so a failure still reaches the line that sets the global time
    // scale back.
    EXPECT_FLOAT_EQ(Death(boomerang).TimeLeft, timeLeft) << "no life regained while stopped";
    EXPECT_EQ(ProjectilePosition(boomerang), position);
    engine::Time::SetTimeScale(1.0f);
    StepFrame();
    EXPECT_NEAR(Death(boomerang).TimeLeft, timeLeft + BoomerangAttackSystem::RETURN_LIFE_EXTENSION - FRAME,
                1e-5f);
}

TEST_F(BoomerangAttackSystemTest, HitsAUnitOnItsWayOutButNotAgainOnItsWayBack) {
    // With a pierce of 3 the boomerang outlives its first hit, so it crosses z = 2.5 a second time
    // on the way back from about z = 5.
    const int boomerang = Throw({.Speed = 5.0f, .Pierce = 3.0f, .AoE = 0.3f, .Duration = DURATION});
    const int enemy = CreateStandingEnemy({0.0f, 0.0f, 2.5f});

    StepFrames(90);
    ASSERT_TRUE(Returning(boomerang));
    ASSERT_EQ(HitsOn(enemy), 1);
    int frames = 0;
    while (_world.IsEntityAliveInternal(boomerang) && frames++ < 300) {
        StepFrame();
    }

    EXPECT_FALSE(_world.IsEntityAliveInternal(boomerang)) << "caught";
    EXPECT_EQ(HitsOn(enemy), 1);
}

TEST_F(BoomerangAttackSystemTest, ABoomerangWhoseThrowerDiedPassesThroughEverythingAndExpires) {
    const int boomerang = Throw({.Speed = 5.0f, .Pierce = 0.0f, .AoE = 0.3f, .Duration = DURATION});
    const int enemy = CreateStandingEnemy({0.0f, 0.0f, 2.5f});
    // Removed after the throw but before the turn, so there is nobody to follow once the remaining
    // life falls to 1.0.
    RemoveUnit(_owner);

    float elapsed = FRAME;
    while (_world.IsEntityAliveInternal(boomerang) && elapsed < 10.0f) {
        EXPECT_FALSE(Returning(boomerang));
        StepFrame();
        elapsed += FRAME;
    }

    EXPECT_EQ(HitsOn(enemy), 0);
    EXPECT_NEAR(elapsed, DURATION, FRAME * 1.5f) << "no life regained";
}

} // namespace
