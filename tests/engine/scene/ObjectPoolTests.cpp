/*
 * Checks the bookkeeping of ObjectPool when copies are returned twice, hidden by their user, or
 * did not come from the pool. Each test starts with two inactive copies, and the counts show
 * whether a return was accepted.
 */
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>

#include "SceneFixture.h"

namespace engine::testing {
namespace {

struct Effect : Component {};

// A pool of two effect copies under a container of a live scene.
class ObjectPoolTest : public SceneFixture {
protected:
    void SetUp() override {
        Scene& scene = Load("Level");
        _container = &scene.CreateObject("Effects");
        _pool = std::make_unique<ObjectPool<Effect>>(_template, 2, _container->GetTransform());
    }
    void TearDown() override {
        // The pool goes first, while the container and the scene it works with still exist.
        _pool.reset();
        SceneFixture::TearDown();
    }

    // Members are initialised in order of declaration, and _template is made from this prefab, so
    // it has to stay above it.
    Prefab _prefab{"Effect"};
    const Effect& _template = _prefab.Root().AddComponent<Effect>();
    GameObject* _container = nullptr;
    std::unique_ptr<ObjectPool<Effect>> _pool;
};

TEST_F(ObjectPoolTest, ACopyReturnedTwiceIsHandedOutOnce) {
    Effect& effect = _pool->Spawn();
    _pool->Despawn(effect);
    _pool->Despawn(effect);
    EXPECT_EQ(_pool->CountInactive(), 2);

    // Two free copies and one new one give three different addresses; a copy listed twice would
    // leave the set smaller.
    std::set<Effect*> handedOut = {&_pool->Spawn(), &_pool->Spawn(), &_pool->Spawn()};
    EXPECT_EQ(handedOut.size(), 3u);
    EXPECT_EQ(_pool->CountAll(), 3);
}

TEST_F(ObjectPoolTest, ACopyHiddenByItsUserStillGoesBack) {
    Effect& effect = _pool->Spawn();
    // Hiding an object is not the same as returning it: the pool must go by its own records, not
    // by the active flag.
    effect.GetGameObject().SetActive(false);
    _pool->Despawn(effect);
    EXPECT_EQ(_pool->CountInactive(), 2);
    EXPECT_EQ(&_pool->Spawn(), &effect);
    EXPECT_TRUE(effect.GetGameObject().ActiveSelf());
}

TEST_F(ObjectPoolTest, ReturningAnObjectItDidNotMakeIsAnErrorAndChangesNothing) {
    // Placed under the pool's container with the right component type, so neither of these is
    // enough to be accepted.
    Effect& stranger = _container->CreateChild("Stranger").AddComponent<Effect>();
    EXPECT_THROW(_pool->Despawn(stranger), std::invalid_argument);
    EXPECT_THROW(_pool->Despawn(const_cast<Effect&>(_template)), std::invalid_argument);
    EXPECT_EQ(_pool->CountInactive(), 2);
    EXPECT_TRUE(stranger.GetGameObject().ActiveSelf());
}

} // namespace
} // namespace engine::testing
