/*
 * Checks that units and projectiles fit together: a small sphere at flight height meets a unit's
 * collider, while the projectiles carry none. The unit test places clones in an empty scene
 * because a physics query needs live colliders; the projectile tests read the originals straight
 * from the template set. The last test loads the shipped weapon presets and matches each
 * projectile weapon's type to the template it names. Explosion projectiles are told from the rest
 * by their view component, which also points to the explosion they set off.
 */
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/combat/ExplosionProjectileView.h"
#include "data/WeaponEnums.h"
#include "engine/app/EngineState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Visual.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "scenes/GameContent.h"
#include "scenes/ProjectileTemplates.h"
#include "scenes/UnitTemplates.h"
#include "support/LevelFixture.h"

namespace {

using ECS::Components::ExplosionProjectileView;
using Scenes::ProjectileTemplates;

const glm::quat NO_ROTATION{1.0f, 0.0f, 0.0f, 0.0f};

class ProjectileTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty scene, so the contact spheres can hit nothing but the units under test.
        engine::SceneManager::RegisterBuilder("Level", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Level");
    }
    Scenes::UnitTemplates _templates;
};

TEST_F(ProjectileTemplatesTest, EveryUnitIsFoundByAContactSphereAtTheFlightHeightUnderItsSidesTag) {
    // The names are put together from prefix and kind: one player, six companions and three
    // enemies, ten units in all. A new kind has to be added to these lists by hand to be covered.
    std::vector<std::string> units{std::string(Scenes::UnitTemplates::PLAYER_UNIT)};
    for (const char* type : {"Knife", "MachineGun", "Rpg", "Famas", "LaserStrike", "Sniper"}) {
        units.push_back(std::string(Scenes::UnitTemplates::COMPANION_UNIT_PREFIX) + type);
    }
    for (const char* kind : {"Grunt", "Runner", "Brute"}) {
        units.push_back(std::string(Scenes::UnitTemplates::ENEMY_UNIT_PREFIX) + kind);
    }
    float x = 0.0f;
    for (const std::string& name : units) {
        SCOPED_TRACE(name);
        // Apart, so each query finds one unit.
        x += 10.0f;
        // The first unit stands at x = 10 and the tenth at x = 100. Earlier units stay in the
        // scene, which is why the spacing matters.
        engine::GameObject& unit = engine::Instantiate(*_templates.Find(name), {x, 0.0f, 0.0f}, NO_ROTATION);
        // Room for four hits although one is expected, so that a second collider on the same unit
        // shows up as a count above one.
        std::array<engine::Collider*, 4> found{};

        // The smallest contact sphere, beside the unit's middle at the height projectiles fly.
        const int count = engine::Physics::OverlapSphere(
            {x + 0.25f, ProjectileTemplates::FLIGHT_HEIGHT, 0.0f}, 0.05f, found);

        // Fatal on purpose: with no hit the first slot is still null, and the next line would
        // dereference it.
        ASSERT_EQ(count, 1);
        // Compares addresses, so a collider on a child object fails even though it belongs to the
        // unit.
        EXPECT_EQ(&found[0]->GetGameObject(), &unit) << "the registry knows units by their root";
        EXPECT_TRUE(unit.CompareTag("Player") || unit.CompareTag("Enemy"));
    }
}

// Reads the originals without cloning them. A clone is given its position by the caller, so the
// height stored in the original is the one to check here.
TEST_F(ProjectileTemplatesTest, ProjectilesAreVisibleFlyAtTheFlightHeightAndTouchNothing) {
    for (const std::string_view name : {ProjectileTemplates::BULLET, ProjectileTemplates::KNIFE,
                                        ProjectileTemplates::ROCKET, ProjectileTemplates::BOOMERANG}) {
        SCOPED_TRACE(std::string(name));
        const engine::GameObject* projectile = _templates.Find(name);
        ASSERT_NE(projectile, nullptr);
        EXPECT_FLOAT_EQ(projectile->GetTransform().GetPosition().y, ProjectileTemplates::FLIGHT_HEIGHT);
        std::vector<engine::Visual*> visuals;
        // The true argument takes in inactive parts, which matters because an original need not be
        // active the way a placed copy is.
        projectile->GetComponentsInChildren(visuals, true);
        EXPECT_FALSE(visuals.empty());
        // A collider would push units and be found by the projectiles' own contact queries.
        EXPECT_EQ(projectile->GetComponentInChildren<engine::Collider>(true), nullptr);
        std::vector<engine::ParticleEffect*> trail;
        projectile->GetComponentsInChildren(trail, true);
        ASSERT_FALSE(trail.empty()) << "every projectile leaves a trail";
        // A pool switches copies off and on again instead of making new ones, so a trail that did
        // not start on enabling would need someone to call Play each time.
        EXPECT_TRUE(trail.front()->Settings().PlayOnEnable) << "so a pooled copy trails again when taken";
    }
}

TEST_F(ProjectileTemplatesTest, TheRocketNamesAnExplosionThatEndsByItself) {
    const auto* view = _templates.Find(ProjectileTemplates::ROCKET)->GetComponent<ExplosionProjectileView>();
    ASSERT_NE(view, nullptr);
    // Compares pointers: the view has to refer to the very original in the template set, not to a
    // lookalike, since pooled copies are filed under their original.
    ASSERT_EQ(view->ExplosionParticles, _templates.Find(ProjectileTemplates::ROCKET_EXPLOSION));
    // Looks on the explosion's root, not in its children, so the particle effect has to sit on the
    // object that is handed back.
    const auto* effect = view->ExplosionParticles->GetComponent<engine::ParticleEffect>();
    ASSERT_NE(effect, nullptr) << "its stop hands a pooled explosion back";
    // A looping effect would not stop by itself, and its stop is what returns the copy to the
    // pool.
    EXPECT_FALSE(effect->Settings().Looping);
}

// Needs no scene, because it looks at loaded presets and their templates without placing anything.
TEST(ProjectileWeapons, EveryShippedProjectileWeaponNamesATemplateOfItsKind) {
    const Scenes::GameContent content(Tests::Support::LevelFixture::AssetsDir());
    int projectileWeapons = 0;
    for (const Data::WeaponPreset& preset : content.WeaponPresets.Presets()) {
        SCOPED_TRACE(preset.Id);
        // Of the three projectile types, this is the one whose template must carry the explosion
        // view.
        const bool rocket = preset.WeaponType == Data::WeaponType::ExplosionProjectile;
        if (preset.WeaponType != Data::WeaponType::SimpleProjectile && !rocket &&
            preset.WeaponType != Data::WeaponType::Boomerang) {
            continue;
        }
        ++projectileWeapons;
        ASSERT_NE(preset.ProjectileTemplate, nullptr);
        // Comparing two truth values checks both directions: a rocket weapon without the view
        // fails, and so does a simple projectile or boomerang that has it.
        EXPECT_EQ(preset.ProjectileTemplate->GetComponent<ExplosionProjectileView>() != nullptr, rocket);
    }
    // If no preset passed the filter, the loop would check nothing and succeed; this count
    // prevents that.
    EXPECT_GT(projectileWeapons, 0);
}

} // namespace
