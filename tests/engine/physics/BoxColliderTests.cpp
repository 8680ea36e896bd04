/*
 * Presses moving spheres against box colliders and queries the boxes directly, checking that
 * bodies stop at the faces, that turned boxes act along their own axes, and that triggers do not
 * block. Bodies advance either by writing their transforms each frame or by a velocity on the
 * Rigidbody; Physics::Step then resolves the contacts, and the final positions are compared with
 * sums of half sizes and radii. Objects come from the fixture's helpers, so each box stands on y =
 * 0 unless a test adds the collider itself.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

// Has the same name as the component and hides it inside these tests, which is why they spell the
// component engine::BoxCollider.
class BoxCollider : public PhysicsFixture {
protected:
    // Moves the object toward `goal` by `speed` for one frame, as the game's movement does, then steps.
    static void WalkAndStep(GameObject& object, const glm::vec3& goal, float speed) {
        Transform& transform = object.GetTransform();
        transform.SetPosition(MoveTowards(transform.GetPosition(), goal, speed * FRAME));
        Physics::Step(FRAME);
    }
};

TEST_F(BoxCollider, HoldsAPressingCrowdOutsideIt) {
    // Matches the default radius that the fixture gives the bodies.
    constexpr float RADIUS = 0.5f;
    // The wall spans z 2.5 .. 3.5; three touching rows of ten walk into it.
    GameObject& wall = Box("wall", {0.0f, 0.0f, 3.0f}, {10.0f, 1.0f, 1.0f});
    std::vector<GameObject*> crowd;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 10; ++column) {
            // Columns run from x = -4.5 to 4.5 and rows from z = -1 to 1, one unit apart, which is
            // exactly one diameter. The crowd is as wide as the wall, which spans x from -5 to 5.
            crowd.push_back(&Body("enemy", {static_cast<float>(column) - 4.5f, 0.0f, static_cast<float>(row) - 1.0f}));
        }
    }
    for (int frame = 0; frame < 120; ++frame) {
        for (GameObject* enemy : crowd) {
            Transform& transform = enemy->GetTransform();
            const glm::vec3 position = transform.GetPosition();
            // Each body keeps its current x as the goal, so it pushes straight at the wall. All
            // move before the single Step, which therefore has to resolve the whole crowd at once.
            transform.SetPosition(MoveTowards(position, {position.x, 0.0f, 10.0f}, 5.0f * FRAME));
        }
        Physics::Step(FRAME);
    }
    float deepest = 0.0f;
    for (size_t i = 0; i < crowd.size(); ++i) {
        const glm::vec2 a = Planar(*crowd[i]);
        // Planar puts world z in y. The near face is at 2.5, so a centre may come no further than
        // 2.5 - 0.5 = 2.
        EXPECT_LE(a.y, 2.5f - RADIUS + 1e-4f) << "enemy " << i << " is inside or beyond the wall";
        for (size_t j = i + 1; j < crowd.size(); ++j) {
            // Overlap depth of the pair: centres 0.97 apart give 0.03. Separated pairs come out
            // negative and leave the maximum alone.
            deepest = std::max(deepest, 2.0f * RADIUS - glm::distance(a, Planar(*crowd[j])));
        }
    }
    // Permits 0.05 of overlap between bodies, whereas the wall check above allows next to none.
    EXPECT_LE(deepest, 0.1f * RADIUS) << "the rows behind press into the first";
    // The last body added belongs to the row that starts nearest the wall, at z = 1.
    EXPECT_GT(Planar(*crowd.back()).y, 0.5f) << "the crowd walked up to the wall";
    EXPECT_EQ(Planar(wall), glm::vec2(0.0f, 3.0f));
}

TEST_F(BoxCollider, IsNeverPassedWhenThickerThanOneStep) {
    struct Case {
        const char* what;
        float radius;
        float speed;
        float thickness;
        float yaw;
    };
    const Case cases[] = {
        {"a small fast body: half a unit per step against 0.55", 0.1f, 30.0f, 0.55f, 0.0f},
        {"a unit walking into a thin sheet", 0.4f, 5.0f, 0.1f, 0.0f},
        {"a turned box", 0.1f, 30.0f, 0.55f, 30.0f},
    };
    constexpr int PHASES = 8;
    for (const Case& c : cases) {
        const float step = c.speed * FRAME;
        // A body can jump the sheet without ever touching it only if one step covers the thickness
        // plus its diameter. For the first case that is 0.5 against 0.55 + 0.2 = 0.75. A body in
        // contact sits 0.375 from the middle, though, so one step can still take its centre 0.125
        // past it, where a push to the nearest face would let it through.
        ASSERT_GT(c.thickness, step - 2.0f * c.radius) << c.what;
        for (int phase = 0; phase < PHASES; ++phase) {
            SCOPED_TRACE(::testing::Message() << c.what << ", starting " << phase << "/" << PHASES << " of a step back");
            GameObject& sheet = Box("sheet", {0.0f, 0.0f, 0.0f}, {20.0f, 1.0f, c.thickness}, c.yaw);
            // Shifts the start by eighths of a step, so the frames land at different depths in the
            // sheet; whether a body slips through can depend on that alignment.
            GameObject& runner = Body("runner", {0.0f, 0.0f, -3.0f - step * static_cast<float>(phase) / PHASES});
            runner.GetComponent<SphereCollider>()->SetRadius(c.radius);
            // One second of walking: even the slow case covers 5 units, enough to go from about -3
            // to beyond the sheet if nothing stopped it.
            for (int frame = 0; frame < 60; ++frame) {
                WalkAndStep(runner, {0.0f, 0.0f, 10.0f}, c.speed);
            }
            const glm::vec3 position = runner.GetTransform().GetPosition();
            // Across the sheet's thickness: along its own z axis, which the turn takes off the world's.
            const float yaw = glm::radians(c.yaw);
            // Projects the position onto the box's own z axis, (sin yaw, cos yaw) in x and z. The
            // runner starts on the negative side, so a negative result means it stayed there; with
            // no yaw this is simply position.z.
            EXPECT_LT(position.x * std::sin(yaw) + position.z * std::cos(yaw), 0.0f) << "passed the middle";
            const auto& box = *sheet.GetComponent<engine::BoxCollider>();
            // Raised to half the box's height, so that the sides decide the overlap and not the
            // bottom edge.
            const glm::vec3 middle = position + glm::vec3(0.0f, 0.5f, 0.0f);
            // The two checks bracket the contact: a slightly smaller sphere must miss and a
            // slightly larger one must hit, which puts the gap within 0.001 of the radius.
            EXPECT_FALSE(box.OverlapsSphere(middle, c.radius - 1e-3f)) << "left inside";
            EXPECT_TRUE(box.OverlapsSphere(middle, c.radius + 1e-3f)) << "pressed against it";
            Destroy(sheet);
            Destroy(runner);
            // Completes the deferred destruction before the next pass puts a new sheet in the same
            // place.
            SceneManager::FlushDestroys();
        }
    }
}

TEST_F(BoxCollider, BlocksAlongItsTurnedAxes) {
    // Turned a quarter, the 4-long box lies along z: x from -0.5 to 0.5, z from -2 to 2.
    Box("crate", {0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 1.0f}, 90.0f);
    // At z = 1.5 it meets the long side only because of the turn; unturned, the box would reach
    // just z = 0.5.
    GameObject& beside = Body("beside", {-3.0f, 0.0f, 1.5f});
    // With radius 0.5 it clears the end at z = 2 by 0.1.
    GameObject& past = Body("past", {-3.0f, 0.0f, 2.6f});
    for (int frame = 0; frame < 150; ++frame) {
        for (GameObject* walker : {&beside, &past}) {
            Transform& transform = walker->GetTransform();
            const glm::vec3 position = transform.GetPosition();
            transform.SetPosition(MoveTowards(position, {5.0f, 0.0f, position.z}, 4.0f * FRAME));
        }
        Physics::Step(FRAME);
    }
    // The face at x = -0.5 less the radius of 0.5. The z check below shows that it did not slide
    // along the side.
    EXPECT_NEAR(Planar(beside).x, -1.0f, 1e-3f) << "stopped by the long side";
    EXPECT_NEAR(Planar(beside).y, 1.5f, 1e-3f);
    EXPECT_NEAR(Planar(past).x, 5.0f, 1e-3f) << "walked past the end";
}

TEST_F(BoxCollider, IsFoundByItsFull3DShape) {
    struct Case {
        const char* what;
        glm::vec3 center;
        float radius;
        bool found;
    };
    // The same turned box, 2 high: x from -0.5 to 0.5, y from 0 to 2, z from -2 to 2.
    const Case cases[] = {
        {"inside near the end of the long axis", {0.0f, 1.0f, 1.9f}, 0.05f, true},
        {"where the box would reach unturned", {1.9f, 1.0f, 0.0f}, 0.05f, false},
        {"touching the side", {0.6f, 1.0f, 0.0f}, 0.15f, true},
        {"just off the side", {0.6f, 1.0f, 0.0f}, 0.05f, false},
        {"touching the top", {0.0f, 2.1f, 0.0f}, 0.15f, true},
        {"above the top", {0.0f, 2.2f, 0.0f}, 0.15f, false},
        {"off the corner edge", {0.6f, 1.0f, 2.1f}, 0.1f, false},
        {"on the corner edge", {0.6f, 1.0f, 2.1f}, 0.15f, true},
    };
    Box("crate", {0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 1.0f}, 90.0f);
    // Runs every case before and after a Step, because a new collider must be found without
    // waiting for one.
    for (const bool stepped : {false, true}) {
        if (stepped) {
            Physics::Step(FRAME);
        }
        // The corner cases are 0.1 off in both x and z, about 0.141 in a straight line, so a
        // radius of 0.1 misses and 0.15 hits.
        for (const Case& c : cases) {
            EXPECT_EQ(!Found(c.center, c.radius).empty(), c.found) << c.what << (stepped ? " after a step" : "");
        }
    }
}

TEST_F(BoxCollider, OnABodyIsNeverPushed) {
    GameObject& crate = GetScene().CreateObject("crate");
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
    GameObject& walker = Body("walker", {-2.0f, 0.0f, 0.0f});
    walker.GetComponent<Rigidbody>()->SetVelocity({3.0f, 0.0f, 0.0f});
    for (int frame = 0; frame < 60; ++frame) {
        // Unblocked, the walker would cover 3 units and end at x = 1. It has to stop at -1, the
        // crate's half size plus its own radius.
        Physics::Step(FRAME);
    }
    EXPECT_EQ(Planar(crate), glm::vec2(0.0f));
    EXPECT_NEAR(Planar(walker).x, -1.0f, 1e-3f);
}

TEST_F(BoxCollider, AsATriggerIsFoundButBlocksNothing) {
    Box("zone", {0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f}).GetComponent<Collider>()->SetIsTrigger(true);
    GameObject& walker = Body("walker", {-3.0f, 0.0f, 0.0f});
    walker.GetComponent<Rigidbody>()->SetVelocity({3.0f, 0.0f, 0.0f});
    for (int frame = 0; frame < 60; ++frame) {
        Physics::Step(FRAME);
    }
    // Three units in one second from x = -3 end exactly at the zone's centre, so any slowing or
    // push would show.
    EXPECT_NEAR(Planar(walker).x, 0.0f, 1e-3f);
    EXPECT_EQ(Found({0.0f, 0.5f, 0.0f}, 0.1f), (std::vector<std::string>{"zone", "walker"}));
}

TEST_F(BoxCollider, RejectsBadSizesAndTurns) {
    EXPECT_THROW(engine::BoxCollider(glm::vec3(1.0f, -1.0f, 1.0f)), std::invalid_argument);
    EXPECT_THROW(engine::BoxCollider(glm::vec3(1.0f), glm::vec3(0.0f), std::nanf("")), std::invalid_argument);
    // The setters are tested on a collider already in the scene, as they have to refuse bad values
    // just as the constructor does.
    auto& box = *Box("box", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f)).GetComponent<engine::BoxCollider>();
    EXPECT_THROW(box.SetSize(glm::vec3(1.0f, INFINITY, 1.0f)), std::invalid_argument);
    EXPECT_THROW(box.SetYaw(INFINITY), std::invalid_argument);
    EXPECT_EQ(box.Size(), glm::vec3(1.0f)) << "a rejected size leaves the old one";
}

} // namespace
} // namespace engine::testing
