/*
 * Builds, splits and compares rotations, and steps rotations and points toward a target without
 * overshooting. Euler and EulerAngles are a pair and must keep the same axis order, while
 * RotateTowards gets its step size from Angle. Directions shorter than the shared epsilon count as
 * zero in LookRotation and Normalized.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float NORMALIZE_EPSILON = 1e-5f;

} // namespace

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // Ground units only ever turn about y: the closed form saves the basis and its square roots.
    if (forward.y == 0.0f && up == VECTOR_UP) {
        const float length = std::sqrt(forward.x * forward.x + forward.z * forward.z);
        if (length > NORMALIZE_EPSILON) {
            // For a yaw of a, (1 + cos a, sin a) points the same way as (cos a/2, sin a/2), so
            // normalizing gives the half-angle quaternion. Forward (1, 0, 0) gives w = 1 and y =
            // 1, a 90 degree turn about y.
            const float w = 1.0f + forward.z / length;
            if (w > NORMALIZE_EPSILON) {
                return glm::normalize(glm::quat(w, 0.0f, forward.x / length, 0.0f));
            }
            // Facing -z leaves w near zero and nothing stable to normalize, so the half turn about
            // y is returned directly.
            return glm::quat(0.0f, 0.0f, 1.0f, 0.0f);
        }
    }
    const glm::vec3 f = Normalized(forward);
    if (f == glm::vec3(0.0f)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    glm::vec3 right = glm::cross(up, f);
    if (glm::length(right) < NORMALIZE_EPSILON) {
        // Looking straight along `up`: any perpendicular right will do.
        right = glm::cross(std::abs(f.x) < 0.9f ? VECTOR_RIGHT : VECTOR_FORWARD, f);
    }
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(f, right);
    // The columns are where x, y and z end up; this cross product order keeps the basis
    // right-handed, which quat_cast needs.
    const glm::mat3 basis(right, trueUp, f);
    return glm::normalize(glm::quat_cast(basis));
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Applied z first, then x, then y: yaw outermost, as a ground-based camera expects.
    return AngleAxis(yDegrees, VECTOR_UP) * AngleAxis(xDegrees, VECTOR_RIGHT) *
           AngleAxis(zDegrees, VECTOR_FORWARD);
}

glm::vec3 EulerAngles(const glm::quat& q) {
    // Inverse of Euler(): rotation order Y * X * Z.
    const glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the sine just past 1, where asin returns NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis, so z stays 0 and y
        // takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float radians) {
        float degrees = glm::degrees(radians);
        return degrees < 0.0f ? degrees + 360.0f : degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negation are the same rotation, hence the absolute value; the cap keeps
    // acos in its domain.
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : glm::degrees(2.0f * std::acos(dot));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // The zero case has already returned, so the division is defined. An angle of 120 with a limit
    // of 30 gives t = 0.25.
    const float t = std::min(1.0f, maxDegrees / angle);
    return glm::normalize(glm::slerp(from, to, t));
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

glm::vec3 Normalized(const glm::vec3& vector) {
    const float length = glm::length(vector);
    return length > NORMALIZE_EPSILON ? vector / length : glm::vec3(0.0f);
}

glm::vec2 Normalized(const glm::vec2& vector) {
    const float length = glm::length(vector);
    return length > NORMALIZE_EPSILON ? vector / length : glm::vec2(0.0f);
}

} // namespace engine
