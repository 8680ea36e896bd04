/*
 * Checks a pool that keeps hidden copies of template objects and hands them out again instead of
 * making new ones. A copy from Spawn is held by a Handle and goes back when the handle is
 * released, reassigned or destroyed. A copy from SpawnEffect has no handle and goes back when its
 * particle effect stops, or earlier if too many effects are shown. CountAll and CountFree, both
 * per template, tell the tests whether a copy was reused or newly made.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/combat/ProjectilePool.h"
#include "engine/app/EngineState.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectContainer.h"
#include "engine/scene/SceneManager.h"

namespace {

using ECS::Systems::ProjectilePool;

class ProjectilePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder adds nothing, so the scene is only a place for the copies to live in.
        engine::SceneManager::RegisterBuilder("Level", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Level");
        // A scale other than 1 lets a test tell the template's scale from a default one.
        _shot.Root().GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        engine::ParticleSettings burst;
        // Short enough to be over, at about 0.15 s, well within the 30 frames (0.5 s) that the
        // tests run.
        burst.Lifetime = 0.1f;
        burst.Duration = 0.05f;
        _effect.Root().AddComponent<engine::ParticleEffect>(burst);
    }

    engine::Prefab _shot{"Shot"};
    engine::Prefab _effect{"Effect"};
    // Declared last and so destroyed first, while the templates still exist.
    ProjectilePool _pool;
};

TEST_F(ProjectilePoolTest, AReleasedCopyIsHiddenAndTakenAgainAtTheNewPose) {
    ProjectilePool::Handle first =
        _pool.Spawn(_shot.Root(), {1.0f, 2.0f, 3.0f}, engine::Euler(0.0f, 90.0f, 0.0f));
    // The plain pointer outlives the handle's hold. It stays valid after Release because the copy
    // is hidden, not destroyed.
    engine::GameObject* copy = first.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveSelf());
    // Leaves a changed scale behind, which the next Spawn must undo.
    copy->GetTransform().SetLocalScale({5.0f, 5.0f, 5.0f});

    first.Release();

    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    const ProjectilePool::Handle second =
        _pool.Spawn(_shot.Root(), {4.0f, 0.0f, 0.0f}, engine::Euler(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(second.Get(), copy);
    EXPECT_EQ(copy->GetTransform().GetPosition(), glm::vec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(copy->GetTransform().GetLocalScale(), glm::vec3(2.0f)) << "the template's scale again";
    EXPECT_EQ(_pool.CountAll(_shot.Root()), 1);
}

TEST_F(ProjectilePoolTest, AHandleLetsGoOfItsCopyWhenReassignedOrDestroyed) {
    ProjectilePool::Handle handle =
        _pool.Spawn(_shot.Root(), glm::vec3(0.0f), engine::Euler(0.0f, 0.0f, 0.0f));
    engine::GameObject* first = handle.Get();
    {
        // The move must empty the source; if both handles held the copy, it would be given back
        // twice. The end of the block destroys the new owner and so returns the copy.
        ProjectilePool::Handle moved = std::move(handle);
        EXPECT_EQ(handle.Get(), nullptr);
        EXPECT_EQ(moved.Get(), first);
    }
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(_pool.CountFree(_shot.Root()), 1);

    handle = _pool.Spawn(_shot.Root(), glm::vec3(0.0f), engine::Euler(0.0f, 0.0f, 0.0f));
    // Assigning an empty handle gives back the copy held until now, so the one copy is free again.
    handle = ProjectilePool::Handle();
    EXPECT_EQ(_pool.CountFree(_shot.Root()), 1);
    EXPECT_EQ(_pool.CountAll(_shot.Root()), 1);
}

TEST_F(ProjectilePoolTest, ACopyDestroyedBySomeoneElseIsNeverTakenAgain) {
    ProjectilePool::Handle handle =
        _pool.Spawn(_shot.Root(), glm::vec3(0.0f), engine::Euler(0.0f, 0.0f, 0.0f));
    engine::GameObject* destroyed = handle.Get();
    // Destroyed without telling the pool, so the handle has to notice by itself that its copy is
    // gone.
    engine::DestroyImmediate(*destroyed);

    EXPECT_EQ(handle.Get(), nullptr);
    // Must not put the destroyed copy back on the shelf, where the next Spawn would find it.
    handle.Release();
    const ProjectilePool::Handle next =
        _pool.Spawn(_shot.Root(), glm::vec3(0.0f), engine::Euler(0.0f, 0.0f, 0.0f));
    ASSERT_NE(next.Get(), nullptr);
    EXPECT_TRUE(next.Get()->ActiveSelf());
    // The destroyed copy still counts, so the total is 2 with the new one.
    EXPECT_EQ(_pool.CountAll(_shot.Root()), 2);
}

TEST_F(ProjectilePoolTest, HandlesMayOutliveTheSceneAndThePool) {
    auto pool = std::make_unique<ProjectilePool>();
    ProjectilePool::Handle handle =
        pool->Spawn(_shot.Root(), glm::vec3(0.0f), engine::Euler(0.0f, 0.0f, 0.0f));
    // The copy belongs to the scene, not to the pool, so it is still there afterwards.
    pool.reset();
    EXPECT_NE(handle.Get(), nullptr);

    engine::ResetEngineState();

    EXPECT_EQ(handle.Get(), nullptr);
    // With both the pool and the copy gone, releasing must simply do nothing.
    handle.Release();
}

TEST_F(ProjectilePoolTest, AnEmptyShelfGrowsByHalfItsSizeAndAtLeastOne) {
    struct Case {
        int Prewarmed;
        int AfterGrowth;
    };
    // Half is rounded down: 3 grows by 1 to 4, and 8 grows by 4 to 12. For 0 and 1 half is 0, so
    // the minimum of one applies.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{3, 4}, Case{8, 12}, Case{200, 300}}) {
        SCOPED_TRACE("prewarmed " + std::to_string(c.Prewarmed));
        engine::Prefab shot{"Shot"};
        ProjectilePool pool;
        pool.Prewarm(shot.Root(), c.Prewarmed);
        // Keeps the handles alive; a dropped handle would return its copy and the shelf would
        // never run empty.
        std::vector<ProjectilePool::Handle> inUse;
        // The <= takes one copy more than was prewarmed, so the last Spawn finds the shelf empty
        // and makes it grow.
        for (int i = 0; i <= c.Prewarmed; ++i) {
            inUse.push_back(pool.Spawn(shot.Root(), glm::vec3(0.0f), engine::Euler(0.0f, 0.0f, 0.0f)));
        }
        EXPECT_EQ(pool.CountAll(shot.Root()), c.AfterGrowth);
        // With 8 prewarmed, 9 are in use and 12 - 8 - 1 = 3 are left.
        EXPECT_EQ(pool.CountFree(shot.Root()), c.AfterGrowth - c.Prewarmed - 1);
        for (const ProjectilePool::Handle& handle : inUse) {
            ASSERT_NE(handle.Get(), nullptr);
            EXPECT_TRUE(handle.Get()->ActiveSelf());
        }
    }
}

TEST_F(ProjectilePoolTest, AnEffectGoesBackByItselfWhenItStops) {
    _pool.Prewarm(_effect.Root(), 2, true);
    ASSERT_EQ(_pool.CountFree(_effect.Root()), 2);
    engine::GameObject& effect =
        _pool.SpawnEffect(_effect.Root(), glm::vec3(0.0f), engine::Euler(0.0f, 0.0f, 0.0f));
    effect.RequireComponent<engine::ParticleEffect>().Play();
    EXPECT_EQ(_pool.CountFree(_effect.Root()), 1);

    for (int frame = 0; frame < 30; ++frame) {
        // The clock moves first, since UpdateAll works with the time that has passed.
        engine::Time::Advance(1.0f / 60.0f);
        engine::ParticleEffect::UpdateAll();
    }

    EXPECT_FALSE(effect.ActiveSelf());
    EXPECT_EQ(_pool.CountFree(_effect.Root()), 2);
    EXPECT_EQ(_pool.CountAll(_effect.Root()), 2);
}

TEST_F(ProjectilePoolTest, PastTheMostEffectsShownANewOneTakesTheOldestsPlace) {
    constexpr int MOST = ProjectilePool::MOST_EFFECTS_SHOWN;
    std::vector<engine::GameObject*> shown;
    for (int i = 0; i < MOST; ++i) {
        // Stored in the order they were spawned, so the front is the oldest.
        shown.push_back(&_pool.SpawnEffect(_effect.Root(), glm::vec3(static_cast<float>(i), 0.0f, 0.0f),
                                           engine::Euler(0.0f, 0.0f, 0.0f)));
    }
    // May be more than MOST, because an empty shelf grows by half its size and not by one copy at
    // a time.
    const int made = _pool.CountAll(_effect.Root());
    engine::GameObject& newest =
        _pool.SpawnEffect(_effect.Root(), glm::vec3(99.0f, 0.0f, 0.0f), engine::Euler(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(&newest, shown.front()) << "the oldest copy is taken again";
    EXPECT_TRUE(newest.ActiveSelf());
    EXPECT_EQ(newest.GetTransform().GetPosition().x, 99.0f);
    EXPECT_EQ(_pool.CountAll(_effect.Root()), made) << "no copy is made past the most shown";
    // Starts at 1 because copy 0 is the one now shown as the newest; the others must not have been
    // disturbed.
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_TRUE(shown[i]->ActiveSelf()) << "copy " << i;
    }

    // Ended ones leave room again.
    for (engine::GameObject* effect : shown) {
        effect->RequireComponent<engine::ParticleEffect>().Play();
    }
    for (int frame = 0; frame < 30; ++frame) {
        engine::Time::Advance(1.0f / 60.0f);
        engine::ParticleEffect::UpdateAll();
    }
    EXPECT_EQ(_pool.CountFree(_effect.Root()), made);
    for (int i = 0; i < MOST; ++i) {
        _pool.SpawnEffect(_effect.Root(), glm::vec3(0.0f), engine::Euler(0.0f, 0.0f, 0.0f));
    }
    // Had the limit been hit too early, a shown copy would have been reused and more would be left
    // free.
    EXPECT_EQ(_pool.CountFree(_effect.Root()), made - MOST) << "all of them shown, none taken back";
}

TEST_F(ProjectilePoolTest, AnEffectWithoutAParticleEffectOnItsRootIsRefused) {
    // The shot has no particle effect whose end could send the copy back, so the call is refused.
    EXPECT_THROW(_pool.SpawnEffect(_shot.Root(), glm::vec3(0.0f), engine::Euler(0.0f, 0.0f, 0.0f)),
                 std::logic_error);
    // The refusal comes before any copy is made.
    EXPECT_EQ(_pool.CountAll(_shot.Root()), 0);
}

} // namespace
