/*
 * Builds each result from the components of its argument, replacing, shifting or scaling one axis
 * and copying the other.
 */
#include "utils/Vector2Extensions.h"

#include <cmath>

namespace Utils {

glm::vec2 Vector2Extensions::WithX(const glm::vec2& v, float x) {
    return {x, v.y};
}

glm::vec2 Vector2Extensions::WithY(const glm::vec2& v, float y) {
    return {v.x, y};
}

glm::vec2 Vector2Extensions::AddX(const glm::vec2& v, float x) {
    return {v.x + x, v.y};
}

glm::vec2 Vector2Extensions::AddY(const glm::vec2& v, float y) {
    return {v.x, v.y + y};
}

glm::vec2 Vector2Extensions::MultiplyX(const glm::vec2& v, float x) {
    return {v.x * x, v.y};
}

glm::vec2 Vector2Extensions::MultiplyY(const glm::vec2& v, float y) {
    return {v.x, v.y * y};
}

// Tests each axis separately, so the accepted area is a square: with threshold 1, a difference of
// (0.9, 0.9) passes although its length is about 1.27.
bool Vector2Extensions::Approximately(const glm::vec2& v, const glm::vec2& other, float threshold) {
    return std::abs(v.x - other.x) < threshold && std::abs(v.y - other.y) < threshold;
}

} // namespace Utils
