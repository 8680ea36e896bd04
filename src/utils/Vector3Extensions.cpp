/*
 * Builds each result component by component, so the axes an operation does not mention are copied
 * unchanged; the two comparisons work on per-axis differences, not on distance.
 */
#include "utils/Vector3Extensions.h"

#include <cmath>

namespace Utils {

glm::vec3 Vector3Extensions::WithX(const glm::vec3& v, float x) {
    return {x, v.y, v.z};
}

glm::vec3 Vector3Extensions::WithY(const glm::vec3& v, float y) {
    return {v.x, y, v.z};
}

glm::vec3 Vector3Extensions::WithZ(const glm::vec3& v, float z) {
    return {v.x, v.y, z};
}

glm::vec3 Vector3Extensions::AddX(const glm::vec3& v, float x) {
    return {v.x + x, v.y, v.z};
}

glm::vec3 Vector3Extensions::AddY(const glm::vec3& v, float y) {
    return {v.x, v.y + y, v.z};
}

glm::vec3 Vector3Extensions::AddZ(const glm::vec3& v, float z) {
    return {v.x, v.y, v.z + z};
}

glm::vec3 Vector3Extensions::AddAll(const glm::vec3& v, float add) {
    return {v.x + add, v.y + add, v.z + add};
}

glm::vec3 Vector3Extensions::MultiplyX(const glm::vec3& v, float x) {
    return {v.x * x, v.y, v.z};
}

glm::vec3 Vector3Extensions::MultiplyY(const glm::vec3& v, float y) {
    return {v.x, v.y * y, v.z};
}

glm::vec3 Vector3Extensions::MultiplyZ(const glm::vec3& v, float z) {
    return {v.x, v.y, v.z * z};
}

glm::vec2 Vector3Extensions::To2D(const glm::vec3& v) {
    return {v.x, v.y};
}

// The accepted region is a cube around `other`: with threshold 1, a difference of (0.9, 0.9, 0.9)
// passes although its length is about 1.56. A NaN component or a threshold of 0 gives false.
bool Vector3Extensions::Approximately(const glm::vec3& v, const glm::vec3& other, float threshold) {
    return std::abs(v.x - other.x) < threshold && std::abs(v.y - other.y) < threshold &&
           std::abs(v.z - other.z) < threshold;
}

// Same per-axis test without y: points at heights 0 and 50 match when x and z are close.
bool Vector3Extensions::ApproximatelyXZ(const glm::vec3& v, const glm::vec3& other, float threshold) {
    return std::abs(v.x - other.x) < threshold && std::abs(v.z - other.z) < threshold;
}

} // namespace Utils
