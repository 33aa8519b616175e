#pragma once

namespace fe::engine {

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
    OutBounce,
    OutElastic,
};

// Easing curves over 0..1. Every curve starts exactly at 0 and ends exactly at 1, so a tween
// lands on its end value; in between, the back and elastic curves overshoot on purpose.
class Easing {
public:
    // t outside 0..1 (or not a number) is clamped first.
    static float Evaluate(Ease ease, float t);
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
};

}  // namespace fe::engine
