#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/Task.h"

namespace engine {

// The loaded scenes. A scene's content comes from the builder registered under its name; scenes load
// additively and unload with all their objects.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterBuilder(std::string name, Builder builder);
    static bool HasBuilder(std::string_view name);

    // Builds the scene now and raises SceneLoaded. An unknown name raises std::invalid_argument.
    static Scene& LoadScene(std::string_view name);
    // Destroys the scene's objects and forgets the scene.
    static void UnloadScene(std::string_view name);
    // The same at the next frame-update point, awaitable.
    static Task<Scene*> LoadSceneAsync(std::string name);
    static Task<> UnloadSceneAsync(std::string name);

    static Scene* GetActiveScene();
    static void SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(std::string_view name);
    static const std::vector<Scene*>& LoadedScenes();

    static inline Event<Scene&> SceneLoaded;

    // Behaviours of every loaded scene, in load order.
    static void UpdateBehaviours();
    // Deferred destroys of every loaded scene.
    static void FlushDestroys();
    // Unloads everything and forgets the builders (tests, shutdown).
    static void Reset();

private:
    struct State;
    static State& GetState();
};

} // namespace engine
