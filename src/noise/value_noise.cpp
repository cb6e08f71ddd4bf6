// Value noise: random lattice values blended with the selected curve.
#include "noise/value_noise.hpp"

#include <random>
#include <utility>

#include "noise/lattice.hpp"
#include "noise/unit_float.hpp"

ValueNoise2D::ValueNoise2D() {
    std::mt19937 valueEngine(NOISE_SEED);
    for (int32_t i = 0; i < 256; ++i) {
        values[i] = unitFloat(valueEngine);
        permutation[i] = i;
    }
    // A fresh engine, so the shuffle replays the outputs that made the values. The upper half is written
    // at step i only; a later swap that lands on entry i is not mirrored there.
    std::mt19937 shuffleEngine(NOISE_SEED);
    for (int32_t i = 0; i < 256; ++i) {
        const uint32_t k = static_cast<uint32_t>(shuffleEngine()) & LATTICE_MASK;
        std::swap(permutation[i], permutation[k]);
        permutation[i + 256] = permutation[i];
    }
}

float ValueNoise2D::eval(float x, float y) const {
    const LatticeCoord cx = SplitLatticeCoord(x);
    const LatticeCoord cy = SplitLatticeCoord(y);
    const int32_t* p = permutation;

    const float c00 = values[p[p[cx.cell0] + cy.cell0]];
    const float c10 = values[p[p[cx.cell1] + cy.cell0]];
    const float c01 = values[p[p[cx.cell0] + cy.cell1]];
    const float c11 = values[p[p[cx.cell1] + cy.cell1]];

    const float sx = ApplySmoothMethod(smoothMethod, cx.fraction);
    const float sy = ApplySmoothMethod(smoothMethod, cy.fraction);
    const float a = c00 * (1 - sx) + c10 * sx;
    const float b = c01 * (1 - sx) + c11 * sx;
    return a * (1 - sy) + b * sy;
}
