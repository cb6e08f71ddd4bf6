// 2D value noise over a 256-entry lattice of random values in [0, 1].
#pragma once

#include <cstdint>

#include "noise/smooth_method.hpp"

class ValueNoise2D {
public:
    // Always seeded with NOISE_SEED: every instance is identical.
    ValueNoise2D();

    // In [0, 1]; at integer points exactly the lattice value there.
    float eval(float x, float y) const;

    float values[256];
    int32_t permutation[512];
    SmoothMethod smoothMethod = SmoothMethod::SmoothStep;  // written directly by users between construction and eval
};
