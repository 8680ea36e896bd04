/*
 * Follows one scope from the load of its scene to the unload, using a journal written by a bound
 * service and a teardown callback. The builder registered with SceneManager adds a SceneContext
 * and hands it both callbacks, and ScopeRunner ticks the scope once the scene is loaded.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "container/SceneContext.h"
#include "container/ScopeRunner.h"
#include "engine/scene/SceneManager.h"

namespace container {
namespace {

struct Service : IInitializable, ITickable, IDisposable {
    explicit Service(std::vector<std::string>& journal) : Journal(journal) {}
    void Initialize() override { Journal.push_back("init"); }
    void Tick() override { Journal.push_back("tick"); }
    void Dispose() override { Journal.push_back("dispose"); }
    std::vector<std::string>& Journal;
};

struct Marker {};

class SceneContexts : public ::testing::Test {
protected:
    std::vector<std::string> journal;
};

TEST_F(SceneContexts, ScopeLivesFromSceneLoadToUnloadAndIsTickedWithTheOthers) {
    Scope application("application scope");
    application.Bind(std::make_unique<Marker>());
    engine::SceneManager::RegisterBuilder("Level", [&](engine::Scene& scene) {
        auto& context =
            scene.CreateObject("Installers").AddComponent<SceneContext>("level scope", &application);
        context.AddInstaller([&](Scope& scope) { scope.Bind(std::make_unique<Service>(journal)); });
        context.AddTeardown([&](Scope& scope) {
            // Marker is bound in the application scope alone, so finding it takes the fallback
            // from the level scope to its parent.
            EXPECT_NE(scope.TryResolve<Marker>(), nullptr) << "the parent is reachable";
            journal.push_back("teardown");
        });
    });

    engine::SceneManager::LoadScene("Level");
    EXPECT_EQ(journal, (std::vector<std::string>{"init"}));
    // The application scope, built by hand, is not counted.
    ASSERT_EQ(ScopeRunner::LiveScopes().size(), 1u);

    ScopeRunner::TickAll();
    engine::SceneManager::UnloadScene("Level");
    // "teardown" comes before "dispose", so a teardown callback still finds services whose Dispose
    // has not run.
    EXPECT_EQ(journal, (std::vector<std::string>{"init", "tick", "teardown", "dispose"}));
    EXPECT_TRUE(ScopeRunner::LiveScopes().empty());
}

} // namespace
} // namespace container
