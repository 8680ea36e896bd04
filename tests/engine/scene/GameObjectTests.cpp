/*
 * Pins down the life cycle of scene objects: when hooks run and in which order, how prefabs are
 * copied and pooled, and how scenes load, unload and are searched. The hook tests attach
 * HookRecorder components that append to one journal, drive frames by hand with
 * SceneManager::UpdateBehaviours and FlushDestroys, and compare the journal with the exact
 * sequence expected. Clearing the journal midway drops the setup hooks, so that only the step
 * under test is compared. The async test advances Time and the TaskScheduler instead.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class BehaviourHooks : public SceneFixture {
protected:
    // Recorders keep a pointer to this vector and write to it from OnDisable and OnDestroy too. It
    // has to outlive the scenes, which TearDown unloads before the fixture is destroyed.
    Journal journal;
};

TEST_F(BehaviourHooks, BuilderObjectsWakeWhenSceneGoesLiveThenStartBeforeFirstUpdate) {
    // The builder runs inside Load. Awake and OnEnable follow once it has returned, so an object
    // can be fully assembled before its hooks see it.
    Load("Hooks", [this](Scene& scene) {
        scene.CreateObject("a").AddComponent<HookRecorder>(journal, "a");
        EXPECT_TRUE(journal.empty()) << "no hooks while the scene is being built";
    });
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    SceneManager::UpdateBehaviours();
    SceneManager::UpdateBehaviours();
    // Start waits for the first update and runs once, directly before that behaviour's first
    // Update.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST_F(BehaviourHooks, ParentActivationDrivesChildrenEnableAndDisable) {
    Scene& scene = Load("Hooks");
    GameObject& parent = scene.CreateObject("parent");
    // Switched off before the child exists, so the recorder is added to a live scene under an
    // inactive parent and its Awake is held back.
    parent.SetActive(false);
    GameObject& child = parent.CreateChild("child");
    child.AddComponent<HookRecorder>(journal, "child");
    EXPECT_TRUE(journal.empty()) << "an object inactive in the hierarchy does not wake";
    EXPECT_FALSE(child.ActiveInHierarchy());

    // The first activation wakes the child and enables it. Awake does not come again: the later
    // switches add only OnDisable and OnEnable.
    parent.SetActive(true);
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable", "child.OnDisable", "child.OnEnable"}));
}

TEST_F(BehaviourHooks, InactiveObjectIsNotUpdated) {
    Scene& scene = Load("Hooks");
    GameObject& object = scene.CreateObject("a");
    object.AddComponent<HookRecorder>(journal, "a");
    // Adding the recorder to an active object in a live scene has already run Awake and OnEnable,
    // and this adds OnDisable. The empty journal after the update shows that Start is withheld as
    // well as Update.
    object.SetActive(false);
    journal.clear();
    SceneManager::UpdateBehaviours();
    EXPECT_TRUE(journal.empty());
}

TEST_F(BehaviourHooks, DisabledBehaviourGetsNoUpdateButItsObjectStaysActive) {
    Scene& scene = Load("Hooks");
    auto& recorder = scene.CreateObject("a").AddComponent<HookRecorder>(journal, "a");
    // OnDisable comes at once, not at the next update. Start is missing from the expected journal
    // because the behaviour was switched off before its first update.
    recorder.SetEnabled(false);
    SceneManager::UpdateBehaviours();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    EXPECT_TRUE(recorder.GetGameObject().ActiveInHierarchy());
}

TEST_F(BehaviourHooks, DestroyIsDeferredToTheEndOfTheFrameAndDisablesBeforeDestroying) {
    Scene& scene = Load("Hooks");
    GameObject& parent = scene.CreateObject("parent");
    parent.AddComponent<HookRecorder>(journal, "parent");
    parent.CreateChild("child").AddComponent<HookRecorder>(journal, "child");
    // Taken now because the child can no longer be reached through its parent after the flush. The
    // id can still be looked up, and must then give null.
    const int childId = parent.GetTransform().GetChild(0).GetGameObject().GetInstanceID();
    journal.clear();

    // Destroy only marks the object. The scene still counts both objects and no hook runs until
    // FlushDestroys.
    Destroy(parent);
    EXPECT_TRUE(parent.IsDestroyed());
    EXPECT_TRUE(journal.empty()) << "nothing happens before the end of the frame";
    EXPECT_EQ(scene.ObjectCount(), 2);

    SceneManager::FlushDestroys();
    // The whole subtree is disabled before any OnDestroy runs, parent before child in both rounds.
    // An OnDestroy hook can therefore count on its relatives being disabled already.
    EXPECT_EQ(journal,
              (Journal{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0);
    EXPECT_EQ(GameObject::FindByInstanceId(childId), nullptr);
}

TEST_F(BehaviourHooks, DestroyingAChildLeavesItsParentWithoutIt) {
    Scene& scene = Load("Hooks");
    GameObject& parent = scene.CreateObject("parent");
    GameObject& kept = parent.CreateChild("kept");
    GameObject& doomed = parent.CreateChild("doomed");
    // The recorder sits one level below the destroyed object, to show that hooks reach
    // descendants. Of the four objects, the parent and the kept child remain.
    doomed.CreateChild("grandchild").AddComponent<HookRecorder>(journal, "grandchild");
    journal.clear();

    Destroy(doomed);
    SceneManager::FlushDestroys();
    EXPECT_EQ(journal, (Journal{"grandchild.OnDisable", "grandchild.OnDestroy"}));
    ASSERT_EQ(parent.GetTransform().ChildCount(), 1);
    EXPECT_EQ(&parent.GetTransform().GetChild(0), &kept.GetTransform());
    EXPECT_EQ(scene.ObjectCount(), 2);
    EXPECT_EQ(scene.RootObjects().size(), 1u);
}

TEST_F(BehaviourHooks, ObjectThatNeverWokeGetsNoDestroyHook) {
    Scene& scene = Load("Hooks");
    GameObject& object = scene.CreateObject("sleeper");
    // Inactive before the recorder is added, so Awake never runs. OnDisable and OnDestroy are the
    // counterparts of hooks that did run, and are left out here.
    object.SetActive(false);
    object.AddComponent<HookRecorder>(journal, "sleeper");
    Destroy(object);
    SceneManager::FlushDestroys();
    EXPECT_TRUE(journal.empty());
}

TEST_F(BehaviourHooks, UpdatesFollowTheObjectsOrderWhateverOrderTheyWereSwitchedOnIn) {
    // Switches another object on in the middle of the update walk. It records nothing itself, so
    // it does not show up in the journal.
    struct Waker : Behaviour {
        GameObject* Sleeper = nullptr;
        void Update() override { Sleeper->SetActive(true); }
    };
    Scene& scene = Load("Hooks");
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<HookRecorder>(journal, "a1");
    GameObject& b = scene.CreateObject("b");
    b.AddComponent<HookRecorder>(journal, "b");
    // Added after b's recorder, yet a2 must update before b: behaviours are walked object by
    // object, not in the order they were added.
    a.AddComponent<HookRecorder>(journal, "a2");
    GameObject& c = scene.CreateObject("c");
    c.AddComponent<HookRecorder>(journal, "c");
    GameObject& late = scene.CreateObject("late");
    late.AddComponent<HookRecorder>(journal, "late");
    late.SetActive(false);
    b.AddComponent<Waker>().Sleeper = &late;
    // Switching a off and on makes its recorders the last ones enabled. If updates followed the
    // enabling order, a1 and a2 would now come after c.
    a.SetActive(false);
    a.SetActive(true);
    // In this first walk the Waker on b activates late, which stands further down the order but
    // still gets no Update until the next walk. That is why late.Start appears in the second
    // journal, while the others have already started.
    SceneManager::UpdateBehaviours();
    journal.clear();

    SceneManager::UpdateBehaviours();
    EXPECT_EQ(journal, (Journal{"a1.Update", "a2.Update", "b.Update", "c.Update", "late.Start", "late.Update"}))
        << "switched on during the walk, it starts with the next one";
}

TEST_F(BehaviourHooks, AnObjectMovedToAnotherSceneIsUpdatedThereOnce) {
    Scene& first = Load("First");
    Scene& second = Load("Second");
    GameObject& mover = first.CreateObject("mover");
    mover.AddComponent<HookRecorder>(journal, "mover");
    GameObject& home = second.CreateObject("home");
    SceneManager::UpdateBehaviours();
    journal.clear();

    // Parenting under an object of another scene moves the object there. A single mover.Update
    // afterwards shows that it was also taken off the first scene's update list, and it survives
    // the unloading of that scene.
    mover.GetTransform().SetParent(&home.GetTransform());
    EXPECT_EQ(mover.GetScene(), &second);
    SceneManager::UpdateBehaviours();
    EXPECT_EQ(journal, (Journal{"mover.Update"}));
    SceneManager::UnloadScene("First");
    SceneManager::UpdateBehaviours();
    EXPECT_EQ(journal, (Journal{"mover.Update", "mover.Update"}));
}

TEST_F(BehaviourHooks, DestroyDuringUpdateWaitsForTheEndOfTheFrame) {
    struct SelfDestroyer : Behaviour {
        // Even DestroyImmediate is put off while behaviours are being updated, so the walk never
        // loses the object it stands on. The object is still counted after the update and goes at
        // the flush.
        void Update() override { DestroyImmediate(GetGameObject()); }
    };
    Scene& scene = Load("Hooks");
    scene.CreateObject("a").AddComponent<SelfDestroyer>();
    scene.CreateObject("b").AddComponent<HookRecorder>(journal, "b");
    SceneManager::UpdateBehaviours();
    EXPECT_EQ(scene.ObjectCount(), 2);
    SceneManager::FlushDestroys();
    EXPECT_EQ(scene.ObjectCount(), 1);
    // Searched for instead of compared as a whole, since the journal also holds b's Awake,
    // OnEnable and Start.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b.Update"), journal.end());
}

TEST_F(BehaviourHooks, UnloadingASceneDestroysItsObjects) {
    Load("Doomed",
         [this](Scene& scene) { scene.CreateObject("a").AddComponent<HookRecorder>(journal, "a"); });
    journal.clear();
    // Unlike Destroy, unloading takes effect before the call returns: the hooks are in the journal
    // without a flush.
    SceneManager::UnloadScene("Doomed");
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(SceneManager::GetSceneByName("Doomed"), nullptr);
}

class Instantiating : public SceneFixture {
protected:
    Journal journal;
};

// A plain component without hooks, whose single value shows whether a copy carries the template's
// data and is independent of it.
struct Health : Component {
    float Value = 0.0f;
};

TEST_F(Instantiating, CopiesComponentsChildrenAndPoseAndRemapsInternalReferences) {
    Prefab prefab("Unit");
    GameObject& root = prefab.Root();
    root.SetTag("Enemy");
    root.AddComponent<Health>().Value = 7.0f;
    GameObject& muzzle = root.CreateChild("Muzzle");
    muzzle.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.5f});
    auto& recorder = root.AddComponent<HookRecorder>(journal, "unit");
    // Points inside the template. After Instantiate the same field in the copy must point at the
    // copy's own muzzle, which HookRecorder::RemapReferences does by looking the old pointer up in
    // the clone map.
    recorder.Linked = &muzzle.GetTransform();
    EXPECT_TRUE(journal.empty()) << "templates never run hooks";

    Load("Level");
    GameObject& copy = Instantiate(root, {10.0f, 0.0f, 2.0f}, AngleAxis(90.0f, VECTOR_UP));

    EXPECT_NE(copy.GetInstanceID(), root.GetInstanceID());
    EXPECT_EQ(copy.Tag(), "Enemy");
    EXPECT_FLOAT_EQ(copy.RequireComponent<Health>().Value, 7.0f);
    ASSERT_EQ(copy.GetTransform().ChildCount(), 1);
    Transform& copiedMuzzle = copy.GetTransform().GetChild(0);
    EXPECT_EQ(copiedMuzzle.GetGameObject().Name(), "Muzzle");
    const glm::vec3 muzzleWorld = copiedMuzzle.GetPosition();
    // A 90 degree turn about the up axis takes local +z to world +x. The muzzle's local (0, 1,
    // 0.5) becomes (0.5, 1, 0), and adding the position (10, 0, 2) gives (10.5, 1, 2).
    EXPECT_NEAR(muzzleWorld.x, 10.5f, 1e-5f);
    EXPECT_NEAR(muzzleWorld.y, 1.0f, 1e-5f);
    EXPECT_NEAR(muzzleWorld.z, 2.0f, 1e-5f);
    EXPECT_EQ(copy.RequireComponent<HookRecorder>().Linked, &copiedMuzzle);
    // The template and its copy write to the same journal, so a single pair of entries shows that
    // only the copy woke.
    EXPECT_EQ(journal, (Journal{"unit.Awake", "unit.OnEnable"}));
    EXPECT_EQ(copy.GetScene(), SceneManager::GetActiveScene());
}

TEST_F(Instantiating, ChangingTheCopyLeavesTheTemplateAlone) {
    Prefab prefab("Orb");
    prefab.Root().AddComponent<Health>().Value = 1.0f;
    Load("Level");
    Instantiate(prefab.Root()).RequireComponent<Health>().Value = 5.0f;
    EXPECT_FLOAT_EQ(prefab.Root().RequireComponent<Health>().Value, 1.0f);
}

TEST_F(Instantiating, WithoutAnActiveSceneIsAnError) {
    Prefab prefab("Orb");
    // This test loads no scene, and a copy is placed in the active scene, so there is nowhere to
    // put it.
    EXPECT_THROW(Instantiate(prefab.Root()), std::logic_error);
}

TEST_F(Instantiating, PoolReusesHiddenCopiesAndGrowsWhenExhausted) {
    Prefab prefab("Effect");
    prefab.Root().AddComponent<Health>();
    Scene& scene = Load("Level");
    GameObject& container = scene.CreateObject("Effects");
    // The pool creates its two copies up front, inactive and parented to the container. CountAll
    // counts hidden copies and those in use alike.
    ObjectPool<Health> pool(prefab.Root().RequireComponent<Health>(), 2, container.GetTransform());
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_FALSE(container.GetTransform().GetChild(0).GetGameObject().ActiveSelf());

    Health& first = pool.Spawn({1.0f, 0.0f, 1.0f});
    pool.Spawn();
    // The third spawn finds no hidden copy left, so the pool grows from 2 to 3 instead of failing
    // or taking back one in use.
    pool.Spawn();
    EXPECT_EQ(pool.CountAll(), 3);
    EXPECT_TRUE(first.GetGameObject().ActiveSelf());
    pool.Despawn(first);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    // The despawned copy is the only hidden one at this point, so the next spawn has to return
    // that very object.
    EXPECT_EQ(&pool.Spawn(), &first);
}

class Scenes : public SceneFixture {};

TEST_F(Scenes, UnknownSceneNameIsAClearError) {
    // Caught by hand because EXPECT_THROW checks only the type, and the message with the scene
    // name matters here.
    try {
        SceneManager::LoadScene("Nowhere");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "unknown scene 'Nowhere'");
    }
}

TEST_F(Scenes, LoadRaisesSceneLoadedAndFirstSceneBecomesActive) {
    std::vector<std::string> loaded;
    SceneManager::SceneLoaded.Add([&](Scene& scene) { loaded.push_back(scene.Name()); });
    Load("Bootstrap");
    Load("Menu");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Bootstrap", "Menu"}));
    // Loading a second scene adds it beside the first and does not change which one is active.
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Bootstrap");
}

// The coroutine keeps a reference to steps across its suspensions, so the caller's vector must
// live until the task is done. The scene pointer is used only before the unload.
Task<> LoadThenUnload(std::vector<std::string>& steps) {
    Scene* scene = co_await SceneManager::LoadSceneAsync("Arena");
    steps.push_back("loaded " + scene->Name());
    co_await SceneManager::UnloadSceneAsync("Arena");
    steps.push_back("unloaded");
}

TEST_F(Scenes, AsyncLoadAndUnloadCompleteAtFrameUpdatePoints) {
    // Registers the builder directly, since the fixture's Load would also load the scene straight
    // away.
    SceneManager::RegisterBuilder("Arena", [](Scene& scene) { scene.CreateObject("Ground"); });
    std::vector<std::string> steps;
    Task<> routine = LoadThenUnload(steps);
    EXPECT_EQ(SceneManager::GetSceneByName("Arena"), nullptr) << "nothing loads before the frame update";
    // Each pass stands for one frame at 60 per second. The limit of 4 turns a task that never
    // finishes into a failed check instead of an endless loop.
    for (int frame = 0; frame < 4 && !routine.IsCompleted(); ++frame) {
        Time::Advance(1.0f / 60.0f);
        TaskScheduler::Update();
    }
    EXPECT_TRUE(routine.IsCompleted());
    EXPECT_EQ(steps, (std::vector<std::string>{"loaded Arena", "unloaded"}));
    EXPECT_EQ(SceneManager::GetSceneByName("Arena"), nullptr);
}

TEST_F(Scenes, AsyncLoadOfAnUnknownSceneFailsAtOnce) {
    // The exception comes from the call itself. Nothing awaits the task or runs a frame, so a
    // caller learns of a wrong name where it made the mistake.
    EXPECT_THROW(SceneManager::LoadSceneAsync("Nowhere"), std::invalid_argument);
}

TEST_F(Scenes, FindByNameSeesActiveObjectsOnly) {
    Scene& scene = Load("Bootstrap");
    GameObject& music = scene.CreateObject("MusicSource");
    EXPECT_EQ(GameObject::Find("MusicSource"), &music);
    music.SetActive(false);
    EXPECT_EQ(GameObject::Find("MusicSource"), nullptr);
}

TEST_F(Scenes, ReparentingKeepsWorldPoseAndMovesRoots) {
    Scene& scene = Load("Level");
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    GameObject& child = scene.CreateObject("child");
    child.GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
    child.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_EQ(scene.RootObjects().size(), 1u);
    EXPECT_NEAR(child.GetTransform().GetPosition().x, 6.0f, 1e-5f);
    // The world position stays at 6, so the local one is recomputed as (6 - 5) / 2 = 0.5 from the
    // parent's position 5 and scale 2.
    EXPECT_NEAR(child.GetTransform().GetLocalPosition().x, 0.5f, 1e-5f);
    // The child already hangs below the parent, so this would close a loop in the hierarchy; it is
    // refused with an exception.
    EXPECT_THROW(parent.GetTransform().SetParent(&child.GetTransform()), std::invalid_argument);
}

} // namespace
} // namespace engine::testing
