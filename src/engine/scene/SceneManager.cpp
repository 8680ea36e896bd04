/*
 * Keeps the registry of scene builders and the set of loaded scenes, and drives all of those
 * scenes together. Loading looks up a builder, runs it on a fresh scene, makes the scene live and
 * then announces it; a failure on the way undoes the registration. The asynchronous forms wait for
 * the next frame and then call the synchronous ones. All of this shares one static state,
 * including the active scene that receives parentless copies.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/tasks/FrameWait.h"

namespace engine {

// `scenes` owns, while `loaded` gives load order for lookups and updates; an entry must enter and
// leave both. The transparent comparator lets builders be found by string_view without making a
// string.
struct SceneManager::State {
    std::map<std::string, Builder, std::less<>> builders;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<Scene*> loaded;
    Scene* active = nullptr;
};

SceneManager::State& SceneManager::GetState() {
    // Created on first use, so builders can be registered during static initialisation of other
    // source files.
    static State state;
    return state;
}

void SceneManager::RegisterBuilder(std::string name, Builder builder) {
    GetState().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasBuilder(std::string_view name) {
    return GetState().builders.find(name) != GetState().builders.end();
}

Scene& SceneManager::LoadScene(std::string_view name) {
    State& state = GetState();
    const auto builder = state.builders.find(name);
    if (builder == state.builders.end()) {
        throw std::invalid_argument("unknown scene '" + std::string(name) + "'");
    }
    auto owned = std::make_unique<Scene>(std::string(name));
    Scene& scene = *owned;
    state.scenes.push_back(std::move(owned));
    state.loaded.push_back(&scene);
    if (state.active == nullptr) {
        state.active = &scene;
    }
    // The scene is the active one while it builds and wakes, so what its builder and its Awake hooks
    // instantiate lands in it.
    Scene* previousActive = state.active;
    state.active = &scene;
    try {
        builder->second(scene);
        scene.GoLive();
    } catch (...) {
        // If the failed scene was the previous active one, nothing was active before the call, so
        // null is restored.
        state.active = previousActive == &scene ? nullptr : previousActive;
        scene.DestroyAllObjects();
        state.loaded.pop_back();
        state.scenes.pop_back();
        throw;
    }
    state.active = previousActive;
    // Raised after the active scene is restored, so listeners see the caller's active scene, not
    // necessarily the new one.
    SceneLoaded.Invoke(scene);
    return scene;
}

void SceneManager::UnloadScene(std::string_view name) {
    State& state = GetState();
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr) {
        throw std::invalid_argument("scene '" + std::string(name) + "' is not loaded");
    }
    // Runs while the scene is still registered, so destroy hooks can still find it by name.
    scene->DestroyAllObjects();
    state.loaded.erase(std::find(state.loaded.begin(), state.loaded.end(), scene));
    if (state.active == scene) {
        // The earliest loaded of the remaining scenes takes over.
        state.active = state.loaded.empty() ? nullptr : state.loaded.front();
    }
    // Frees the scene last. The name may be a view of the scene's own string, as in Reset, so it
    // must not be read after this.
    std::erase_if(state.scenes, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
}

namespace {

// Takes the name by value because the coroutine resumes after the caller's string may be gone.
Task<Scene*> LoadAtNextFrame(std::string name) {
    co_await NextFrame();
    co_return &SceneManager::LoadScene(name);
}

} // namespace

Task<Scene*> SceneManager::LoadSceneAsync(std::string name) {
    // Checked here, before the routine starts, so the caller hears of the typo at once.
    if (!HasBuilder(name)) {
        throw std::invalid_argument("unknown scene '" + name + "'");
    }
    return LoadAtNextFrame(std::move(name));
}

// The name is looked up only after the wait, so what counts is whether the scene is loaded at that
// moment.
Task<> SceneManager::UnloadSceneAsync(std::string name) {
    co_await NextFrame();
    UnloadScene(name);
}

Scene* SceneManager::GetActiveScene() {
    return GetState().active;
}

void SceneManager::SetActiveScene(Scene& scene) {
    GetState().active = &scene;
}

// Loading does not reject a name that is already loaded; with duplicates, the earliest loaded
// scene is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (Scene* scene : GetState().loaded) {
        if (scene->Name() == name) {
            return scene;
        }
    }
    return nullptr;
}

const std::vector<Scene*>& SceneManager::LoadedScenes() {
    return GetState().loaded;
}

void SceneManager::UpdateBehaviours() {
    // Index loop: a behaviour may load a scene.
    const auto& loaded = GetState().loaded;
    // The size is read again each round, so a scene loaded by a behaviour is updated in this same
    // pass.
    for (size_t i = 0; i < loaded.size(); ++i) {
        loaded[i]->UpdateBehaviours();
    }
}

void SceneManager::FlushDestroys() {
    const auto& loaded = GetState().loaded;
    for (size_t i = 0; i < loaded.size(); ++i) {
        loaded[i]->FlushDestroys();
    }
}

void SceneManager::Reset() {
    State& state = GetState();
    // Unloading from the back means the fallback active scene is always one that is still loaded.
    while (!state.loaded.empty()) {
        UnloadScene(state.loaded.back()->Name());
    }
    state.scenes.clear();
    state.builders.clear();
    state.active = nullptr;
    SceneLoaded.RemoveAll();
}

} // namespace engine
