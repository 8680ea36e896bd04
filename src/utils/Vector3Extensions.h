#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Utils {

// Small value operations on 3D vectors; each returns a new vector. Comparisons are strict: a difference
// equal to the threshold is not approximately equal.
struct Vector3Extensions {
    static glm::vec3 WithX(const glm::vec3& v, float x);
    static glm::vec3 WithY(const glm::vec3& v, float y);
    static glm::vec3 WithZ(const glm::vec3& v, float z);
    static glm::vec3 AddX(const glm::vec3& v, float x);
    static glm::vec3 AddY(const glm::vec3& v, float y);
    static glm::vec3 AddZ(const glm::vec3& v, float z);
    static glm::vec3 AddAll(const glm::vec3& v, float add);
    static glm::vec3 MultiplyX(const glm::vec3& v, float x);
    static glm::vec3 MultiplyY(const glm::vec3& v, float y);
    static glm::vec3 MultiplyZ(const glm::vec3& v, float z);
    // (v.x, v.y): the ground-plane z is dropped, not mapped.
    static glm::vec2 To2D(const glm::vec3& v);
    static bool Approximately(const glm::vec3& v, const glm::vec3& other, float threshold);
    // Height is ignored: for arrival checks on the ground plane.
    static bool ApproximatelyXZ(const glm::vec3& v, const glm::vec3& other, float threshold);
};

} // namespace Utils
