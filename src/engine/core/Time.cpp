/*
 * Keeps scaled and unscaled clocks side by side; Advance applies the current scale, so a new scale
 * affects later frames and not the DeltaTime already published.
 */
#include "engine/core/Time.h"

#include <stdexcept>
#include <string>

namespace engine {

void Time::SetTimeScale(float scale) {
    // The negated test also rejects NaN, for which every ordered comparison is false.
    if (!(scale >= 0.0f)) {
        throw std::out_of_range("timeScale must be zero or positive, got " + std::to_string(scale));
    }
    _timeScale = scale;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
    _targetFrameRate = framesPerSecond;
}

void Time::Advance(float unscaledSeconds) {
    _unscaledDeltaTime = unscaledSeconds;
    _deltaTime = unscaledSeconds * _timeScale;
    _unscaledTime += unscaledSeconds;
    _time += _deltaTime;
    ++_frameCount;
}

void Time::Reset() {
    _deltaTime = 0.0f;
    _unscaledDeltaTime = 0.0f;
    _time = 0.0;
    _unscaledTime = 0.0;
    _timeScale = 1.0f;
    _targetFrameRate = -1;
    _frameCount = 0;
}

} // namespace engine
