// Splitting a coordinate into its lattice cell (wrapped to the 256-entry tables) and the offset inside it.
#pragma once

#include <cmath>
#include <cstdint>

constexpr uint32_t NOISE_SEED = 2016;  // every run draws the same lattice
constexpr int32_t LATTICE_MASK = 255;  // the lattice repeats every 256 units on each axis

struct LatticeCoord {
    int32_t cell0;   // floor(x) & 255
    int32_t cell1;   // the next cell, wrapped
    float fraction;  // x - floor(x)
};

inline LatticeCoord SplitLatticeCoord(float x) {
    const float floored = std::floor(x);
    // Out of int range (or NaN) the result is meaningless anyway; only the conversion must stay defined.
    const bool representable = floored >= -2147483648.0f && floored < 2147483648.0f;
    const int32_t cell = representable ? static_cast<int32_t>(floored) : 0;
    const int32_t cell0 = cell & LATTICE_MASK;
    return {cell0, (cell0 + 1) & LATTICE_MASK, x - static_cast<float>(cell)};
}
