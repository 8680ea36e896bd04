/*
 * Stores a pose relative to the parent and works out world values on demand by recursing up the
 * parent chain, so their cost grows with depth. World setters convert to local values and go
 * through the local setters, which raise this transform's own _version. Hierarchy edits keep
 * _parent and the parent's _children in step and report the change to the game object.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

glm::vec3 Transform::GetPosition() const {
    return _parent == nullptr ? _localPosition : _parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    SetLocalPosition(_parent == nullptr ? worldPosition : _parent->InverseTransformPoint(worldPosition));
}

glm::quat Transform::GetRotation() const {
    // The local rotation applies first, then the parent's: 30 degrees under a parent turned 90
    // about the same axis gives 120.
    return _parent == nullptr ? _localRotation : _parent->GetRotation() * _localRotation;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    SetLocalRotation(_parent == nullptr ? worldRotation
                                        : glm::inverse(_parent->GetRotation()) * worldRotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& worldPosition, const glm::quat& worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    ++_version;
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Keeps the quaternion at unit length, so rounding errors from repeated products don't build
    // up.
    _localRotation = glm::normalize(rotation);
    ++_version;
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    ++_version;
}

// A per-axis product that ignores rotation, so it is only approximate when a rotated child sits
// under a non-uniform scale.
glm::vec3 Transform::GetLossyScale() const {
    return _parent == nullptr ? _localScale : _parent->GetLossyScale() * _localScale;
}

glm::vec3 Transform::Forward() const {
    return GetRotation() * VECTOR_FORWARD;
}
glm::vec3 Transform::Right() const {
    return GetRotation() * VECTOR_RIGHT;
}
glm::vec3 Transform::Up() const {
    return GetRotation() * VECTOR_UP;
}

void Transform::LookAt(const glm::vec3& worldPoint) {
    SetRotation(LookRotation(worldPoint - GetPosition()));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    // Scale, then rotation, then translation: with position (10, 0, 0), scale 2 and no rotation,
    // (1, 0, 0) becomes (12, 0, 0).
    const glm::vec3 inParent = _localPosition + _localRotation * (_localScale * localPoint);
    return _parent == nullptr ? inParent : _parent->TransformPoint(inParent);
}

// Undoes TransformPoint from the outermost ancestor inwards: x = 12 gives (12 - 10) / 2 = 1.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    const glm::vec3 inParent = _parent == nullptr ? worldPoint : _parent->InverseTransformPoint(worldPoint);
    const glm::vec3 unrotated = glm::inverse(_localRotation) * (inParent - _localPosition);
    // An axis scaled to zero can't be inverted; it yields 0 instead of infinity or NaN.
    auto safeDivide = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDivide(unrotated.x, _localScale.x), safeDivide(unrotated.y, _localScale.y),
            safeDivide(unrotated.z, _localScale.z)};
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 local = glm::mat4_cast(_localRotation);
    // Scaling the rotation's columns equals rotation times scale, the same order as in
    // TransformPoint.
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = glm::vec4(_localPosition, 1.0f);
    return _parent == nullptr ? local : _parent->LocalToWorldMatrix() * local;
}

// A null parent makes this a root. With worldPositionStays, world position and rotation are kept
// but the local scale is not adjusted, so the world scale can change.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // A cycle would make every walk up the parents endless.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        throw std::invalid_argument("SetParent: '" + _gameObject->Name() +
                                    "' cannot become a child of itself");
    }
    // Read before detaching, while the old parent still counts.
    const glm::vec3 worldPosition = GetPosition();
    const glm::quat worldRotation = GetRotation();
    DetachFromParent();
    _parent = parent;
    if (_parent != nullptr) {
        _parent->_children.push_back(this);
    }
    // DetachFromParent has stamped the old ancestors; this stamps the new ones, so it has to
    // follow the new link.
    _gameObject->TouchHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    // Counts even if the local pose was left alone, since the world pose may differ under the new
    // parent.
    ++_version;
    _gameObject->OnHierarchyChanged();
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw std::out_of_range("index " + std::to_string(index) + " is outside the children of '" +
                                _gameObject->Name() + "'");
    }
    return *_children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (_parent == nullptr) {
        return _gameObject->RootSiblingIndex();
    }
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent == nullptr) {
        _gameObject->SetRootSiblingIndex(index);
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The range is taken after the erase: with four children three remain, so index 10 becomes 3,
    // the end.
    const auto clamped = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

void Transform::SetAsLastSibling() {
    // For a child, the clamp in SetSiblingIndex turns this large index into the last place.
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->_gameObject->Name() == head) {
            // Only the first child with a matching name is followed. If two are called "arm" and
            // just the second has a "hand", "arm/hand" gives null.
            return slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

// A transform is not a child of itself, which is why SetParent tests that case separately.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = _parent; t != nullptr; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

// Leaves the local pose untouched, so the world pose may jump. Does nothing for a root.
void Transform::DetachFromParent() {
    if (_parent != nullptr) {
        _parent->_gameObject->TouchHierarchy();
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        _parent = nullptr;
    }
}

} // namespace engine
