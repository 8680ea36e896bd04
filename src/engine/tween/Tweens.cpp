/*
 * Builds the node for a tween or sequence, registers it with TweenManager and returns a handle to
 * it. The manager's shared pointer keeps the node alive, since the handle has only a weak one. The
 * To overloads differ just in value type and share Start.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/SequenceNode.h"
#include "engine/tween/detail/ValueTweenNode.h"

namespace engine {

// Defined here rather than in the header, because only the To overloads below instantiate it.
template <class T>
Tween Tweens::Start(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    auto node =
        std::make_shared<detail::ValueTweenNode<T>>(std::move(getter), std::move(setter), endValue, duration);
    // Without this the node would die with the local pointer on return, leaving the caller a
    // handle to nothing.
    TweenManager::Add(node);
    return Tween(node);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration) {
    return Start(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 endValue,
                 float duration) {
    return Start(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 endValue,
                 float duration) {
    return Start(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 endValue,
                 float duration) {
    return Start(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat endValue,
                 float duration) {
    return Start(std::move(getter), std::move(setter), endValue, duration);
}

// The return type is qualified because inside Tweens the plain name Sequence means this method.
engine::Sequence Tweens::Sequence() {
    auto node = std::make_shared<detail::SequenceNode>();
    // Registered while still empty, so the caller has to fill it before the manager first advances
    // it.
    TweenManager::Add(node);
    return engine::Sequence(node);
}

} // namespace engine
