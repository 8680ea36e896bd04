/*
 * Checks what a rocket does when it meets something. It ends once a tagged object's surface is
 * within a third of its Size; if that object is a unit and the owner still lives, it also hits the
 * units within its full Size, plays the hit sound and shows a pooled explosion. The owner's speed
 * of 0 keeps the rocket at the origin, so the tests place enemies around it by the gap between it
 * and their surface.
 */
#include <cmath>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/combat/CreateExplosionProjectileSystem.h"
#include "core/combat/ExplosionProjectileAttackSystem.h"
#include "core/combat/ProjectileFixture.h"
#include "engine/render/ParticleEffect.h"
#include "scenes/ProjectileTemplates.h"

namespace {

using ECS::Components::CreateExplosionProjectileComponent;
using ECS::Components::ExplosionProjectileComponent;

// Half the width of the grunts the tests place: a unit's surface is this much nearer than its centre.
constexpr float ENEMY_RADIUS = 0.4f;
constexpr float SIZE = 3.0f;
// Contact needs a gap of at most 3 / 3 = 1, while the blast reaches 3, so an enemy in between can
// be hit but cannot set the rocket off.
constexpr float CONTACT_RADIUS = SIZE / 3.0f;

class ExplosionProjectileAttackSystemTest : public Tests::Combat::ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        // No death step: an ended rocket stays, its TimeLeft at 0.
        _systems.Add(_create).Add(_attack);
        InitSystems();
        // Standing still where it is launched, so a test puts it where it wants.
        _owner = CreateOwner({0.0f, 0.0f, 0.0f}, LAUNCHER, {.Speed = 0.0f, .AoE = SIZE});
    }

    // Launches a rocket at `target` from the origin, where it stays; its contacts are tested in the same
    // frame.
    int LaunchRocket(int target) {
        // _create was added before _attack, so the new rocket already exists when contacts are
        // tested.
        Fire<CreateExplosionProjectileComponent>(_owner, target);
        StepFrame();
        return Projectile<ExplosionProjectileComponent>();
    }

    // Exact comparison is enough, as no system added here counts the timer down bit by bit.
    bool Ended(int rocket) { return Death(rocket).TimeLeft == 0.0f; }

    // An enemy whose surface is `gap` from the rocket's spot at the origin, in the direction of `angle`.
    int EnemyWithGap(float gap, float angleDegrees) {
        // Positions are centres, so the radius is added: a gap of 0.95 puts the enemy 1.35 away.
        // Angle 0 lies along x and 90 degrees along z.
        const float distance = gap + ENEMY_RADIUS;
        const float radians = glm::radians(angleDegrees);
        return CreateStandingEnemy({distance * std::cos(radians), 0.0f, distance * std::sin(radians)});
    }

    const engine::GameObject& ExplosionTemplate() const {
        return *_templates.Find(Scenes::ProjectileTemplates::ROCKET_EXPLOSION);
    }

    ECS::Systems::CreateExplosionProjectileSystem _create{_stats, _weaponPresets, _sounds};
    ECS::Systems::ExplosionProjectileAttackSystem _attack{_stats, _runtimeModel, _weaponPresets, _sounds};
    int _owner = -1;
};

