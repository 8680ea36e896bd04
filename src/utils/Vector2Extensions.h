#pragma once

#include <glm/vec2.hpp>

namespace Utils {

// Small value operations on 2D vectors; each returns a new vector. The comparison is strict: a difference
// equal to the threshold is not approximately equal.
struct Vector2Extensions {
    static glm::vec2 WithX(const glm::vec2& v, float x);
    static glm::vec2 WithY(const glm::vec2& v, float y);
    static glm::vec2 AddX(const glm::vec2& v, float x);
    static glm::vec2 AddY(const glm::vec2& v, float y);
    static glm::vec2 MultiplyX(const glm::vec2& v, float x);
    static glm::vec2 MultiplyY(const glm::vec2& v, float y);
    static bool Approximately(const glm::vec2& v, const glm::vec2& other, float threshold);
};

} // namespace Utils
