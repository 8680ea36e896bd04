/*
 * Checks how a canvas turns the screen size into a scale factor and a layout rectangle, and in
 * which order root canvases are listed. The scaling tests resize the static Screen between cases
 * and read the same canvas straight away without running a frame, so its values have to follow the
 * size at once. The order tests build small hierarchies and compare lists of canvas pointers.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

#include "UiFixture.h"

namespace engine::testing {
namespace {

class CanvasScaling : public UiFixture {};

TEST_F(CanvasScaling, ScaleFactorBlendsWidthAndHeightRatiosGeometrically) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},
        {540, 960, 0.5f, 0.5f},
        {1080, 2400, 0.5f, std::sqrt(1.25f)},
        {1440, 1920, 0.5f, std::sqrt(1440.0f / 1080.0f)},
        {1440, 1920, 0.0f, 1440.0f / 1080.0f},
        {1440, 1920, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        Screen::SetSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        // The rectangle is in canvas units, so multiplied by the scale it has to give the screen
        // width again: about 966 units * 1.118 = 1080 pixels.
        EXPECT_NEAR(canvas->Rect().Width * canvas->ScaleFactor(), static_cast<float>(c.width), 1e-2f);
    }
}

TEST_F(CanvasScaling, ExpandKeepsTheWholeReferenceOnScreenInEitherOrientation) {
    struct Case {
        int width, height;
        float scale;
    };
    const Case cases[] = {
        {540, 960, 0.5f},             // the reference's shape
        {960, 540, 540.0f / 1920.0f}, // landscape: the height decides
        {1080, 2400, 1.0f},           // a taller phone: the width decides
        {1920, 1080, 1080.0f / 1920.0f},
    };
    canvas->SetMatchMode(Canvas::ScreenMatchMode::Expand);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        EXPECT_GE(canvas->Rect().Width, 1080.0f - 1e-2f);
        EXPECT_GE(canvas->Rect().Height, 1920.0f - 1e-2f);
    }
}

// The reference swaps its sides once the screen is wider than it is high. At 2400 x 1080 the
// ratios against 1920 x 1080 are 1.25 and 1, and the smaller one gives a scale of 1.
TEST_F(CanvasScaling, ACanvasThatTurnsWithTheScreenLaysOutSidewaysInLandscape) {
    struct Case {
        int width, height;
        glm::vec2 reference;
        float scale;
    };
    const Case cases[] = {
        {540, 960, {1080.0f, 1920.0f}, 0.5f},
        {960, 540, {1920.0f, 1080.0f}, 0.5f},                // twice the upright layout's 540 / 1920
        {1000, 1000, {1080.0f, 1920.0f}, 1000.0f / 1920.0f}, // a square screen stays upright
        {2400, 1080, {1920.0f, 1080.0f}, 1.0f},
    };
    canvas->SetMatchMode(Canvas::ScreenMatchMode::Expand);
    canvas->SetTurnsWithScreen(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        EXPECT_EQ(canvas->EffectiveReferenceResolution(), c.reference);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        EXPECT_GE(canvas->Rect().Width, c.reference.x - 1e-2f);
        EXPECT_GE(canvas->Rect().Height, c.reference.y - 1e-2f);
    }
    // The screen is still 2400 x 1080 here, so the upright reference comes from the switch alone.
    canvas->SetTurnsWithScreen(false);
    EXPECT_EQ(canvas->EffectiveReferenceResolution(), (glm::vec2{1080.0f, 1920.0f}));
}

TEST_F(CanvasScaling, BadSettingsAreRejected) {
    EXPECT_THROW(canvas->SetMatchWidthOrHeight(1.5f), std::out_of_range);
    EXPECT_THROW(canvas->SetMatchWidthOrHeight(-0.1f), std::out_of_range);
    EXPECT_THROW(canvas->SetReferenceResolution({0.0f, 1920.0f}), std::invalid_argument);
    // The refused calls must leave the earlier settings as they were, so a setter has to check its
    // value before it stores it.
    EXPECT_FLOAT_EQ(canvas->MatchWidthOrHeight(), Canvas::DEFAULT_MATCH);
    EXPECT_EQ(canvas->ReferenceResolution(), Canvas::DEFAULT_REFERENCE_RESOLUTION);
}

class CanvasOrder : public UiFixture {};

// A canvas under a plain object still counts as a root, as "second" does under "holder", while one
// under another canvas does not. "raised" comes last through its sorting order; the others share
// the default and follow the hierarchy.
TEST_F(CanvasOrder, RootCanvasesFollowSortingOrderThenHierarchyAndSkipNestedAndInactiveOnes) {
    GameObject& holder = scene->CreateObject("holder");
    Canvas& second = holder.CreateChild("second").AddComponent<Canvas>();
    Canvas& nested = second.GetGameObject().CreateChild("nested").AddComponent<Canvas>();
    Canvas& raised = scene->CreateObject("raised").AddComponent<Canvas>();
    raised.SetSortingOrder(1);
    Canvas& hidden = scene->CreateObject("hidden").AddComponent<Canvas>();
    hidden.GetGameObject().SetActive(false);

    EXPECT_EQ(Canvas::RootCanvases(), (std::vector<Canvas*>{canvas, &second, &raised}));
    EXPECT_FALSE(nested.IsRootCanvas());

    // The parent changes first because the sibling index counts among the children of the current
    // parent. At index 0 of the top level, "second" comes before the fixture's canvas.
    second.GetGameObject().GetTransform().SetParent(nullptr);
    second.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(Canvas::RootCanvases(), (std::vector<Canvas*>{&second, canvas, &raised}));
}

TEST_F(CanvasOrder, CanvasesOfLaterLoadedScenesDrawAbove) {
    Canvas* later = nullptr;
    // The callback fills "later" while the scene loads. Both canvases keep the default sorting
    // order, so the load order alone decides.
    Load("Later", [&later](Scene& s) { later = &s.CreateObject("Canvas").AddComponent<Canvas>(); });
    EXPECT_EQ(Canvas::RootCanvases(), (std::vector<Canvas*>{canvas, later}));
}

} // namespace
} // namespace engine::testing
