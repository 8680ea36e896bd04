/*
 * Checks how the physics step moves and separates round bodies on the ground plane, from single
 * pairs up to a crowd of 200. Tests place bodies in a live scene, move them by transform or by
 * velocity, run fixed steps and then read the transforms back, because the step writes its results
 * there. Most expected values follow from simple geometry: two bodies of radius 0.5 come to rest
 * with their centres 1 apart. Kinematic bodies push but are not pushed, and heights stay
 * untouched. Later tests cover when bodies come into being and when they go: scene loading,
 * teardown, reset and reactivation.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

class PhysicsStep : public PhysicsFixture {
protected:
    // Nothing touches the transforms between these steps, so any movement comes from velocities or
    // from pushes. Tests that walk bodies by transform run their own loop instead, since each step
    // needs a fresh move before it.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Physics::Step(FRAME);
        }
    }
};

// Enemies walk at the squad unit in the middle the way the game moves them: by their transforms.
class PhysicsCrowd : public PhysicsStep {
protected:
    static constexpr float RADIUS = 0.5f;
    static constexpr float SPEED = 5.0f;

    void SetUp() override {
        PhysicsStep::SetUp();
        GameObject& squad = GetScene().CreateObject("squad");
        squad.AddComponent<CapsuleCollider>(RADIUS, 2.0f, glm::vec3(0.0f, 1.0f, 0.0f));
        squad.AddComponent<Rigidbody>().SetIsKinematic(true);
        _squad = &squad;
        // A 15 x 15 grid 1.5 apart without its 5 x 5 middle: 200 enemies.
        for (int row = -7; row <= 7; ++row) {
            for (int column = -7; column <= 7; ++column) {
                // Either coordinate beyond 2 keeps the cell, which gives 225 - 25 = 200 enemies.
                // The nearest ones start 3 cells out, 4.5 units from the squad unit, so no enemy
                // overlaps anything at the start.
                if (std::abs(row) > 2 || std::abs(column) > 2) {
                    _enemies.push_back(&Body(
                        "enemy", {1.5f * static_cast<float>(column), 0.0f, 1.5f * static_cast<float>(row)}));
                }
            }
        }
    }

    void WalkTowardSquad() {
        const glm::vec3 goal = _squad->GetTransform().GetPosition();
        for (GameObject* enemy : _enemies) {
            // With the velocity cleared, the transform move below is the only motion the game asks
            // for, and whatever else the step does to an enemy is a push.
            enemy->GetComponent<Rigidbody>()->SetVelocity(glm::vec3(0.0f));
            Transform& transform = enemy->GetTransform();
            transform.SetPosition(MoveTowards(transform.GetPosition(), goal, SPEED * FRAME));
        }
    }

    // The deepest overlap between two enemies and between an enemy and the squad unit.
    std::pair<float, float> DeepestOverlaps() const {
        // Starting at zero means separated pairs, whose overlap comes out negative, don't count.
        // Two enemies 0.9 apart overlap by 2 * 0.5 - 0.9 = 0.1.
        float betweenEnemies = 0.0f;
        float withSquad = 0.0f;
        for (size_t i = 0; i < _enemies.size(); ++i) {
            const glm::vec2 a = Planar(*_enemies[i]);
            withSquad = std::max(withSquad, 2.0f * RADIUS - glm::distance(a, Planar(*_squad)));
            // Starting at i + 1 compares each pair once and keeps an enemy from being measured
            // against itself, which would report a full overlap of 1.
            for (size_t j = i + 1; j < _enemies.size(); ++j) {
                betweenEnemies =
                    std::max(betweenEnemies, 2.0f * RADIUS - glm::distance(a, Planar(*_enemies[j])));
            }
        }
        return {betweenEnemies, withSquad};
    }

    float NearestToSquad() const {
        // Larger than any distance in these tests, so the first enemy replaces it. With no enemies
        // it would be returned as is.
        float nearest = 1e9f;
        for (const GameObject* enemy : _enemies) {
            nearest = std::min(nearest, glm::distance(Planar(*enemy), Planar(*_squad)));
        }
        return nearest;
    }

    // Both this and the enemy list point at objects created in the scene by SetUp; the fixture
    // doesn't own them.
    GameObject* _squad = nullptr;
    std::vector<GameObject*> _enemies;
};

TEST_F(PhysicsCrowd, PushesApartInsteadOfStacking) {
    ASSERT_EQ(_enemies.size(), 200u);
    // Two seconds at 5 units a second is 10 units of walking. The inner ring needs only about 3.5
    // to touch the squad unit, so the crowd spends much of the run pressing inward, which is when
    // stacking would show.
    for (int frame = 0; frame < 120; ++frame) {
        WalkTowardSquad();
        Physics::Step(FRAME);
    }
    const auto [betweenEnemies, withSquad] = DeepestOverlaps();
    // The crowd is still being squeezed when measured, so a little overlap is accepted: 0.05 units
    // on bodies 1 unit wide.
    EXPECT_LE(betweenEnemies, 0.1f * RADIUS);
    EXPECT_LE(withSquad, 0.1f * RADIUS);
    // Contact is at a distance of 1. Without this check a crowd that was blocked far out, or flung
    // apart, would pass the overlap limits as well.
    EXPECT_LT(NearestToSquad(), 1.1f) << "the crowd reached the squad unit";
    EXPECT_EQ(_squad->GetTransform().GetPosition(), glm::vec3(0.0f)) << "a kinematic body is never pushed";
    for (const GameObject* enemy : _enemies) {
        // Compared exactly, because pushes act on the ground plane and must not leave even a
        // rounding error in the height.
        ASSERT_EQ(enemy->GetTransform().GetPosition().y, 0.0f);
    }
}

TEST_F(PhysicsCrowd, StandsStillWhileTimeIsStopped) {
    // Half a second of walking first, so the physics has real motion behind it that a zero step
    // could wrongly carry on.
    for (int frame = 0; frame < 30; ++frame) {
        WalkTowardSquad();
        Physics::Step(FRAME);
    }
    // Moves made while time stands still are game code's own; they wait for the next real step.
    WalkTowardSquad();
    std::vector<glm::vec3> before;
    for (const GameObject* enemy : _enemies) {
        before.push_back(enemy->GetTransform().GetPosition());
    }
    Physics::Step(0.0f);
    // A second zero step catches movement that the first one might only have stored up.
    Physics::Step(0.0f);
    for (size_t i = 0; i < _enemies.size(); ++i) {
        // Exact comparison: the step must leave the positions as the game set them, overlaps
        // included, without even rounding them.
        ASSERT_EQ(_enemies[i]->GetTransform().GetPosition(), before[i]);
    }
}

TEST_F(PhysicsStep, TheBodyThatWalksIntoAnotherGivesWay) {
    struct Case {
        const char* what;
        float firstSpeed;
        float secondSpeed;
        // Where the second ends (it starts at x = 1), give or take `tolerance`.
        float secondEnd;
        float tolerance;
    };
    // Two bodies 2 apart on x walk at each other by their transforms for a second. Pushed evenly, the
    // walker would shove the one that stands 1.5 units along.
    const Case cases[] = {
        {"a walker into one that stands", 3.0f, 0.0f, 1.0f, 0.1f},
        {"two walking at each other as fast", 3.0f, 3.0f, 0.5f, 0.01f},
    };
    // The bodies have a gap of 1 between them. In the first case the walker closes it in a third
    // of a second and then leans on the stander, which should stay near x = 1. In the second both
    // cover half the gap, meet around x = 0 and stop with their centres at -0.5 and 0.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& first = Body("first", {-1.0f, 0.0f, 0.0f});
        GameObject& second = Body("second", {1.0f, 0.0f, 0.0f});
        for (int frame = 0; frame < 60; ++frame) {
            Transform& a = first.GetTransform();
            Transform& b = second.GetTransform();
            // The goals at 10 and -10 lie far beyond what a body can cover in a second, so
            // MoveTowards takes the full stride every frame. A speed of 0 leaves the body where it
            // is.
            a.SetPosition(MoveTowards(a.GetPosition(), {10.0f, 0.0f, 0.0f}, c.firstSpeed * FRAME));
            b.SetPosition(MoveTowards(b.GetPosition(), {-10.0f, 0.0f, 0.0f}, c.secondSpeed * FRAME));
            Physics::Step(FRAME);
        }
        EXPECT_NEAR(Planar(first).x, Planar(second).x - 1.0f, 0.01f) << "pressed together, not overlapping";
        EXPECT_NEAR(Planar(second).x, c.secondEnd, c.tolerance);
        Destroy(first);
        Destroy(second);
        // Both cases start from the same two places, so the old pair has to be gone before the
        // next is created or it would push the new one.
        SceneManager::FlushDestroys();
    }
}

TEST_F(PhysicsStep, MovesAKinematicBodyByItsVelocityPushingOthers) {
    GameObject& squad = Body("squad", {0.0f, 0.0f, 0.0f}, true);
    GameObject& enemy = Body("enemy", {1.5f, 0.0f, 0.0f});
    squad.GetComponent<Rigidbody>()->SetVelocity({2.0f, 0.0f, 0.0f});
    // Half a second at 2 units a second takes the squad from 0 to 1. It touches the enemy when it
    // reaches 0.5 and from then on keeps it 1 ahead, which leaves the enemy at 2.
    Frames(30);
    EXPECT_NEAR(Planar(squad).x, 1.0f, 1e-4f);
    EXPECT_NEAR(Planar(enemy).x, 2.0f, 1e-3f) << "pushed ahead";
}

TEST_F(PhysicsStep, LargeCirclesBlockAndPushLikeSmallOnes) {
    Sphere("pillar", {0.0f, 0.0f, 0.0f}, 2.0f);
    GameObject& walker = Body("walker", {-5.0f, 0.0f, 0.0f});
    walker.GetComponent<Rigidbody>()->SetVelocity({3.0f, 0.0f, 0.0f});
    GameObject& bossA = Body("boss", {10.0f, 0.0f, 0.0f});
    GameObject& bossB = Body("boss", {11.0f, 0.0f, 0.0f});
    // The radius changes after the body was made, so the step has to work with the new size. The
    // bosses start 1 apart and need 1.5 + 1.5 = 3.
    bossA.GetComponent<SphereCollider>()->SetRadius(1.5f);
    bossB.GetComponent<SphereCollider>()->SetRadius(1.5f);
    Frames(60);
    // Unblocked, the walker would cover 3 units and reach -2. The pillar's radius of 2 plus its
    // own 0.5 stops it at -2.5.
    EXPECT_NEAR(Planar(walker).x, -2.5f, 1e-3f) << "stopped by the pillar";
    EXPECT_GE(glm::distance(Planar(bossA), Planar(bossB)), 3.0f - 1e-3f);
}

TEST_F(PhysicsStep, SeparatesOverlapsAnywhereInAWideWorld) {
    // At x = 100000 neighbouring floats are about 0.008 apart, so a pair there can't settle at
    // exactly 1. The 0.99 limit below leaves room for that.
    const glm::vec2 places[] = {{-5000.0f, 0.0f}, {0.0f, 0.0f}, {3000.0f, -7000.0f}, {1.0e5f, 2.0e5f}};
    std::vector<std::pair<GameObject*, GameObject*>> pairs;
    for (const glm::vec2& place : places) {
        pairs.emplace_back(&Body("a", {place.x, 0.0f, place.y}), &Body("b", {place.x + 0.5f, 0.0f, place.y}));
    }
    Frames(30);
    for (const auto& [a, b] : pairs) {
        EXPECT_GE(glm::distance(Planar(*a), Planar(*b)), 0.99f) << "at x " << Planar(*a).x;
    }
}

TEST_F(PhysicsStep, PushesADynamicBodyOutOfAKinematicOneKeepingItsHeight) {
    GameObject& squad = Body("squad", {0.0f, 0.0f, 0.0f}, true);
    // Three units up, the two spheres wouldn't touch in space. They still collide because only the
    // ground plane counts.
    GameObject& enemy = Body("enemy", {0.4f, 3.0f, 0.0f});
    Frames(30);
    EXPECT_EQ(Planar(squad), glm::vec2(0.0f));
    EXPECT_GE(glm::length(Planar(enemy)), 0.99f);
    // Planar puts world z into y, so this checks that the push ran along x, the line between the
    // two centres.
    EXPECT_NEAR(Planar(enemy).y, 0.0f, 1e-4f) << "pushed straight away";
    EXPECT_EQ(enemy.GetTransform().GetPosition().y, 3.0f);
}

TEST_F(PhysicsStep, StaticCollidersBlockAndTriggersLetThrough) {
    Sphere("wall", {2.0f, 0.0f, 0.0f});
    Sphere("orb", {-5.0f, 0.0f, 2.0f}).GetComponent<Collider>()->SetIsTrigger(true);
    GameObject& east = Body("east", {0.0f, 0.0f, 0.0f});
    GameObject& north = Body("north", {-5.0f, 0.0f, 0.0f});
    for (int frame = 0; frame < 60; ++frame) {
        // Set anew each frame so that both bodies keep walking whatever a contact did to their
        // velocity.
        east.GetComponent<Rigidbody>()->SetVelocity({3.0f, 0.0f, 0.0f});
        north.GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 3.0f});
        Physics::Step(FRAME);
    }
    EXPECT_NEAR(Planar(east).x, 1.0f, 0.02f) << "stopped against the wall";
    // The orb's centre lies right on this path, at z = 2. Three units in a second means it neither
    // stopped nor slowed the walker, and the unchanged x below means it didn't deflect it.
    EXPECT_NEAR(Planar(north).y, 3.0f, 0.01f) << "walked through the trigger";
    EXPECT_NEAR(Planar(north).x, -5.0f, 1e-4f);
}

TEST_F(PhysicsStep, LandsAJumpExactlyAndASmallMoveAlmostExactly) {
    GameObject& teleported = Body("teleported", {0.0f, 0.0f, 0.0f});
    GameObject& walker = Body("walker", {10.0f, 0.0f, 0.0f});
    // One step lets the physics take in the starting places, so the changes below count as moves
    // from there.
    Frames(1);
    // This jump covers about 35 units and must land bit for bit. The walker's move of about 0.56
    // may differ by a rounding error.
    teleported.GetTransform().SetPosition({30.25f, 1.0f, -17.5f});
    walker.GetTransform().SetPosition({10.5f, 0.0f, 0.25f});
    Frames(1);
    EXPECT_EQ(teleported.GetTransform().GetPosition(), glm::vec3(30.25f, 1.0f, -17.5f));
    EXPECT_NEAR(Planar(walker).x, 10.5f, 1e-5f);
    EXPECT_NEAR(Planar(walker).y, 0.25f, 1e-5f);
    Frames(10);
    // Had the move been kept as a velocity, each further step would add another 0.5 on x.
    EXPECT_NEAR(Planar(walker).x, 10.5f, 1e-5f) << "a move is one step's velocity, it does not carry on";
}

TEST_F(PhysicsStep, KeepsTheGamesVelocityAndMovesByIt) {
    GameObject& object = Body("body", {0.0f, 0.0f, 0.0f});
    auto& body = *object.GetComponent<Rigidbody>();
    body.SetVelocity({1.0f, 7.0f, -2.0f});
    EXPECT_EQ(body.GetVelocity(), glm::vec3(1.0f, 0.0f, -2.0f)) << "bodies move on the ground plane only";
    object.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    Frames(60);
    EXPECT_EQ(body.GetVelocity(), glm::vec3(1.0f, 0.0f, -2.0f)) << "the transform's move is not added to it";
    // The transform's 0.5 and one second at 1 unit a second both count: 0.5 + 1 = 1.5. On z only
    // the velocity acts, giving -2.
    EXPECT_NEAR(Planar(object).x, 1.5f, 1e-4f);
    EXPECT_NEAR(Planar(object).y, -2.0f, 1e-4f);

    body.SetVelocity(glm::vec3(0.0f));
    body.SetAngularVelocity({0.0f, 90.0f, 0.0f});
    Frames(60);
    EXPECT_NEAR(Planar(object).x, 1.5f, 1e-4f);
    // Angular velocity is in degrees a second, so one second turns the body by 90 degrees.
    EXPECT_NEAR(Angle(object.GetTransform().GetRotation(), AngleAxis(90.0f, VECTOR_UP)), 0.0f, 0.1f);
}

TEST_F(PhysicsStep, SwitchingToKinematicStopsPushes) {
    GameObject& a = Body("a", {0.0f, 0.0f, 0.0f}, true);
    GameObject& b = Body("b", {0.5f, 0.0f, 0.0f});
    b.GetComponent<Rigidbody>()->SetIsKinematic(true);
    Frames(10);
    EXPECT_EQ(Planar(a), glm::vec2(0.0f, 0.0f));
    // The two overlap by half a unit, yet neither moves, since both are kinematic by now.
    EXPECT_EQ(Planar(b), glm::vec2(0.5f, 0.0f));
    b.GetComponent<Rigidbody>()->SetIsKinematic(false);
    Frames(30);
    // Once dynamic again, the body is pushed out of the overlap without having to be moved or
    // created anew.
    EXPECT_GE(Planar(b).x, 0.99f);
}

TEST_F(PhysicsStep, CarriesChildCollidersWithTheirBody) {
    Body("squad", {1.6f, 0.0f, 0.0f}, true);
    GameObject& enemy = GetScene().CreateObject("enemy");
    enemy.GetTransform().SetPosition({0.8f, 0.0f, 0.0f});
    enemy.AddComponent<Rigidbody>();
    GameObject& model = enemy.CreateChild("model");
    model.GetTransform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    model.AddComponent<SphereCollider>(0.5f);
    EXPECT_EQ(Physics::BodyCount(), 2) << "the child's collider belongs to its parent's body";
    EXPECT_EQ(model.GetComponent<Collider>()->AttachedRigidbody(), enemy.GetComponent<Rigidbody>());
    // The collider sits 0.3 left of the squad unit's centre, so the whole body is pushed left.
    Frames(30);
    // The collider must end 1 away from the squad unit at 1.6, so at 0.6. The enemy itself goes
    // from 0.8 to 0.1, because the push on the child moves the parent.
    EXPECT_NEAR(Planar(model).x, 0.6f, 0.01f);
    EXPECT_FLOAT_EQ(Planar(model).x - Planar(enemy).x, 0.5f);
}

TEST_F(PhysicsStep, BuildsBodiesWhenABuiltSceneGoesLive) {
    // The two objects add their Rigidbody and collider in opposite orders, and both have to end up
    // as one working body.
    SceneManager::RegisterBuilder("Arena", [](Scene& scene) {
        GameObject& squad = scene.CreateObject("squad");
        squad.AddComponent<Rigidbody>().SetIsKinematic(true);
        squad.AddComponent<SphereCollider>();
        GameObject& enemy = scene.CreateObject("enemy");
        enemy.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
        enemy.AddComponent<SphereCollider>();
        enemy.AddComponent<Rigidbody>();
    });
    // Registering only stores the builder. The objects, and with them the bodies, are created by
    // LoadScene.
    EXPECT_EQ(Physics::BodyCount(), 0);
    Scene& arena = SceneManager::LoadScene("Arena");
    EXPECT_EQ(Physics::BodyCount(), 2);
    Frames(30);
    EXPECT_EQ(Planar(*arena.FindObject("squad")), glm::vec2(0.0f));
    EXPECT_GE(glm::length(Planar(*arena.FindObject("enemy"))), 0.99f);
}

TEST_F(PhysicsStep, ForgetsTheBodiesOfASceneTornDownWithoutHooks) {
    {
        // A local scene that is destroyed at the closing brace. Its colliders must leave the
        // physics on that path too, or later queries and steps would reach freed objects.
        Scene loose("loose");
        loose.GoLive();
        GameObject& object = loose.CreateObject("a");
        object.AddComponent<Rigidbody>();
        object.AddComponent<SphereCollider>();
        // A collider without a Rigidbody also counts as a body, which makes two.
        loose.CreateObject("b").AddComponent<SphereCollider>();
        ASSERT_EQ(Physics::BodyCount(), 2);
    }
    EXPECT_EQ(Physics::BodyCount(), 0);
    EXPECT_TRUE(Found({0.0f, 0.0f, 0.0f}, 1.0f).empty());
    // Stepping once more would run into anything left over from the destroyed scene.
    Frames(1);
}

TEST_F(PhysicsStep, RejectsBadTimeStepsAndPassCounts) {
    EXPECT_THROW(Physics::Step(-FRAME), std::invalid_argument);
    // NaN compares false with everything, so a plain test for less than zero would let it through.
    EXPECT_THROW(Physics::Step(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(Physics::SetPasses(0), std::invalid_argument);
}

TEST_F(PhysicsStep, ResetLeavesStillEnabledCollidersUnlinked) {
    GameObject& object = Body("a", {0.0f, 0.0f, 0.0f});
    Physics::Reset();
    EXPECT_EQ(Physics::BodyCount(), 0);
    EXPECT_TRUE(Found({0.0f, 0.0f, 0.0f}, 1.0f).empty());
    // The collider is still enabled but the physics no longer knows it. Switching it off has to
    // cope with that, and switching it on again registers it anew.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(Found({0.0f, 0.0f, 0.0f}, 1.0f), std::vector<std::string>{"a"});
}

} // namespace
} // namespace engine::testing
