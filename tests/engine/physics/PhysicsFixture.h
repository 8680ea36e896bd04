/*
 * Gives physics tests a freshly loaded scene and short helpers that fill it with colliders. SetUp
 * stores the scene pointer that the helpers create their objects through, so they work only once
 * it has run. Query results come back as object names, which lets a test compare plain strings.
 */
#pragma once

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"

namespace engine::testing {

// A clean physics world and a live, empty scene that tests fill.
class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        // The name has to be registered before it is loaded. The builder adds nothing, so the
        // scene holds only what a test creates.
        SceneManager::RegisterBuilder("Physics", [](Scene&) {});
        _scene = &SceneManager::LoadScene("Physics");
    }

    Scene& GetScene() const { return *_scene; }

    GameObject& Sphere(const std::string& name, const glm::vec3& position, float radius = 0.5f) {
        GameObject& object = _scene->CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<SphereCollider>(radius);
        return object;
    }

    GameObject& Body(const std::string& name, const glm::vec3& position, bool kinematic = false) {
        GameObject& object = Sphere(name, position);
        object.AddComponent<Rigidbody>().SetIsKinematic(kinematic);
        return object;
    }

    // A box standing on the ground at `position`, as an arena obstacle.
    GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, float yaw = 0.0f) {
        GameObject& object = _scene->CreateObject(name);
        object.GetTransform().SetPosition(position);
        // The collider's centre is raised by half the height, so the bottom face rests at
        // `position`: a height of 2 puts the centre at 1 and the box spans 0 to 2.
        object.AddComponent<BoxCollider>(size, glm::vec3(0.0f, size.y * 0.5f, 0.0f), yaw);
        return object;
    }

    // Names of the colliders' objects the query returns, in query order.
    static std::vector<std::string> Found(const glm::vec3& center, float radius) {
        // At most 32 hits fit; slots from `count` onwards stay null and are not read.
        std::array<Collider*, 32> buffer{};
        const int count = Physics::OverlapSphere(center, radius, buffer);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(buffer[static_cast<size_t>(i)]->GetGameObject().Name());
        }
        return names;
    }

    // Drops the height: world x and z become x and y of the result.
    static glm::vec2 Planar(const GameObject& object) {
        const glm::vec3 position = object.GetTransform().GetPosition();
        return {position.x, position.z};
    }

private:
    Scene* _scene = nullptr;
};

} // namespace engine::testing
