#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Vector and rotation helpers with the conventions the game uses: y is up, the ground is the (x, z)
// plane, an object's forward is its rotation applied to +z, angles are in degrees.
namespace engine {

inline constexpr glm::vec3 VECTOR_UP{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 VECTOR_FORWARD{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 VECTOR_RIGHT{1.0f, 0.0f, 0.0f};

// The rotation whose forward is `forward` and whose up is as close to `up` as possible.
// A zero forward gives the identity.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = VECTOR_UP);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
glm::quat Euler(float xDegrees, float yDegrees, float zDegrees);
glm::vec3 EulerAngles(const glm::quat& rotation);
// The angle in degrees between two rotations, in [0, 180].
float Angle(const glm::quat& a, const glm::quat& b);
// Turns `from` toward `to` by at most `maxDegrees`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
// `vector` scaled to length 1, or zero when it is too short to have a direction.
glm::vec3 Normalized(const glm::vec3& vector);
glm::vec2 Normalized(const glm::vec2& vector);

} // namespace engine
