#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

// Makes tweens and sequences; they run in TweenManager::Update from the next frame on.
class Tweens {
public:
    // Moves a value from what `getter` returns when the tween begins to `endValue` over `duration`
    // seconds, writing every step through `setter`; the last step writes `endValue` exactly.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                    float duration);
    static Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                    glm::vec2 endValue, float duration);
    static Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                    glm::vec3 endValue, float duration);
    // Colours.
    static Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                    glm::vec4 endValue, float duration);
    // Rotations, along the shorter arc.
    static Tween To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter,
                    glm::quat endValue, float duration);

    static engine::Sequence Sequence();

private:
    template <class T>
    static Tween Start(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration);
};

} // namespace engine
