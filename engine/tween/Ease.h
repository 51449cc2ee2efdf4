// Easing curves for tweens: map a tween's progress (0 at its start, 1 at its
// end) to how far along its value is. The Back curves overshoot by about 10 %
// (overshoot 1.70158), the Elastic ones ring past the end and settle.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Progress t is clamped to [0, 1]; every curve gives exactly 0 at 0 and
// exactly 1 at 1, so a finished tween lands on its end value bit for bit.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