TEST_F(ExplosionProjectileAttackSystemTest, TouchesAtAThirdOfItsSize) {
    struct Case {
        const char* name;
        float gap;
        bool explodes;
    };
    const Case cases[] = {
        {"just inside the contact radius", CONTACT_RADIUS - 0.05f, true},
        {"just outside it, though inside the blast", CONTACT_RADIUS + 0.05f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A launch needs a target, and at 30 units this one is out of reach of both contact and
        // blast.
        const int far = CreateStandingEnemy({0.0f, 0.0f, 30.0f});
        const int rocket = LaunchRocket(far);
        ASSERT_FALSE(Ended(rocket));
        // Placed after the launch, so the frame that creates the rocket cannot touch it and the
        // contact falls in the step below.
        const int enemy = EnemyWithGap(c.gap, 0.0f);
        // Counted after the launch, whose own sound would otherwise be taken for the explosion's.
        const int plays = _sounds.Plays();

        StepFrame();

        EXPECT_EQ(Ended(rocket), c.explodes);
        EXPECT_EQ(HitsOn(enemy), c.explodes ? 1 : 0);
        EXPECT_EQ(_sounds.Plays() - plays, c.explodes ? 1 : 0);
        RemoveProjectiles<ExplosionProjectileComponent>();
        RemoveUnit(enemy);
        RemoveUnit(far);
    }
}

TEST_F(ExplosionProjectileAttackSystemTest, ExplodesOverItsSizeWithOneRollForEachUnitHit) {
    const int trigger = EnemyWithGap(CONTACT_RADIUS - 0.05f, 0.0f);
    // These three stand within the blast but beyond contact, with gaps of 2.95, 2.95 and 2. Only
    // the trigger, at 0.95, can set the rocket off, and the enemy at 3.05 must be spared.
    const std::vector<int> inside{EnemyWithGap(SIZE - 0.05f, 90.0f), EnemyWithGap(SIZE - 0.05f, 180.0f),
                                  EnemyWithGap(2.0f, 270.0f)};
    const int outside = EnemyWithGap(SIZE + 0.05f, 135.0f);
    EXPECT_TRUE(Ended(LaunchRocket(trigger)));

    // The trigger gets one hit like the others, not one for the touch and another for the blast.
    EXPECT_EQ(HitsOnEach({trigger, inside[0], inside[1], inside[2], outside}),
              (std::vector<int>{1, 1, 1, 1, 0}));
    const auto& damages = _world.GetPool<ECS::Components::ApplyDamageComponent>();
    EXPECT_NE(damages.Get(inside[0]).Damages[0].Damage, damages.Get(inside[1]).Damages[0].Damage)
        << "each unit rolls its own hit";
    EXPECT_EQ(_sounds.LastClip(), std::string(LAUNCHER) + "Hit");
}

TEST_F(ExplosionProjectileAttackSystemTest, TheExplosionPlaysAtTheRocketScaledToItsSizeAndGoesBackWhenDone) {
    const int trigger = EnemyWithGap(0.1f, 0.0f);
    const int prewarmed = _attack.EffectsPool().CountAll(ExplosionTemplate());
    ASSERT_GT(prewarmed, 0);
    LaunchRocket(trigger);
    // Ended, it would explode again in every frame it stayed.
    RemoveProjectiles<ExplosionProjectileComponent>();

    // One free copy fewer than before the launch means the effect was borrowed from those made in
    // advance.
    ASSERT_EQ(_attack.EffectsPool().CountFree(ExplosionTemplate()), prewarmed - 1);
    const engine::ParticleEffect* playing = nullptr;
    // The copy in use is looked for among the scene's root objects by the template's name; the
    // check for active objects passes over idle copies.
    for (engine::GameObject* root : _scene->RootObjects()) {
        const auto* effect = root->GetComponent<engine::ParticleEffect>();
        if (root->ActiveSelf() && root->Name() == ExplosionTemplate().Name() && effect != nullptr) {
            playing = effect;
        }
    }
    ASSERT_NE(playing, nullptr);
    EXPECT_TRUE(playing->IsPlaying());
    const engine::Transform& transform = playing->GetTransform();
    EXPECT_EQ(transform.GetLocalScale(), ExplosionTemplate().GetTransform().GetLocalScale() * SIZE);
    // Only the height is compared: it has to be the template's own, not the rocket's.
    EXPECT_FLOAT_EQ(transform.GetPosition().y, ExplosionTemplate().GetTransform().GetPosition().y);

    for (int frame = 0; frame < 120; ++frame) {
        StepFrame();
        // Advances the particles, so that the effect can run out and its copy become free again.
        engine::ParticleEffect::UpdateAll();
    }
    EXPECT_EQ(_attack.EffectsPool().CountFree(ExplosionTemplate()), prewarmed);
}

TEST_F(ExplosionProjectileAttackSystemTest, ARocketWhoseOwnerDiedVanishesOnContactWithoutExploding) {
    const int far = CreateStandingEnemy({0.0f, 0.0f, 30.0f});
    const int rocket = LaunchRocket(far);
    // The owner goes while the rocket is in flight, and the next frame shows that this alone does
    // not end it.
    RemoveUnit(_owner);
    StepFrame();
    ASSERT_FALSE(Ended(rocket)) << "it keeps flying until it touches something";
    const int trigger = EnemyWithGap(0.1f, 0.0f);
    const int plays = _sounds.Plays();
    // Sound and free effects are both counted after the launch, so unchanged values show that the
    // contact set off no explosion.
    const int free = _attack.EffectsPool().CountFree(ExplosionTemplate());

    StepFrame();

    EXPECT_TRUE(Ended(rocket));
    EXPECT_EQ(HitsOn(trigger), 0);
    EXPECT_EQ(_sounds.Plays(), plays);
    EXPECT_EQ(_attack.EffectsPool().CountFree(ExplosionTemplate()), free);
}

TEST_F(ExplosionProjectileAttackSystemTest, ATaggedObjectThatIsNoUnitEndsTheRocketWithoutExploding) {
    const int corpse = EnemyWithGap(0.1f, 0.0f);
    // Takes the unit out of the runtime model but leaves its object in the scene, so the rocket
    // touches an object with no unit behind it.
    _runtimeModel.RemoveUnit(&TransformOf(corpse).GetGameObject());
    // A gap of 2 is inside the blast but outside contact, so only an explosion could hit this one.
    const int bystander = EnemyWithGap(2.0f, 180.0f);
    const int rocket = LaunchRocket(bystander);

    EXPECT_TRUE(Ended(rocket));
    EXPECT_EQ(HitsOn(bystander), 0);
}

} // namespace
