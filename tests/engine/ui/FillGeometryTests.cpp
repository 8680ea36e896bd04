/*
 * Checks the polygons that image fills produce and the clamping of fill amounts, set directly or
 * through a Slider. Polygon() builds the outline of an image in RECT, and ExpectPoints() compares
 * it point by point, so the starting point and the direction of travel are part of what is
 * expected. No scene is needed, since the images are plain local objects.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "engine/ui/FillGeometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace engine::testing {
namespace {

// A 200 x 100 image with its pivot at the centre.
constexpr UiRect RECT{-100.0f, -50.0f, 200.0f, 100.0f};

std::vector<glm::vec2> Polygon(const Image& image) {
    FillGeometry::Points points{};
    const size_t count = FillGeometry::Build(image, RECT, points);
    // Build() writes into a fixed-size array and returns how many points it used. Only those are
    // copied, so an empty fill gives an empty vector.
    return {points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count)};
}

void ExpectPoints(const std::vector<glm::vec2>& actual, const std::vector<glm::vec2>& expected) {
    // This has to stop the function, because the loop indexes both vectors by the size of the
    // first.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << "point " << i;
    }
}

TEST(ImageFill, FillAmountIsClampedToZeroOne) {
    struct Case {
        float set, stored;
    };
    // NaN compares false with both bounds, so a plain clamp would let it through; it must be
    // stored as 0.
    const Case cases[] = {{0.25f, 0.25f},
                          {1.5f, 1.0f},
                          {-0.2f, 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : cases) {
        Image image;
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.FillAmount(), c.stored) << c.set;
    }
}

TEST(ImageFill, AnUnfilledImageIsItsWholeRectangleWhateverTheAmount) {
    Image image;
    image.SetFillAmount(0.0f);
    ExpectPoints(Polygon(image), {{-100.0f, -50.0f}, {-100.0f, 50.0f}, {100.0f, 50.0f}, {100.0f, -50.0f}});
}

TEST(ImageFill, HorizontalFillsGrowFromTheChosenEdge) {
    Image image;
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillAmount(0.25f);
    // A quarter of the width of 200 is 50, so the fill spans -100 to -50 from the left edge and 50
    // to 100 from the right one.
    ExpectPoints(Polygon(image), {{-100.0f, -50.0f}, {-100.0f, 50.0f}, {-50.0f, 50.0f}, {-50.0f, -50.0f}});
    image.SetFillOrigin(Image::FillOrigin::Right);
    ExpectPoints(Polygon(image), {{50.0f, -50.0f}, {50.0f, 50.0f}, {100.0f, 50.0f}, {100.0f, -50.0f}});
    image.SetFillAmount(0.0f);
    // An amount of zero yields no points at all, not a rectangle without width.
    EXPECT_TRUE(Polygon(image).empty());
}

TEST(ImageFill, RadialFillsSweepFromTheOriginSideThroughTheCorners) {
    Image image;
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillOrigin(Image::FillOrigin::Top);
    image.SetFillAmount(0.25f);
    // Radial fills start with the centre, then follow the edge. A clockwise quarter from the top
    // passes the corner (100, 50) and ends halfway down the right side.
    ExpectPoints(Polygon(image), {{0.0f, 0.0f}, {0.0f, 50.0f}, {100.0f, 50.0f}, {100.0f, 0.0f}});

    image.SetFillClockwise(false);
    ExpectPoints(Polygon(image), {{0.0f, 0.0f}, {0.0f, 50.0f}, {-100.0f, 50.0f}, {-100.0f, 0.0f}});

    image.SetFillClockwise(true);
    image.SetFillAmount(0.125f);
    // The angle is a true one, not stretched to the rectangle: 45 degrees from a centre 50 below
    // the top edge meets that edge at x = 50, not at the corner.
    ExpectPoints(Polygon(image), {{0.0f, 0.0f}, {0.0f, 50.0f}, {50.0f, 50.0f}});

    image.SetFillAmount(1.0f);
    // A full sweep visits all four corners and repeats the starting point to close the shape.
    ExpectPoints(Polygon(image), {{0.0f, 0.0f},
                                  {0.0f, 50.0f},
                                  {100.0f, 50.0f},
                                  {100.0f, -50.0f},
                                  {-100.0f, -50.0f},
                                  {-100.0f, 50.0f},
                                  {0.0f, 50.0f}});
}

TEST(ImageFill, AnEllipseFollowsTheRectangleAndTakesRadialFills) {
    Image image;
    image.SetShape(Image::Shape::Ellipse);
    const std::vector<glm::vec2> outline = Polygon(image);
    ASSERT_EQ(outline.size(), FillGeometry::ELLIPSE_SEGMENTS);
    for (const glm::vec2& point : outline) {
        // Dividing by the half width and half height turns the ellipse into a unit circle, so
        // points on it have length 1.
        EXPECT_NEAR(glm::length(point / glm::vec2(100.0f, 50.0f)), 1.0f, 1e-4f);
    }

    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillOrigin(Image::FillOrigin::Top);
    image.SetFillAmount(0.25f);
    const std::vector<glm::vec2> slice = Polygon(image);
    // The slice holds the centre and both ends of the arc, hence two points more than segments.
    // Even a quarter is cut into the full number of segments.
    ASSERT_EQ(slice.size(), FillGeometry::ELLIPSE_SEGMENTS + 2);
    ExpectPoints({slice[0], slice[1], slice.back()}, {{0.0f, 0.0f}, {0.0f, 50.0f}, {100.0f, 0.0f}});

    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillAmount(1.0f);
    EXPECT_EQ(Polygon(image).size(), 4u) << "horizontal fills ignore the shape";
}

TEST(SliderValue, IsClampedAndShownThroughTheFillImage) {
    // Declared before the slider so that it outlives the object pointing at it.
    Image fill;
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    Slider slider;
    slider.SetValue(0.4f);
    // The value was set before the image was attached, so attaching must pass the current value
    // on.
    slider.SetFillImage(&fill);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.4f);

    slider.SetValue(37.6f / 120.0f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 37.6f / 120.0f);
    slider.SetValue(2.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);
}

} // namespace
} // namespace engine::testing
