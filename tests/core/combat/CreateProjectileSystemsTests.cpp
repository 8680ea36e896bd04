/*
 * Checks how the three projectile creation systems turn a weapon's attack request into a
 * projectile. The typed suite runs the same rules for each kind: launch, dead target, missing
 * owner, pool reservation and a preset without a template. The fields suite then runs all three
 * systems together and checks what differs between them, such as pierce, explosion and return
 * time. A test arms an owner, files a request with Fire, steps one frame and inspects the
 * projectile, the request and the sounds played.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/combat/CreateBoomerangSystem.h"
#include "core/combat/CreateExplosionProjectileSystem.h"
#include "core/combat/CreateSimpleProjectileSystem.h"
#include "core/combat/ExplosionProjectileView.h"
#include "core/combat/ProjectileFixture.h"
#include "data/StatModifier.h"
#include "scenes/ProjectileTemplates.h"

namespace {

using namespace ECS::Components;
using Tests::Combat::ProjectileFixture;

// A kind bundles the system under test with its request, its projectile component and a weapon
// preset that uses them. The typed suite reads just these four names, so a further kind needs the
// same four and an entry in Kinds.
struct SimpleKind {
    using System = ECS::Systems::CreateSimpleProjectileSystem;
    using Request = CreateSimpleProjectileComponent;
    using Projectile = SimpleProjectileComponent;
    static constexpr const char* WEAPON = ProjectileFixture::GUN;
};

struct ExplosionKind {
    using System = ECS::Systems::CreateExplosionProjectileSystem;
    using Request = CreateExplosionProjectileComponent;
    using Projectile = ExplosionProjectileComponent;
    static constexpr const char* WEAPON = ProjectileFixture::LAUNCHER;
};

struct BoomerangKind {
    using System = ECS::Systems::CreateBoomerangSystem;
    using Request = CreateBoomerangComponent;
    using Projectile = BoomerangComponent;
    static constexpr const char* WEAPON = ProjectileFixture::BOOMERANG;
};

// Holds one creation system with an armed owner at the origin and an enemy standing 4 units ahead.
// The system is added and initialised before either unit exists, so the tests also show that
// weapons made after Init are served.
template <class Kind> class CreateProjectileSystemTest : public ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        _systems.Add(_create);
        InitSystems();
        // The stats are picked to be told apart in the results: the AoE of 1.5 is what the launch
        // test expects back as the projectile's Size.
        _owner =
            CreateOwner({0.0f, 0.0f, 0.0f}, Kind::WEAPON, {.Pierce = 2.9f, .AoE = 1.5f, .Duration = 3.0f});
        _target = CreateStandingEnemy({0.0f, 0.0f, 4.0f});
    }

    // Finds the weapon through the owner, so it can be used only while the owner still exists.
    bool HasRequest() {
        return this->_world.template GetPool<typename Kind::Request>().Has(this->WeaponOf(_owner));
    }

    typename Kind::System _create{this->_stats, this->_weaponPresets, this->_sounds};
    int _owner = -1;
    int _target = -1;
};

using Kinds = ::testing::Types<SimpleKind, ExplosionKind, BoomerangKind>;
TYPED_TEST_SUITE(CreateProjectileSystemTest, Kinds);

// The fixture is a dependent base in a typed test, which is why its members need this-> and its
// member templates need the template keyword.
TYPED_TEST(CreateProjectileSystemTest, LaunchesAtALivingTargetWithTheWeaponsSound) {
    this->template Fire<typename TypeParam::Request>(this->_owner, this->_target);

    this->StepFrame();

    const int projectile = this->template Projectile<typename TypeParam::Projectile>();
    ASSERT_NE(projectile, -1);
    const auto& launched = this->_world.template GetPool<typename TypeParam::Projectile>().Get(projectile);
    EXPECT_EQ(launched.TargetTag, "Enemy");
    EXPECT_EQ(launched.Owner, this->_world.PackEntity(this->_owner));
    EXPECT_FLOAT_EQ(launched.Size, 1.5f);
    EXPECT_FALSE(this->HasRequest());
    EXPECT_EQ(this->_sounds.Plays(), 1);
    // Ties the clip to the preset: its name is the weapon's id followed by "Launch".
    EXPECT_EQ(this->_sounds.LastClip(), std::string(TypeParam::WEAPON) + "Launch");
}

// The request is consumed even though nothing is launched. If it stayed on the weapon, it would be
// tried again in later frames against a target that is gone.
TYPED_TEST(CreateProjectileSystemTest, ATargetThatDiedSinceTheLockLaunchesNothingAndPlaysNoSound) {
    this->template Fire<typename TypeParam::Request>(this->_owner, this->_target);
    // The target goes after the request is filed, so the request holds a reference that no longer
    // resolves when the system runs.
    this->RemoveUnit(this->_target);

    this->StepFrame();

    EXPECT_TRUE(this->template Projectiles<typename TypeParam::Projectile>().empty());
    EXPECT_FALSE(this->HasRequest());
    EXPECT_EQ(this->_sounds.Plays(), 0);
}

// Unlike a dead target, a missing owner leaves the request in place: no projectile, no sound and
// nothing consumed.
TYPED_TEST(CreateProjectileSystemTest, ARequestWaitsWhileItsOwnerIsGone) {
    this->template Fire<typename TypeParam::Request>(this->_owner, this->_target);
    // Read before the owner is removed, since the weapon is looked up through the unit. For the
    // same reason the check below asks the pool directly instead of calling HasRequest.
    const int weapon = this->WeaponOf(this->_owner);
    this->RemoveUnit(this->_owner);

    this->StepFrame();

    EXPECT_TRUE(this->template Projectiles<typename TypeParam::Projectile>().empty());
    EXPECT_TRUE(this->_world.template GetPool<typename TypeParam::Request>().Has(weapon));
    EXPECT_EQ(this->_sounds.Plays(), 0);
}

TYPED_TEST(CreateProjectileSystemTest, ReservingMakesCopiesForTheWeaponsOfItsKindAndTheShotsTakeThem) {
    constexpr int RESERVED = 20;
    const std::string_view mine = TypeParam::WEAPON;
    // The comparison is by characters, because one side is a string_view. The gun is paired with
    // the launcher and the other two kinds with the gun, so the second weapon is of a different
    // kind in each run.
    const char* other = mine == ProjectileFixture::GUN ? ProjectileFixture::LAUNCHER : ProjectileFixture::GUN;
    this->CreateOwner({2.0f, 0.0f, 0.0f}, other, {});
    const engine::GameObject& ownTemplate =
        *this->_weaponPresets.GetPreset(TypeParam::WEAPON)->ProjectileTemplate;
    const engine::GameObject& otherTemplate = *this->_weaponPresets.GetPreset(other)->ProjectileTemplate;

    // Reserving 20 and firing once leaves 20 copies in total and 19 free. An unchanged total shows
    // that the shot took a reserved copy instead of making a new one.
    this->_create.Reserve(RESERVED);
    this->template Fire<typename TypeParam::Request>(this->_owner, this->_target);
    this->StepFrame();

    ASSERT_EQ(this->template Projectiles<typename TypeParam::Projectile>().size(), 1u);
    EXPECT_EQ(this->_create.Pool().CountAll(ownTemplate), RESERVED);
    EXPECT_EQ(this->_create.Pool().CountFree(ownTemplate), RESERVED - 1);
    EXPECT_EQ(this->_create.Pool().CountAll(otherTemplate), 0) << "another kind's weapon is not this pool's";
}

// A missing template must be refused in Init, with an error that names the preset, and not at the
// first shot.
TYPED_TEST(CreateProjectileSystemTest, APresetOfTheKindWithoutAProjectileTemplateStopsTheLevelStart) {
    Data::WeaponPreset bare =
        this->Preset("Bare", this->_weaponPresets.GetPreset(TypeParam::WEAPON)->WeaponType,
                     Scenes::ProjectileTemplates::BULLET);
    // The preset is built with a valid template and then loses it, so the template is the only
    // thing wrong with it.
    bare.ProjectileTemplate = nullptr;
    const Data::WeaponPresetsData presets({bare});
    typename TypeParam::System system{this->_stats, presets, this->_sounds};
    // A separate Systems on the same world, because the fixture's own has already been initialised
    // with the complete presets.
    ecs::Systems systems{this->_world};
    systems.Add(system);

    try {
        systems.Init();
        // Reached only if Init returns normally. An exception of another type passes the catch
        // below and fails the test as well.
        FAIL() << "Init accepted a projectile weapon without a template";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("\"Bare\" has no ProjectileTemplate"), std::string::npos)
            << error.what();
    }
}

// Runs the three creation systems side by side, so one frame can serve requests of different
// kinds, each taken by its own system.
class CreateProjectileFieldsTest : public ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        _systems.Add(_simple).Add(_explosion).Add(_boomerang);
        InitSystems();
    }

    ECS::Systems::CreateSimpleProjectileSystem _simple{_stats, _weaponPresets, _sounds};
    ECS::Systems::CreateExplosionProjectileSystem _explosion{_stats, _weaponPresets, _sounds};
    ECS::Systems::CreateBoomerangSystem _boomerang{_stats, _weaponPresets, _sounds};
};

// Pierce goes from a float stat to a whole count, and the bullet and the boomerang must agree on
// it. With 1.0 and a Minus of 2.5 the stat is -1.5, which truncation alone would turn into -1, so
// the result also has to be held at 0.
TEST_F(CreateProjectileFieldsTest, PierceIsTheOwnersTruncatedAndNeverNegative) {
    struct Case {
        const char* name;
        float pierce;
        float minus;
        int32_t expected;
    };
    const Case cases[] = {
        {"2.9 truncates to 2", 2.9f, 0.0f, 2},
        {"Minus modifiers below 0 give no pierce", 1.0f, 2.5f, 0},
        {"exactly 0", 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int gunner = CreateOwner({0.0f, 0.0f, 0.0f}, GUN, {.Pierce = c.pierce});
        const int thrower = CreateOwner({2.0f, 0.0f, 0.0f}, BOOMERANG, {.Pierce = c.pierce});
        for (const int owner : {gunner, thrower}) {
            // A Minus of 0 changes nothing, so the cases without a reduction can share this path.
            _stats.ModifyStat(owner, Data::StatType::ProjectilePierce, {Data::ModifyType::Minus, c.minus});
        }
        const int target = CreateStandingEnemy({0.0f, 0.0f, 6.0f});
        Fire<CreateSimpleProjectileComponent>(gunner, target);
        Fire<CreateBoomerangComponent>(thrower, target);

        StepFrame();

        EXPECT_EQ(_world.GetPool<SimpleProjectileComponent>()
                      .Get(Projectile<SimpleProjectileComponent>())
                      .PeirceCount,
                  c.expected);
        EXPECT_EQ(_world.GetPool<BoomerangComponent>().Get(Projectile<BoomerangComponent>()).PeirceCount,
                  c.expected);
        // Projectiles and units are cleared between cases, so that the next lookup of a projectile
        // finds the one fired in that case.
        RemoveProjectiles<SimpleProjectileComponent>();
        RemoveProjectiles<BoomerangComponent>();
        for (const int unit : {gunner, thrower, target}) {
            RemoveUnit(unit);
        }
    }
}

// The explosion comes from the projectile's template, while the hit sound comes from the weapon
// preset, whose id is followed by "Hit".
TEST_F(CreateProjectileFieldsTest, ARocketCarriesItsTemplatesExplosionAndTheWeaponsHitSound) {
    const int owner = CreateOwner({0.0f, 0.0f, 0.0f}, LAUNCHER, {});
    Fire<CreateExplosionProjectileComponent>(owner, CreateStandingEnemy({0.0f, 0.0f, 6.0f}));

    StepFrame();

    const auto& rocket =
        _world.GetPool<ExplosionProjectileComponent>().Get(Projectile<ExplosionProjectileComponent>());
    EXPECT_EQ(rocket.ExplosionParticlesTemplate,
              _templates.Find(Scenes::ProjectileTemplates::ROCKET_EXPLOSION));
    EXPECT_EQ(rocket.HitSound, std::string(LAUNCHER) + "Hit");
}

// A duration of 3.0 gives a return time of 1.5, and the projectile's own death timer still holds
// the full 3.0 after the launch frame.
TEST_F(CreateProjectileFieldsTest, ABoomerangTurnsBackAtHalfItsOwnersDuration) {
    const int owner = CreateOwner({0.0f, 0.0f, 0.0f}, BOOMERANG, {.Duration = 3.0f});
    Fire<CreateBoomerangComponent>(owner, CreateStandingEnemy({0.0f, 0.0f, 6.0f}));

    StepFrame();

    const int boomerang = Projectile<BoomerangComponent>();
    EXPECT_FLOAT_EQ(_world.GetPool<BoomerangComponent>().Get(boomerang).ReturnTime, 1.5f);
    EXPECT_FLOAT_EQ(Death(boomerang).TimeLeft, 3.0f);
}

TEST_F(CreateProjectileFieldsTest, ARocketWithoutAnExplosionStopsTheLevelStart) {
    // The bullet's template has no ExplosionProjectileView.
    const Data::WeaponPresetsData presets(
        {Preset("Dud", Data::WeaponType::ExplosionProjectile, Scenes::ProjectileTemplates::BULLET)});
    ECS::Systems::CreateExplosionProjectileSystem system{_stats, presets, _sounds};
    ecs::Systems systems{_world};
    systems.Add(system);

    // The template is present here, so this is a separate refusal from the one for a missing
    // template: Init also looks inside it.
    EXPECT_THROW(systems.Init(), std::logic_error);
}

} // namespace
