/*
 * Checks how anchors, pivot, position and size turn into rectangles in canvas units and in pixels.
 * The tests set the layout values of a RectTransform, often inside a parent, and compare the
 * rectangles it reports with figures worked out by hand for the 1080 x 1920 canvas. Later tests
 * add scale, rotation and a smaller screen to the same calculation.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::testing {
namespace {

void ExpectRect(const UiRect& actual, const UiRect& expected) {
    EXPECT_NEAR(actual.X, expected.X, 1e-3f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-3f);
    EXPECT_NEAR(actual.Width, expected.Width, 1e-3f);
    EXPECT_NEAR(actual.Height, expected.Height, 1e-3f);
}

class RectTransformLayout : public UiFixture {};

TEST_F(RectTransformLayout, AnchorsPivotPositionAndSizePlaceTheRectangleInTheCanvas) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        UiRect world;
    };
    // The size is the span between the anchors plus sizeDelta, and the pivot sits at
    // anchoredPosition from the anchors. For "top-right corner" the pivot is at (1080 - 10, 1920 -
    // 20) = (1070, 1900), and taking off the size of 100 x 50 gives (970, 1850). For "stretched
    // with margins" the size is 1080 - 40 by 1920 - 100, centred, which leaves margins of 20 and
    // 50.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.0f, 0.0f},
         {200.0f, 100.0f},
         {440.0f, 910.0f, 200.0f, 100.0f}},
        {"top-right corner",
         {1.0f, 1.0f},
         {1.0f, 1.0f},
         {1.0f, 1.0f},
         {-10.0f, -20.0f},
         {100.0f, 50.0f},
         {970.0f, 1850.0f, 100.0f, 50.0f}},
        {"stretched with margins",
         {0.0f, 0.0f},
         {1.0f, 1.0f},
         {0.5f, 0.5f},
         {0.0f, 0.0f},
         {-40.0f, -100.0f},
         {20.0f, 50.0f, 1040.0f, 1820.0f}},
        {"bottom strip",
         {0.0f, 0.0f},
         {1.0f, 0.0f},
         {0.5f, 0.0f},
         {0.0f, 30.0f},
         {0.0f, 54.0f},
         {0.0f, 30.0f, 1080.0f, 54.0f}},
        {"pivot off the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.0f, 1.0f},
         {100.0f, 0.0f},
         {50.0f, 50.0f},
         {640.0f, 910.0f, 50.0f, 50.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& rect = scene->CreateObject(c.name, &canvas->GetTransform()).AddComponent<RectTransform>();
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        ExpectRect(rect.GetWorldRect(), c.world);
        // Rect() is relative to the pivot: the centred 200 x 100 case gives a corner of (-100,
        // -50).
        ExpectRect(rect.Rect(),
                   {-c.pivot.x * c.world.Width, -c.pivot.y * c.world.Height, c.world.Width, c.world.Height});
    }
}

TEST_F(RectTransformLayout, ChildrenAreAnchoredInTheirParentsRectangle) {
    RectTransform& panel = Widget("panel", {100.0f, 200.0f}, {400.0f, 300.0f});
    auto& child = scene->CreateObject("child", &panel.GetTransform()).AddComponent<RectTransform>();
    // The anchors span the right half of the panel at full height: x from 100 + 0.5 * 400 = 300,
    // 200 wide and 300 high. A sizeDelta of zero adds nothing to that.
    child.SetAnchorMin({0.5f, 0.0f});
    child.SetAnchorMax({1.0f, 1.0f});
    child.SetSizeDelta({0.0f, 0.0f});
    ExpectRect(child.GetWorldRect(), {300.0f, 200.0f, 200.0f, 300.0f});
}

TEST_F(RectTransformLayout, ObjectsWithoutARectTransformPassTheirParentsRectangleOn) {
    RectTransform& panel = Widget("panel", {100.0f, 200.0f}, {400.0f, 300.0f});
    GameObject& group = scene->CreateObject("plain", &panel.GetTransform());
    // The plain object has no rectangle of its own, so the offset of 10 counts from the panel's
    // corner at (100, 200).
    RectTransform& inner = Widget("inner", group.GetTransform(), {10.0f, 10.0f}, {20.0f, 20.0f});
    ExpectRect(inner.GetWorldRect(), {110.0f, 210.0f, 20.0f, 20.0f});
}

TEST_F(RectTransformLayout, ScaleAndRotationOfTheTransformTurnTheRectangleAboutItsPivot) {
    // Anchors and pivot keep their defaults, which put the rectangle's centre in the middle of the
    // canvas at (540, 960).
    auto& rect = scene->CreateObject("turned", &canvas->GetTransform()).AddComponent<RectTransform>();
    rect.SetSizeDelta({200.0f, 100.0f});
    Transform& transform = rect.GetTransform();

    transform.SetLocalScale({0.5f, 0.5f, 1.0f});
    // Half of 200 x 100 is 100 x 50, still centred on (540, 960), so the corner moves to (490,
    // 935).
    ExpectRect(rect.GetWorldRect(), {490.0f, 935.0f, 100.0f, 50.0f});

    // The scale is put back first, so that the next figures show the rotation alone.
    transform.SetLocalScale(glm::vec3(1.0f));
    transform.SetLocalRotation(Euler(0.0f, 0.0f, 90.0f));
    // A quarter turn swaps width and height around the same centre: 540 - 50 = 490 and 960 - 100 =
    // 860.
    ExpectRect(rect.GetWorldRect(), {490.0f, 860.0f, 100.0f, 200.0f});

    // Turned edge-on about the vertical axis, as in a card flip.
    transform.SetLocalRotation(Euler(0.0f, -90.0f, 0.0f));
    EXPECT_NEAR(rect.GetWorldRect().Width, 0.0f, 1e-3f);
    EXPECT_NEAR(rect.GetWorldRect().Height, 100.0f, 1e-3f);
}

TEST_F(RectTransformLayout, TheCanvasRectangleIsTheScreenInCanvasUnits) {
    Screen::SetSize(540, 1200);
    // On the canvas object itself the rectangle starts at (0, 0) and fills the screen, though no
    // anchors or size are set.
    auto& canvasRect = canvas->GetGameObject().AddComponent<RectTransform>();
    const float scale = canvas->ScaleFactor();
    ExpectRect(canvasRect.Rect(), {0.0f, 0.0f, 540.0f / scale, 1200.0f / scale});
}

TEST_F(RectTransformLayout, ScreenRectangleIsTheWorldRectangleTimesTheScaleFactor) {
    Screen::SetSize(540, 960);
    // Both screen ratios are 0.5, so the position and the size are halved.
    RectTransform& rect = Widget("w", {100.0f, 200.0f}, {300.0f, 400.0f});
    ExpectRect(rect.GetScreenRect(), {50.0f, 100.0f, 150.0f, 200.0f});
}

TEST_F(RectTransformLayout, SetCanvasPositionPutsThePivotOnThePointAlsoInAScaledParent) {
    RectTransform& parent = Widget("parent", {100.0f, 100.0f}, {400.0f, 400.0f});
    // The parent grows from its bottom-left pivot, so one unit inside it covers two canvas units.
    // SetCanvasPosition() has to undo that to reach the given point.
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& child = scene->CreateObject("child", &parent.GetTransform()).AddComponent<RectTransform>();
    child.SetSizeDelta({10.0f, 10.0f});

    child.SetCanvasPosition({700.0f, 300.0f});
    const UiRect world = child.GetWorldRect();
    EXPECT_NEAR(world.Center().x, 700.0f, 1e-3f);
    EXPECT_NEAR(world.Center().y, 300.0f, 1e-3f);
    // Only the position is converted; the child's 10 units still appear as 20 in the canvas.
    EXPECT_NEAR(world.Width, 20.0f, 1e-3f);
}

TEST_F(RectTransformLayout, WorldCornersRunClockwiseFromTheBottomLeft) {
    RectTransform& rect = Widget("w", {10.0f, 20.0f}, {30.0f, 40.0f});
    const std::array<glm::vec2, 4> corners = rect.GetWorldCorners();
    // Exact comparison works here because small whole numbers are held exactly in a float.
    EXPECT_EQ(corners[0], glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(corners[1], glm::vec2(10.0f, 60.0f));
    EXPECT_EQ(corners[2], glm::vec2(40.0f, 60.0f));
    EXPECT_EQ(corners[3], glm::vec2(40.0f, 20.0f));
}

} // namespace
} // namespace engine::testing
