#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneManager.h"

namespace engine::testing {

// A loaded, live scene built by the given function, unloaded at the end of the test.
class SceneFixture : public ::testing::Test {
protected:
    // Before the fixture's members go: scene objects may point at them.
    void TearDown() override { SceneManager::Reset(); }

    // Without a builder the scene starts empty, and the test fills it through the returned
    // reference.
    Scene& Load(
        const std::string& name, SceneManager::Builder builder = [](Scene&) {}) {
        SceneManager::RegisterBuilder(name, std::move(builder));
        return SceneManager::LoadScene(name);
    }
};

// Records every hook it receives into a shared journal as "<name>.<Hook>".
class HookRecorder : public Behaviour {
public:
    // The journal is kept by address, so it must outlive any hook the recorder may still receive.
    HookRecorder(std::vector<std::string>& journal, std::string label)
        : _journal(&journal), _label(std::move(label)) {}

    Transform* Linked = nullptr;

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    // Sends the link through the clone map, so a test can compare where a copy points with where
    // its original does.
    void RemapReferences(const CloneMap& map) override { Linked = map.Map(Linked); }

private:
    void Record(const char* hook) { _journal->push_back(_label + "." + hook); }
    std::vector<std::string>* _journal;
    std::string _label;
};

} // namespace engine::testing
