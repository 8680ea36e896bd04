/*
 * Checks that instantiating a prefab re-aims the pointers held in its view components at the
 * copy's own children instead of leaving them on the prefab's. Each test hangs named children
 * under a prefab root, points the view at them, copies the prefab, then looks the children up by
 * name under the copy and compares addresses.
 */
#include <gtest/gtest.h>

#include "core/world/UnitViews.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectContainer.h"
#include "engine/scene/SceneManager.h"

namespace {

using ECS::Components::CompanionView;
using ECS::Components::PlayerView;

class UnitViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder does nothing, so the scene loaded before each test gets no objects from it.
        engine::SceneManager::RegisterBuilder("Level", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Level");
    }

    static engine::ParticleEffect& AddEffect(engine::GameObject& root, const char* name) {
        return root.CreateChild(name).AddComponent<engine::ParticleEffect>();
    }

    static engine::GameObject& Copy(const engine::Prefab& prefab) {
        return engine::Instantiate(prefab.Root(), glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    static engine::GameObject& Child(engine::GameObject& root, const char* name) {
        // Find's result is dereferenced at once, so the name has to be that of an existing child.
        return root.GetTransform().Find(name)->GetGameObject();
    }
};

TEST_F(UnitViewsTest, ACopiedPlayerViewPointsAtTheCopysObjects) {
    engine::Prefab prefab("Player");
    auto& view = prefab.Root().AddComponent<PlayerView>();
    view.ShotLaunchParticle = &AddEffect(prefab.Root(), "Muzzle");
    view.BloodExplosion = &AddEffect(prefab.Root(), "Blood");
    view.AttackRadius = &prefab.Root().CreateChild("Radius").GetTransform();

    engine::GameObject& copy = Copy(prefab);
    const auto& copied = copy.RequireComponent<PlayerView>();

    // A pointer copied as it stands would still hold the prefab's effect, whose address differs
    // from the one found under the copy.
    EXPECT_EQ(copied.ShotLaunchParticle, Child(copy, "Muzzle").GetComponent<engine::ParticleEffect>());
    EXPECT_EQ(copied.BloodExplosion, Child(copy, "Blood").GetComponent<engine::ParticleEffect>());
    EXPECT_EQ(copied.AttackRadius, &Child(copy, "Radius").GetTransform());
}

TEST_F(UnitViewsTest, ACopiedCompanionViewPointsAtTheCopysObjects) {
    engine::Prefab prefab("Companion");
    auto& view = prefab.Root().AddComponent<CompanionView>();
    view.ShotLaunchParticle = &AddEffect(prefab.Root(), "Muzzle");
    view.LevelUpParticle = &AddEffect(prefab.Root(), "LevelUp");

    engine::GameObject& copy = Copy(prefab);
    const auto& copied = copy.RequireComponent<CompanionView>();

    EXPECT_EQ(copied.ShotLaunchParticle, Child(copy, "Muzzle").GetComponent<engine::ParticleEffect>());
    EXPECT_EQ(copied.LevelUpParticle, Child(copy, "LevelUp").GetComponent<engine::ParticleEffect>());
}

} // namespace
