#pragma once

#include <array>

#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {

// The visible part of an image as a convex polygon in the image's own space, drawn as a fan around
// its first point.
class FillGeometry {
public:
    // Points on the outline of an ellipse; enough to look round at the size of a thumb.
    static constexpr size_t ELLIPSE_SEGMENTS = 32;
    // A radial fill of an ellipse: the centre and every outline point, the first one twice.
    static constexpr size_t MAX_POINTS = ELLIPSE_SEGMENTS + 2;
    using Points = std::array<glm::vec2, MAX_POINTS>;

    // Writes the polygon of `image` inside `rect` and returns its point count (0: nothing visible).
    static size_t Build(const Image& image, const UiRect& rect, Points& points);

private:
    static size_t Quad(const UiRect& rect, Points& points);
    static size_t Horizontal(const Image& image, const UiRect& rect, Points& points);
    static size_t Radial(const Image& image, const UiRect& rect, Points& points);
    static size_t Ellipse(const Image& image, const UiRect& rect, Points& points);
};

} // namespace engine
