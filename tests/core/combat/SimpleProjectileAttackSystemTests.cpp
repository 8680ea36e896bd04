/*
 * Fires bullets at standing enemies and counts the hits recorded on each. A request on the owner's
 * weapon becomes a bullet in the create system, the move system carries it forward, and the attack
 * system turns contacts into damage entries and ends the bullet when its pierce is used up.
 * Nothing consumes the entries, so the hit counts only grow within a case. Pierce is read at
 * launch, whereas damage is taken from the owner at impact, which is why a dead owner's bullet
 * does no harm.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/combat/CreateSimpleProjectileSystem.h"
#include "core/combat/ProjectileFixture.h"
#include "core/combat/SimpleProjectileAttackSystem.h"
#include "core/movement/MoveSystem.h"
#include "data/StatModifier.h"

namespace {

using ECS::Components::CreateSimpleProjectileComponent;
using ECS::Components::SimpleProjectileComponent;

class SimpleProjectileAttackSystemTest : public Tests::Combat::ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        // Contacts are tested after the move of the same frame, and deaths come last so that a
        // bullet due to die at once is already gone at the end of its contact frame. The test with
        // two enemies side by side relies on that.
        _systems.Add(_move).Add(_create).Add(_attack).Add(_deaths);
        InitSystems();
    }

    int TotalHits(const std::vector<int>& units) {
        int total = 0;
        for (const int hits : HitsOnEach(units)) {
            total += hits;
        }
        return total;
    }

    ECS::Systems::MoveSystem _move{_stats};
    ECS::Systems::CreateSimpleProjectileSystem _create{_stats, _weaponPresets, _sounds};
    ECS::Systems::SimpleProjectileAttackSystem _attack{_stats, _runtimeModel};
};

TEST_F(SimpleProjectileAttackSystemTest, PiercesThroughALineOfEnemiesAndEndsAtTheLastItMayHit) {
    struct Case {
        const char* name;
        float pierce;
        std::vector<int> hits;
    };
    // A bullet may hit one enemy more than its pierce: 0 gives one hit, 2 gives three, 2.9 counts
    // as 2, and 5 allows six, more than the four in the line.
    const Case cases[] = {
        {"pierce 2 hits three of four", 2.0f, {1, 1, 1, 0}},
        {"pierce 0 hits the first", 0.0f, {1, 0, 0, 0}},
        {"pierce 2.9 is truncated to 2", 2.9f, {1, 1, 1, 0}},
        {"pierce 5 passes through all", 5.0f, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int owner = CreateOwner({0.0f, 0.0f, 0.0f}, GUN, {.Pierce = c.pierce});
        std::vector<int> line;
        for (const float z : {2.0f, 3.5f, 5.0f, 6.5f}) {
            line.push_back(CreateStandingEnemy({0.0f, 0.0f, z}));
        }
        Fire<CreateSimpleProjectileComponent>(owner, line.front());

        StepFrames(60);

        EXPECT_EQ(HitsOnEach(line), c.hits);
        // An unhit last enemy means that the bullet was used up before it. In the case with pierce
        // 5 the bullet must still be flying after the 60 frames.
        const bool endedEarly = c.hits.back() == 0;
        EXPECT_EQ(Projectiles<SimpleProjectileComponent>().empty(), endedEarly);
        for (const int unit : {line[0], line[1], line[2], line[3], owner}) {
            RemoveUnit(unit);
        }
        // Projectiles looks at the whole world, so a bullet still in flight would disturb the next
        // case.
        RemoveProjectiles<SimpleProjectileComponent>();
    }
}

TEST_F(SimpleProjectileAttackSystemTest, TouchingTwoEnemiesInOneFrameDamagesOneOfThem) {
    struct Case {
        const char* name;
        float pierce;
        bool endsInContactFrame;
        int hitsAFrameLater;
    };
    const Case cases[] = {
        {"without pierce it ends there", 0.0f, true, 1},
        {"with pierce 1 the other is hit the next frame", 1.0f, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int owner = CreateOwner({0.0f, 0.0f, 0.0f}, GUN, {.Pierce = c.pierce});
        // Side by side across the line of flight, both within reach at once.
        const std::vector<int> pair{CreateStandingEnemy({-0.5f, 0.0f, 3.0f}),
                                    CreateStandingEnemy({0.5f, 0.0f, 3.0f})};
        // The shot is aimed at a distant enemy on the centre line, so the bullet passes midway
        // between the pair and reaches both at the same moment. Aiming at one of them would bend
        // the path towards it.
        const int far = CreateStandingEnemy({0.0f, 0.0f, 20.0f});
        Fire<CreateSimpleProjectileComponent>(owner, far);
        StepFrame();
        // The entity is noted while the bullet is in flight, since after the contact there may be
        // none left to find.
        const int projectile = Projectile<SimpleProjectileComponent>();

        int frames = 0;
        // Stops right after the first frame with a hit, or gives up after 60 frames. The check for
        // exactly 1 below then fails both if nothing was hit and if the two were hit in the same
        // frame.
        while (TotalHits(pair) == 0 && frames++ < 60) {
            StepFrame();
        }
        ASSERT_EQ(TotalHits(pair), 1);
        EXPECT_EQ(_world.IsEntityAliveInternal(projectile), !c.endsInContactFrame);
        // One more frame separates the cases: with pierce 1 the bullet still touches the second
        // enemy and the total becomes 2, without pierce it stays 1.
        StepFrame();
        EXPECT_EQ(TotalHits(pair), c.hitsAFrameLater);

        for (const int unit : {pair[0], pair[1], far, owner}) {
            RemoveUnit(unit);
        }
        RemoveProjectiles<SimpleProjectileComponent>();
    }
}

TEST_F(SimpleProjectileAttackSystemTest, ANegativePierceCountPiercesNothing) {
    struct Case {
        const char* name;
        // Applied to the owner's pierce of 1 before the launch, or to the bullet's count after it.
        bool onTheOwner;
    };
    for (const Case& c :
         {Case{"from Minus modifiers on the owner", true}, Case{"on the bullet itself", false}}) {
        SCOPED_TRACE(c.name);
        const int owner = CreateOwner({0.0f, 0.0f, 0.0f}, GUN, {.Pierce = 1.0f});
        if (c.onTheOwner) {
            // The stat falls to 1 - 3 = -2, and the launch must turn that into a count of 0 on the
            // bullet.
            _stats.ModifyStat(owner, Data::StatType::ProjectilePierce, {Data::ModifyType::Minus, 3.0f});
        }
        const std::vector<int> line{CreateStandingEnemy({0.0f, 0.0f, 2.0f}),
                                    CreateStandingEnemy({0.0f, 0.0f, 3.5f})};
        Fire<CreateSimpleProjectileComponent>(owner, line.front());
        StepFrame();
        const int projectile = Projectile<SimpleProjectileComponent>();
        auto& bullet = _world.GetPool<SimpleProjectileComponent>().Get(projectile);
        if (c.onTheOwner) {
            EXPECT_EQ(bullet.PeirceCount, 0);
        } else {
            // Set after the launch, this skips the limit applied there, so the attack system
            // itself has to cope with a negative count. It must behave like 0: the first enemy is
            // hit and the bullet ends.
            bullet.PeirceCount = -1;
        }

        StepFrames(60);

        EXPECT_EQ(HitsOnEach(line), (std::vector<int>{1, 0}));
        EXPECT_FALSE(_world.IsEntityAliveInternal(projectile));
        for (const int unit : {line[0], line[1], owner}) {
            RemoveUnit(unit);
        }
    }
}

TEST_F(SimpleProjectileAttackSystemTest, ABulletWhoseOwnerDiedEndsOnContactWithoutDamage) {
    const int owner = CreateOwner({0.0f, 0.0f, 0.0f}, GUN, {});
    const int enemy = CreateStandingEnemy({0.0f, 0.0f, 3.0f});
    Fire<CreateSimpleProjectileComponent>(owner, enemy);
    StepFrame();
    const int projectile = Projectile<SimpleProjectileComponent>();
    // The owner goes while the bullet is in the air. The bullet doesn't vanish with it, but at the
    // contact there is nobody to take the damage from, so it ends without a hit.
    _world.DelEntity(owner);

    StepFrames(10);
    ASSERT_TRUE(_world.IsEntityAliveInternal(projectile)) << "it keeps flying";
    StepFrames(30);

    EXPECT_FALSE(_world.IsEntityAliveInternal(projectile));
    EXPECT_EQ(HitsOn(enemy), 0);
}

TEST_F(SimpleProjectileAttackSystemTest, ATaggedObjectThatIsNoUnitUsesUpPierceWithoutDamage) {
    // Pierce 1 allows two contacts. The body at 2 uses the first without a hit, the enemy at 5
    // takes the second, and nothing is left for the one at 8, hence 0, 1, 0.
    const int owner = CreateOwner({0.0f, 0.0f, 0.0f}, GUN, {.Pierce = 1.0f});
    const int enemy = CreateStandingEnemy({0.0f, 0.0f, 5.0f});
    // An enemy's body whose unit is gone from the registry: it carries the tag but is no living unit.
    const int corpse = CreateStandingEnemy({0.0f, 0.0f, 2.0f});
    _runtimeModel.RemoveUnit(&TransformOf(corpse).GetGameObject());
    const int behind = CreateStandingEnemy({0.0f, 0.0f, 8.0f});
    Fire<CreateSimpleProjectileComponent>(owner, enemy);

    StepFrames(60);

    EXPECT_EQ(HitsOnEach(std::vector<int>{corpse, enemy, behind}), (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(Projectiles<SimpleProjectileComponent>().empty());
}

TEST_F(SimpleProjectileAttackSystemTest, AHitIsTheOwnersDamageRollAtImpact) {
    const int owner = CreateOwner({0.0f, 0.0f, 0.0f}, GUN, {});
    const int enemy = CreateStandingEnemy({0.0f, 0.0f, 3.0f});
    Fire<CreateSimpleProjectileComponent>(owner, enemy);
    StepFrame();
    // Raised after the launch: the bullet carries no damage of its own.
    _stats.SetBaseStat(owner, Data::StatType::Damage, 100.0f);

    StepFrames(30);

    ASSERT_EQ(HitsOn(enemy), 1);
    const ECS::Components::ApplyDamageItem& item =
        _world.GetPool<ECS::Components::ApplyDamageComponent>().Get(enemy).Damages[0];
    // 100 within 5 percent is 95 to 105, while the damage at launch, 10, would give at most 10.5.
    // The fixture sets the critical chance to 0, so no critical hit can leave this range.
    EXPECT_GE(item.Damage, 95.0f);
    EXPECT_LE(item.Damage, 105.0f);
    EXPECT_EQ(item.DamageDealer, _world.PackEntity(owner));
}

} // namespace
