#pragma once

namespace engine {

// Shapes of a tween's progress. The Back eases overshoot: they leave [0, 1] on the way.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
};

// Maps linear progress t in [0, 1] to eased progress; 0 and 1 map to themselves.
float ApplyEase(Ease ease, float t);

} // namespace engine
