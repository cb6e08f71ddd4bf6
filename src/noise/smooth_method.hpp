// The interpolation curves shared by the noise generators; values are the "Smooth Method" combo's items.
#pragma once

#include <cmath>
#include <cstdint>

#include "render/math.hpp"

enum class SmoothMethod : int32_t {
    Linear = 0,
    Cosine = 1,
    SmoothStep = 2,
    Quintic = 3,
};

// S(t) for t in [0, 1) with S(0) = 0; a value outside the four methods interpolates linearly.
// Inline: it runs several times per pixel of every noise image.
inline float ApplySmoothMethod(SmoothMethod method, float t) {
    switch (method) {
        case SmoothMethod::Cosine:
            return (1 - std::cos(PI * t)) * 0.5f;
        case SmoothMethod::SmoothStep:
            return t * t * (3 - 2 * t);
        case SmoothMethod::Quintic:
            return t * t * t * (t * (t * 6 - 15) + 10);
        default:
            return t;
    }
}
