/*
 * Checks the camera's mapping between world and screen, its limits, and which camera counts as the
 * main one. Tests place a camera, project points to pixels or turn pixels into rays, and compare
 * the result with geometry worked out by hand. The expected pixels rest on the 540 by 960 screen
 * that SetUp sets, and some tests change that size midway to see the camera follow.
 */
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneFixture.h"

namespace engine::testing {
namespace {

class CameraTest : public SceneFixture {
protected:
    // Screen keeps its size outside the fixture, so it is set anew for each test and a size left
    // by another one doesn't carry over.
    void SetUp() override { Screen::SetSize(540, 960); }

    Camera& AddCamera(const glm::vec3& position, const glm::quat& rotation, float fieldOfView = 60.0f) {
        GameObject& object = scene->CreateObject("Camera");
        object.GetTransform().SetPositionAndRotation(position, rotation);
        return object.AddComponent<Camera>(fieldOfView);
    }

    Scene* scene = &Load("Cameras");
};

// Takes away the part of the offset that runs along the ray; the length of what remains is the
// distance. The direction must have unit length for this to hold. The ray counts as an endless
// line, so a point behind its origin can also be at distance zero.
float DistanceToRay(const Ray& ray, const glm::vec3& point) {
    const glm::vec3 toPoint = point - ray.Origin;
    return glm::length(toPoint - ray.Direction * glm::dot(toPoint, ray.Direction));
}

TEST_F(CameraTest, WorldToScreenToRayRoundTripsForPointsInView) {
    const Camera& camera = AddCamera({3.0f, 20.0f, -14.0f}, Euler(55.0f, 10.0f, 0.0f));
    for (const glm::vec3& point :
         {glm::vec3(0.0f), glm::vec3(5.0f, 0.0f, 8.0f), glm::vec3(-6.0f, 2.0f, -3.0f)}) {
        const glm::vec3 screen = camera.WorldToScreenPoint(point);
        const Ray ray = camera.ScreenPointToRay(screen);
        EXPECT_LT(DistanceToRay(ray, point), 1e-3f);
        const Transform& eye = camera.GetTransform();
        EXPECT_LT(DistanceToRay(ray, eye.GetPosition()), 1e-3f) << "the ray comes from the camera";
        EXPECT_NEAR(glm::dot(ray.Origin - eye.GetPosition(), eye.Forward()), camera.NearClipPlane(), 1e-4f)
            << "and starts on the near plane";
        // The distance alone can't tell front from back; a positive dot product shows that the
        // point lies ahead of the ray's start.
        EXPECT_GT(glm::dot(point - ray.Origin, ray.Direction), 0.0f);
        EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
    }
}

TEST_F(CameraTest, RaysThroughScreenCornersMeetTheGroundWhereTheFrustumDoes) {
    // Straight down from 10 units with a 90 degree view: the screen's half height covers 10 units.
    const Camera& camera = AddCamera({0.0f, 10.0f, 0.0f}, Euler(90.0f, 0.0f, 0.0f), 90.0f);
    // The half width follows from the screen's shape: 10 * 540 / 960 = 5.625 units.
    const float halfWidth = 10.0f * 540.0f / 960.0f;
    struct Case {
        glm::vec2 screen;
        glm::vec3 ground;
    };
    // Looking straight down, the bottom of the screen falls on negative z and the top on positive
    // z.
    const Case cases[] = {
        {{0.0f, 0.0f}, {-halfWidth, 0.0f, -10.0f}},
        {{540.0f, 0.0f}, {halfWidth, 0.0f, -10.0f}},
        {{540.0f, 960.0f}, {halfWidth, 0.0f, 10.0f}},
        {{0.0f, 960.0f}, {-halfWidth, 0.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        const Ray ray = camera.ScreenPointToRay(c.screen);
        // Solves Origin.y + distance * Direction.y = 0 for the ground plane. These rays point
        // downwards, so the divisor isn't zero.
        const float distance = -ray.Origin.y / ray.Direction.y;
        const glm::vec3 hit = ray.GetPoint(distance);
        EXPECT_NEAR(hit.x, c.ground.x, 1e-3f) << c.screen.x << ", " << c.screen.y;
        EXPECT_NEAR(hit.z, c.ground.z, 1e-3f) << c.screen.x << ", " << c.screen.y;
    }
}

TEST_F(CameraTest, TurnedToLandscapeTheWorldKeepsItsSizeOnScreen) {
    const Camera& camera = AddCamera({0.0f, 10.0f, 0.0f}, Euler(90.0f, 0.0f, 0.0f));
    // Pixels that one unit takes on the ground 10 units below, measured anew at each call and so
    // with the current screen size. Upright, 480 pixels cover 10 * tan(30°), about 5.77 units,
    // which gives roughly 83 pixels a unit.
    const auto pixelsPerUnit = [&] {
        return camera.WorldToScreenPoint({1.0f, 0.0f, 0.0f}).x - camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f}).x;
    };
    const float upright = pixelsPerUnit();
    Screen::SetSize(960, 540);
    EXPECT_NEAR(pixelsPerUnit(), upright, 1e-3f) << "the angle spans the longer side either way";
    // 270 is half of the new height, so the ray leans only sideways and its ground hit needs
    // checking in x alone.
    const Ray ray = camera.ScreenPointToRay(glm::vec2(960.0f, 270.0f));
    EXPECT_NEAR(-ray.Origin.y / ray.Direction.y * ray.Direction.x + ray.Origin.x, 10.0f * std::tan(glm::radians(30.0f)),
                1e-3f)
        << "the right edge lies half the angle out";
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndDepthIsDistanceInFront) {
    // glm::quat takes w first, so this is no rotation and the camera looks along +z. The world
    // origin then lies 10 units ahead, at the middle of the screen: 540 / 2 and 960 / 2.
    const Camera& camera = AddCamera({0.0f, 0.0f, -10.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const glm::vec3 centre = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);

    const glm::vec3 upRight = camera.WorldToScreenPoint({1.0f, 1.0f, 0.0f});
    EXPECT_GT(upRight.x, centre.x) << "world right is screen right";
    EXPECT_GT(upRight.y, centre.y) << "world up is screen up";

    EXPECT_LT(camera.WorldToScreenPoint({0.0f, 0.0f, -20.0f}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, PixelSizeAndSafeAreaFollowTheScreen) {
    const Camera& camera = AddCamera({0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Narrowed first, so that the size change after it has a safe area to reset.
    Screen::SetSafeArea({0.0f, 40.0f, 540.0f, 880.0f});
    Screen::SetSize(720, 1280);
    EXPECT_EQ(camera.PixelWidth(), 720);
    EXPECT_EQ(camera.PixelHeight(), 1280);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0.0f, 0.0f, 720.0f, 1280.0f})) << "a new size is all safe";
    EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, 0.0f, 5.0f}).x, 360.0f, 1e-3f);
    EXPECT_THROW(Screen::SetSize(0, 1280), std::out_of_range);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsInactiveOnes) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = AddCamera({0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Camera& tagged = AddCamera({0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // While neither camera has the tag, the one added first is chosen; `tagged` earns its name
    // only on the next line.
    EXPECT_EQ(Camera::Main(), &first);
    tagged.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &tagged);
    tagged.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, RejectsImpossibleProjections) {
    Camera& camera = AddCamera({0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The ends of the range, 0 and 180 degrees, are themselves refused, and so is a far plane
    // equal to the near one, which would leave no depth between them.
    EXPECT_THROW(camera.SetFieldOfView(0.0f), std::out_of_range);
    EXPECT_THROW(camera.SetFieldOfView(180.0f), std::out_of_range);
    EXPECT_THROW(camera.SetNearClipPlane(0.0f), std::out_of_range);
    EXPECT_THROW(camera.SetFarClipPlane(camera.NearClipPlane()), std::out_of_range);
}

} // namespace
} // namespace engine::testing
