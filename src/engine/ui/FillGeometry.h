#pragma once

#include <array>

#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {

// The visible part of an image as a convex polygon in the image's own space, drawn as a fan around
// its first point.
class FillGeometry {
public:
    // A radial fill: the centre, two points on the border and the four corners at most.
    static constexpr size_t MAX_POINTS = 7;
    using Points = std::array<glm::vec2, MAX_POINTS>;

    // Writes the polygon of `image` inside `rect` and returns its point count (0: nothing visible).
    static size_t Build(const Image& image, const UiRect& rect, Points& points);

private:
    static size_t Quad(const UiRect& rect, Points& points);
    static size_t Horizontal(const Image& image, const UiRect& rect, Points& points);
    static size_t Radial(const Image& image, const UiRect& rect, Points& points);
};

} // namespace engine
