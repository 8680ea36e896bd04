/*
 * Checks the list helpers for drawing random elements and for destroying or deactivating whole
 * lists of scene objects. The first fixture only seeds the engine's shared random generator, so
 * each draw test starts from the same state. The second loads a scene made by an empty builder;
 * its tests create their objects there, hand the helper raw pointers, then look at both the
 * objects and the emptied list.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "utils/CollectionsExtensions.h"

namespace {

using Utils::CollectionsExtensions;

class CollectionsExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::InitState(7); }
};

TEST_F(CollectionsExtensionsTest, RandomOfAnEmptyListIsAnError) {
    std::vector<int> empty;
    EXPECT_THROW(CollectionsExtensions::Random(empty), std::out_of_range);
    EXPECT_THROW(CollectionsExtensions::RandomWithRemove(empty), std::out_of_range);
}

TEST_F(CollectionsExtensionsTest, RandomOrDefaultOfAnEmptyListIsTheDefault) {
    EXPECT_EQ(CollectionsExtensions::RandomOrDefault(std::vector<int>{}), 0);
    EXPECT_EQ(CollectionsExtensions::RandomOrDefault(std::vector<std::string>{}), "");
    EXPECT_EQ(CollectionsExtensions::RandomOrDefault(std::vector<int>{4}), 4);
}

TEST_F(CollectionsExtensionsTest, RandomReachesEveryElementAndNothingElse) {
    const std::vector<int> list{10, 20, 30};
    std::set<int> drawn;
    // With the seed fixed in SetUp the 200 draws repeat from run to run, so a missing element is
    // not a matter of luck.
    for (int i = 0; i < 200; ++i) {
        drawn.insert(CollectionsExtensions::Random(list));
    }
    EXPECT_EQ(drawn, (std::set<int>{10, 20, 30}));
}

TEST_F(CollectionsExtensionsTest, RandomWithRemoveDrawsEachElementOnceAndKeepsTheOthersInOrder) {
    std::vector<int> list{1, 2, 3, 4, 5};
    std::vector<int> drawn;
    while (!list.empty()) {
        const int value = CollectionsExtensions::RandomWithRemove(list);
        drawn.push_back(value);
        // The values are distinct, so a count of zero shows that the drawn one really left the
        // list. The sorted check rules out removal by swapping with the last element: taking 2 out
        // of 1 to 5 that way would leave 1, 5, 3, 4.
        EXPECT_EQ(std::count(list.begin(), list.end(), value), 0);
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5}));
}

class CollectionsExtensionsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterBuilder("Collections", [](engine::Scene&) {});
        _scene = &engine::SceneManager::LoadScene("Collections");
    }

    engine::Scene* _scene = nullptr;
};

TEST_F(CollectionsExtensionsSceneTest, DestroyAllSkipsWhatIsGoneAndEmptiesTheList) {
    engine::GameObject& a = _scene->CreateObject("a");
    engine::GameObject& b = _scene->CreateObject("b");
    engine::GameObject& gone = _scene->CreateObject("gone");
    engine::Destroy(gone);
    // A null pointer and an already destroyed object sit between two live ones, so stopping at the
    // first dead entry would leave b out of the calls.
    std::vector<engine::GameObject*> objects{&a, nullptr, &gone, &b};
    std::vector<std::string> called;

    CollectionsExtensions::DestroyAll(objects, [&](engine::GameObject* o) { called.push_back(o->Name()); });

    EXPECT_EQ(called, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(a.IsDestroyed());
    EXPECT_TRUE(b.IsDestroyed());
    EXPECT_TRUE(objects.empty());
}

TEST_F(CollectionsExtensionsSceneTest, DestroyAllOfComponentsDestroysTheirObjects) {
    engine::Transform& transform = _scene->CreateObject("a").GetTransform();
    std::vector<engine::Transform*> transforms{&transform};

    CollectionsExtensions::DestroyAll(transforms);

    EXPECT_TRUE(transform.GetGameObject().IsDestroyed());
    EXPECT_TRUE(transforms.empty());
}

TEST_F(CollectionsExtensionsSceneTest, DeactivateAllDeactivatesEachAndEmptiesTheList) {
    engine::GameObject& a = _scene->CreateObject("a");
    engine::GameObject& b = _scene->CreateObject("b");
    std::vector<engine::GameObject*> objects{&a, &b};
    int calls = 0;

    CollectionsExtensions::DeactivateAll(objects, [&](engine::GameObject* o) {
        // The callback must see the object still active, so it has to run before the deactivation.
        EXPECT_TRUE(o->ActiveSelf());
        ++calls;
    });

    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());
    EXPECT_FALSE(a.IsDestroyed());
    EXPECT_TRUE(objects.empty());
}

} // namespace
