/*
 * Keeps the surface size as static state; both checks run before the first write, so a rejected
 * size leaves the old values in place.
 */
#include "engine/render/Screen.h"

#include <stdexcept>
#include <string>

namespace engine {

void Screen::SetSize(int width, int height) {
    if (width <= 0) {
        throw std::out_of_range("width must be positive, got " + std::to_string(width));
    }
    if (height <= 0) {
        throw std::out_of_range("height must be positive, got " + std::to_string(height));
    }
    _width = width;
    _height = height;
    // A safe area set earlier is lost here, so SetSafeArea has to follow SetSize.
    _safeArea = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetSafeArea(const ScreenRect& area) {
    _safeArea = area;
}

void Screen::Reset() {
    SetSize(DEFAULT_WIDTH, DEFAULT_HEIGHT);
}

} // namespace engine
