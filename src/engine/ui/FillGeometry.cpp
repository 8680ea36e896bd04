/*
 * Turns an image's shape, fill method and fill amount into polygon points, written into the
 * caller's fixed array. Build picks one generator; each starts at index 0 and returns its count,
 * so entries past the count are leftovers and must not be drawn. Radial generators put the centre
 * first, because a fan around it can cover slices wider than half a turn.
 */
#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float FULL_TURN = 2.0f * std::numbers::pi_v<float>;

// Angles are radians, counterclockwise from +x with y up. The return after the switch covers
// values outside the enum.
float StartAngle(Image::FillOrigin origin) {
    switch (origin) {
    case Image::FillOrigin::Right:
        return 0.0f;
    case Image::FillOrigin::Top:
        return 0.5f * std::numbers::pi_v<float>;
    case Image::FillOrigin::Left:
        return std::numbers::pi_v<float>;
    case Image::FillOrigin::Bottom:
        return -0.5f * std::numbers::pi_v<float>;
    }
    return 0.0f;
}

// Where the ray from the centre at `angle` leaves a box of these half sizes.
glm::vec2 BorderPoint(const glm::vec2& center, const glm::vec2& half, float angle) {
    const glm::vec2 direction{std::cos(angle), std::sin(angle)};
    // A zero component means the ray never reaches that pair of sides, so infinity lets the other
    // axis win. With half sizes (50, 20) and angle 0, x gives 50 and y infinity: the ray leaves 50
    // right of the centre.
    const float alongX = std::abs(direction.x) > 0.0f ? half.x / std::abs(direction.x) : INFINITY;
    const float alongY = std::abs(direction.y) > 0.0f ? half.y / std::abs(direction.y) : INFINITY;
    return center + direction * std::min(alongX, alongY);
}

// How far `angle` lies from `start` in the sweep direction, in [0, 2π).
float SweepDistance(float start, float angle, bool clockwise) {
    const float delta = clockwise ? start - angle : angle - start;
    // fmod keeps the sign of its input, hence the extra turn for negatives. Clockwise from 0 to
    // π/2, delta is -π/2 and the result 3π/2.
    const float wrapped = std::fmod(delta, FULL_TURN);
    return wrapped < 0.0f ? wrapped + FULL_TURN : wrapped;
}

} // namespace

size_t FillGeometry::Build(const Image& image, const UiRect& rect, Points& points) {
    // FillMethod::None ignores the amount, so such an image is drawn whole even at 0.
    if (image.GetFillMethod() != Image::FillMethod::None && image.FillAmount() <= 0.0f) {
        return 0;
    }
    if (image.GetShape() == Image::Shape::Ellipse && image.GetFillMethod() != Image::FillMethod::Horizontal) {
        return Ellipse(image, rect, points);
    }
    switch (image.GetFillMethod()) {
    case Image::FillMethod::None:
        return Quad(rect, points);
    case Image::FillMethod::Horizontal:
        return Horizontal(image, rect, points);
    case Image::FillMethod::Radial360:
        return Radial(image, rect, points);
    }
    return 0;
}

size_t FillGeometry::Ellipse(const Image& image, const UiRect& rect, Points& points) {
    const glm::vec2 center = rect.Center();
    const glm::vec2 half = rect.Size() * 0.5f;
    const bool radial = image.GetFillMethod() == Image::FillMethod::Radial360;
    const float sweep = radial ? image.FillAmount() * FULL_TURN : FULL_TURN;
    const float start = StartAngle(image.GetFillOrigin());
    const float direction = radial && image.FillClockwise() ? -1.0f : 1.0f;
    size_t count = 0;
    if (radial) {
        points[count++] = center;
    }
    // A closed outline repeats no point; a radial slice ends on the edge where the sweep stops.
    const size_t outline = radial ? ELLIPSE_SEGMENTS + 1 : ELLIPSE_SEGMENTS;
    for (size_t i = 0; i < outline; ++i) {
        // Dividing by the segment count, not the point count, puts point 32 exactly at the end of
        // the sweep. At amount 0.25 the steps are about 2.8° and the last point lies at 90°.
        const float angle = start + direction * sweep * static_cast<float>(i) / ELLIPSE_SEGMENTS;
        // Scaling per axis makes the angle a parameter of the ellipse, not a true direction: with
        // half sizes (100, 50), 45° gives about (70.7, 35.4).
        points[count++] = center + half * glm::vec2(std::cos(angle), std::sin(angle));
    }
    return count;
}

size_t FillGeometry::Quad(const UiRect& rect, Points& points) {
    points[0] = rect.Min();
    points[1] = {rect.X, rect.Y + rect.Height};
    points[2] = rect.Max();
    points[3] = {rect.X + rect.Width, rect.Y};
    return 4;
}

size_t FillGeometry::Horizontal(const Image& image, const UiRect& rect, Points& points) {
    UiRect visible = rect;
    visible.Width = rect.Width * image.FillAmount();
    if (image.GetFillOrigin() == Image::FillOrigin::Right) {
        // The left edge moves by the hidden width: for X 0, width 200 and amount 0.25, the visible
        // part is 50 wide from X 150.
        visible.X = rect.X + rect.Width - visible.Width;
    }
    return Quad(visible, points);
}

size_t FillGeometry::Radial(const Image& image, const UiRect& rect, Points& points) {
    const glm::vec2 center = rect.Center();
    const glm::vec2 half = rect.Size() * 0.5f;
    const float start = StartAngle(image.GetFillOrigin());
    const bool clockwise = image.FillClockwise();
    const float sweep = image.FillAmount() * FULL_TURN;

    struct Corner {
        float distance;
        glm::vec2 point;
    };
    std::array<Corner, 4> corners{};
    size_t cornerCount = 0;
    for (const glm::vec2& offset : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y),
                                    glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y)}) {
        const float distance = SweepDistance(start, std::atan2(offset.y, offset.x), clockwise);
        // Strictly less, since a corner exactly at the end of the sweep is already added as the
        // closing border point. For a square filled a quarter clockwise from Top, only the
        // top-right corner (45°) is inside; the next lies at 135°.
        if (distance < sweep) {
            corners[cornerCount++] = {distance, center + offset};
        }
    }
    // At most four: an insertion sort (std::sort here trips a false -Warray-bounds in g++ 12 at -O2).
    for (size_t i = 1; i < cornerCount; ++i) {
        for (size_t j = i; j > 0 && corners[j].distance < corners[j - 1].distance; --j) {
            std::swap(corners[j], corners[j - 1]);
        }
    }

    // Centre, start of the sweep, corners in sweep order, end of the sweep: at most 7 points.
    // Unsorted corners would make the outline cross itself.
    size_t count = 0;
    points[count++] = center;
    points[count++] = BorderPoint(center, half, start);
    for (size_t i = 0; i < cornerCount; ++i) {
        points[count++] = corners[i].point;
    }
    points[count++] = BorderPoint(center, half, clockwise ? start - sweep : start + sweep);
    return count;
}

} // namespace engine
