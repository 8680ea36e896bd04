/*
 * Animates one value from whatever it is at the start to a fixed end value. The base class drives
 * it: Begin samples the getter, Apply turns active time into an eased fraction and passes the
 * interpolated value to the setter, and ApplyEnd writes the end value.
 */
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/detail/TweenNode.h"

namespace engine::detail {

// The part of a value tween that does not depend on the value type.
class EasedTweenNode : public TweenNode {
public:
    void SetEase(Ease ease) { _ease = ease; }

protected:
    EasedTweenNode() = default;
    float Eased(double activeTime, double duration) const {
        // The division is safe from a zero duration, because AdvanceTo finishes such a node
        // instead of calling Apply.
        return ApplyEase(_ease, static_cast<float>(activeTime / duration));
    }

private:
    Ease _ease = Ease::OutQuad;
};

inline float Interpolate(float from, float to, float t) {
    // Not clamped, so an ease that leaves [0, 1] overshoots: from 10 to 20, t = 0.25 gives 12.5
    // and t = 1.1 gives 21.
    return from + (to - from) * t;
}
template <glm::length_t N>
glm::vec<N, float> Interpolate(const glm::vec<N, float>& from, const glm::vec<N, float>& to, float t) {
    return from + (to - from) * t;
}
inline glm::quat Interpolate(const glm::quat& from, const glm::quat& to, float t) {
    return glm::slerp(from, to, t);
}

// Reads the start value through the getter when it starts and writes each step through the setter.
template <class T> class ValueTweenNode final : public EasedTweenNode {
public:
    // `_start` gets the end value only as a placeholder until Begin, which spares T a default
    // constructor.
    ValueTweenNode(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _start(endValue), _end(endValue),
          _duration(duration) {
        if (!_getter || !_setter) {
            throw std::invalid_argument("getter and setter must not be empty");
        }
        if (!(duration >= 0.0f)) {
            throw std::out_of_range("duration must be zero or positive, got " + std::to_string(duration));
        }
    }

protected:
    double Duration() const override { return _duration; }
    // Read after the delay, so changes made to the value while waiting are picked up.
    void Begin() override { _start = _getter(); }
    void Apply(double activeTime) override {
        _setter(Interpolate(_start, _end, Eased(activeTime, _duration)));
    }
    // Writes the stored end value itself, free of rounding from easing and interpolation.
    void ApplyEnd() override { _setter(_end); }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start;
    T _end;
    double _duration;
};

} // namespace engine::detail
