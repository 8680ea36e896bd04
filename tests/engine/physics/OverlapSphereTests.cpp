/*
 * Pins down which colliders Physics::OverlapSphere reports, in what order and how many. Tests fill
 * the fixture's empty scene and mostly read the answer through Found as a list of names, so one
 * comparison checks both content and order, which follows when colliders were enabled. Several
 * queries run with no Step in between, because creating, disabling, reshaping or slightly moving a
 * collider has to show at once; long moves are checked after a Step.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

using Names = std::vector<std::string>;

class OverlapSphere : public PhysicsFixture {};

TEST_F(OverlapSphere, FindsTheTouchingCollidersInTheOrderTheyWereEnabled) {
    // The x values are out of order on purpose: sorting by position would give b, e, d, a, so the
    // expected list can only come from enable order.
    for (const auto& [name, x] : {std::pair{"a", 3.0f}, {"b", 0.0f}, {"c", 4.0f}, {"d", 2.0f}, {"e", 1.0f}}) {
        Sphere(name, {x, 0.0f, 0.0f}, 0.25f);
    }
    // Reach 1.55 from x = 1.5 covers x = 0 .. 3; the sphere at x = 4 is 2.5 away.
    EXPECT_EQ(Found({1.5f, 0.0f, 0.0f}, 1.3f), (Names{"a", "b", "d", "e"}));
    // The reach is now 0.45, while the nearest spheres, at x = 1 and x = 2, are 0.5 away.
    EXPECT_EQ(Found({1.5f, 0.0f, 0.0f}, 0.2f), Names{});
}

TEST_F(OverlapSphere, WritesNoMoreThanTheBufferHoldsKeepingTheEarliestEnabled) {
    for (const char* name : {"a", "b", "c", "d"}) {
        Sphere(name, {0.0f, 0.0f, 0.0f});
    }
    // Starts as all nulls, so a write past the two-element span would show in the third slot.
    std::array<Collider*, 3> buffer{};
    std::span<Collider*> firstTwo(buffer.data(), 2);
    // Four colliders match, but the result counts those written, so a full buffer does not tell
    // the caller whether more were left out.
    ASSERT_EQ(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 1.0f, firstTwo), 2);
    EXPECT_EQ(buffer[0]->GetGameObject().Name(), "a");
    EXPECT_EQ(buffer[1]->GetGameObject().Name(), "b");
    EXPECT_EQ(buffer[2], nullptr) << "nothing written past the span";
    EXPECT_EQ(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, 1.0f, std::span<Collider*>()), 0);
}

TEST_F(OverlapSphere, FindsTriggersAndTheCollidersOfBodies) {
    Sphere("trigger", {0.0f, 0.0f, 0.0f}).GetComponent<Collider>()->SetIsTrigger(true);
    Body("dynamic", {0.5f, 0.0f, 0.0f});
    Body("kinematic", {-0.5f, 0.0f, 0.0f}, true);
    EXPECT_EQ(Found({0.0f, 0.0f, 0.0f}, 0.1f), (Names{"trigger", "dynamic", "kinematic"}));
}

TEST_F(OverlapSphere, SkipsInactiveAndDestroyedObjects) {
    GameObject& parent = Sphere("parent", {0.0f, 0.0f, 0.0f});
    GameObject& child = parent.CreateChild("child");
    child.AddComponent<SphereCollider>();
    GameObject& doomed = Sphere("doomed", {0.0f, 0.0f, 0.0f});
    GameObject& hidden = Sphere("hidden", {0.0f, 0.0f, 0.0f});
    ASSERT_EQ(Found({0.0f, 0.0f, 0.0f}, 0.1f), (Names{"parent", "child", "doomed", "hidden"}));

    hidden.SetActive(false);
    Destroy(doomed);
    // The destroyed object drops out of queries at once, although its removal is completed only by
    // the flush below.
    EXPECT_EQ(Found({0.0f, 0.0f, 0.0f}, 0.1f), (Names{"parent", "child"}))
        << "destroyed before the end of the frame";
    SceneManager::FlushDestroys();
    // Counts the parent and child, which have no Rigidbody, so active colliders count too; the
    // hidden one does not.
    EXPECT_EQ(Physics::BodyCount(), 2);

    parent.SetActive(false);
    EXPECT_EQ(Found({0.0f, 0.0f, 0.0f}, 0.1f), Names{}) << "a child follows its parent's activity";
    EXPECT_EQ(Physics::BodyCount(), 0);

    // Enabled before the parent, so it now comes first, although it was created last.
    hidden.SetActive(true);
    parent.SetActive(true);
    EXPECT_EQ(Found({0.0f, 0.0f, 0.0f}, 0.1f), (Names{"hidden", "parent", "child"}))
        << "re-enabled ones go last";
}

TEST_F(OverlapSphere, TestsTheUprightCapsuleIn3D) {
    struct Case {
        const char* what;
        glm::vec3 center;
        float radius;
        bool found;
    };
    // The capsule stands on y = 0, 2 high, radius 0.5: its axis runs from y = 0.5 to y = 1.5.
    const Case cases[] = {
        {"above the top", {0.0f, 2.6f, 0.0f}, 0.5f, false},
        {"grazing the top", {0.0f, 2.4f, 0.0f}, 0.5f, true},
        {"below the bottom", {0.0f, -0.6f, 0.0f}, 0.5f, false},
        {"touching the side", {0.9f, 1.0f, 0.0f}, 0.5f, true},
        {"just beside", {0.0f, 1.0f, -1.1f}, 0.5f, false},
        {"off the rounded edge of the cap", {0.6f, 2.0f, 0.0f}, 0.2f, false},
        {"inside", {0.0f, 0.3f, 0.0f}, 0.0f, true},
    };
    GameObject& unit = GetScene().CreateObject("unit");
    unit.AddComponent<CapsuleCollider>(0.5f, 2.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    // Each result follows from the distance to the axis against 0.5 plus the query radius. The
    // cap's edge case is (0.6, 0.5) from the axis top, about 0.78 against 0.7, so it misses
    // although a cylinder would be hit. A query radius of 0 is allowed and tests a point.
    for (const Case& c : cases) {
        EXPECT_EQ(!Found(c.center, c.radius).empty(), c.found) << c.what;
    }
    unit.GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
    // No Step has run since the move, so the height is read from the current transform: the axis
    // now starts at y = 10.5.
    EXPECT_TRUE(Found({0.0f, 1.0f, 0.0f}, 0.5f).empty()) << "the object's height lifts the capsule";
}

TEST_F(OverlapSphere, TestsSpheresAndShortCapsulesIn3D) {
    Sphere("raised", {0.0f, 0.0f, 0.0f}).GetComponent<SphereCollider>()->SetCenter({0.0f, 1.0f, 0.0f});
    // The height of 0.4 is less than the diameter of 1, leaving no straight part, so it should act
    // as a sphere of radius 0.5. Queries of radius 0.5 then hit at 0.9 and miss at 1.1.
    GetScene().CreateObject("short").AddComponent<CapsuleCollider>(0.5f, 0.4f, glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(Found({0.0f, 1.9f, 0.0f}, 0.5f), Names{"raised"});
    EXPECT_EQ(Found({0.0f, -0.2f, 0.0f}, 0.5f), Names{});
    EXPECT_EQ(Found({5.0f, 0.9f, 0.0f}, 0.5f), Names{"short"})
        << "a capsule lower than its width is a sphere";
    EXPECT_EQ(Found({5.0f, 1.1f, 0.0f}, 0.5f), Names{});
}

TEST_F(OverlapSphere, SeesShapeChangesAtOnce) {
    auto* collider = Sphere("a", {0.0f, 0.0f, 0.0f}).GetComponent<SphereCollider>();
    // Neither this change nor the next is followed by a Step. Both queries are 3.2 from the
    // centre, within 3 + 0.5, and out of reach with the old radius of 0.5.
    collider->SetRadius(3.0f);
    EXPECT_EQ(Found({3.2f, 0.0f, 0.0f}, 0.5f), Names{"a"});
    collider->SetCenter({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(Found({10.0f, 0.0f, 3.2f}, 0.5f), Names{"a"});
}

TEST_F(OverlapSphere, SeesSmallMovesAtOnceAndLongOnesAfterTheNextStep) {
    GameObject& orb = Sphere("orb", {0.0f, 0.0f, 0.0f}, 0.1f);
    orb.GetTransform().SetPosition({0.3f, 0.0f, 0.0f});
    // The orb is 0.1 from this query and 0.3 from the next one, against a reach of 0.15.
    EXPECT_EQ(Found({0.4f, 0.0f, 0.0f}, 0.05f), Names{"orb"});
    EXPECT_EQ(Found({0.0f, 0.0f, 0.0f}, 0.05f), Names{}) << "the exact test uses the current transform";

    orb.GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    // After a long move the query comes only after a Step; this test does not promise a hit before
    // it.
    Physics::Step(FRAME);
    EXPECT_EQ(Found({20.0f, 0.0f, 0.0f}, 0.05f), Names{"orb"});
}

TEST_F(OverlapSphere, FindsCopiesOfATemplateButNeverTheTemplate) {
    Prefab prefab("template");
    GameObject& original = prefab.CreateObject("enemy");
    original.AddComponent<CapsuleCollider>();
    original.AddComponent<Rigidbody>();
    // glm::quat takes w first, so this is the identity rotation.
    Instantiate(original, {0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)).SetName("first");
    Instantiate(original, {3.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)).SetName("second");
    // Only the two copies are counted; the template's own collider and Rigidbody never enter the
    // physics world.
    EXPECT_EQ(Physics::BodyCount(), 2);
    EXPECT_EQ(Found({1.5f, 1.0f, 0.0f}, 2.0f), (Names{"first", "second"}));
}

TEST_F(OverlapSphere, NeverReturnsAColliderRemovedSinceTheStep) {
    GameObject& old = Sphere("old", {0.0f, 0.0f, 0.0f});
    Physics::Step(FRAME);
    old.SetActive(false);
    // Takes the place of the disabled collider before another Step runs, so anything the last Step
    // recorded for that spot is out of date when the query comes.
    Sphere("new", {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(Found({0.0f, 0.0f, 0.0f}, 0.1f), Names{"new"});
    Physics::Step(FRAME);
    EXPECT_EQ(Found({0.0f, 0.0f, 0.0f}, 0.1f), Names{"new"});
    old.SetActive(true);
    // Enabling it again puts it behind the newer one, even though it was created first.
    EXPECT_EQ(Found({0.0f, 0.0f, 0.0f}, 0.1f), (Names{"new", "old"}));
}

TEST_F(OverlapSphere, FindsLargeCollidersWhereverTheyMove) {
    GameObject& aura = Sphere("aura", {0.0f, 0.0f, 0.0f}, 3.0f);
    aura.GetComponent<Collider>()->SetIsTrigger(true);
    Physics::Step(FRAME);
    EXPECT_EQ(Found({2.9f, 0.0f, 0.0f}, 0.2f), Names{"aura"});
    aura.GetTransform().SetPosition({40.0f, 0.0f, 0.0f});
    Physics::Step(FRAME);
    // The centre is 2.5 away, within 3 + 0.2, so the large sphere is found well away from its
    // centre after the move; the next check shows that nothing remains at its old place.
    EXPECT_EQ(Found({37.5f, 0.0f, 0.0f}, 0.2f), Names{"aura"});
    EXPECT_EQ(Found({0.0f, 0.0f, 0.0f}, 0.2f), Names{});
}

TEST_F(OverlapSphere, FindsNothingAroundACentreThatIsNotFinite) {
    Sphere("a", {0.0f, 0.0f, 0.0f});
    Physics::Step(FRAME);
    // A NaN or infinite centre gives an empty result instead of an exception, unlike the negative
    // radius below.
    EXPECT_EQ(Found({std::nanf(""), 0.0f, 0.0f}, 1.0f), Names{});
    EXPECT_EQ(Found({0.0f, INFINITY, 0.0f}, 1.0f), Names{});
}

TEST_F(OverlapSphere, RejectsANegativeRadius) {
    std::array<Collider*, 1> buffer{};
    // Negative sizes throw, both in the query and in the shape constructors.
    EXPECT_THROW(Physics::OverlapSphere({0.0f, 0.0f, 0.0f}, -1.0f, buffer), std::invalid_argument);
    EXPECT_THROW(SphereCollider(-0.5f), std::invalid_argument);
    EXPECT_THROW(CapsuleCollider(0.5f, -2.0f), std::invalid_argument);
}

} // namespace
} // namespace engine::testing
