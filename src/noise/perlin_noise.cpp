// Gradient noise: lattice gradients dotted with the offset to each cell corner, blended trilinearly.
#include "noise/perlin_noise.hpp"

#include <random>
#include <utility>

#include "noise/lattice.hpp"

namespace {
// Twelve cube-edge directions; rows 12..15 repeat four of them so the hash needs only four bits.
float gradientDot(int32_t hash, float x, float y, float z) {
    // Only the low four bits count: hash 22 gives 22 & 15 = 6, which selects x - z.
    switch (hash & 15) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x + z;
        case 5:
            return -x + z;
        case 6:
            return x - z;
        case 7:
            return -x - z;
        case 8:
            return y + z;
        case 9:
            return -y + z;
        case 10:
            return y - z;
        case 11:
            return -y - z;
        case 12:
            return x + y;
        case 13:
            return -x + y;
        case 14:
            return -y + z;
        default:
            return -y - z;
    }
}
}  // namespace

PerlinNoise::PerlinNoise(const uint32_t& seed) {
    for (int32_t i = 0; i < 256; ++i) permutation[i] = i;
    std::mt19937 engine(seed);
    for (int32_t i = 0; i < 256; ++i) {
        const uint32_t k = static_cast<uint32_t>(engine()) & LATTICE_MASK;
        std::swap(permutation[i], permutation[k]);
    }
    // Copied after the shuffle is complete, so both halves agree. eval adds a cell of up to 255 to
    // an entry of up to 255, and the resulting index, at most 510, needs no wrapping.
    for (int32_t i = 0; i < 256; ++i) permutation[i + 256] = permutation[i];
}

float PerlinNoise::eval(float x, float y, float z) const {
    const LatticeCoord cx = SplitLatticeCoord(x);
    const LatticeCoord cy = SplitLatticeCoord(y);
    const LatticeCoord cz = SplitLatticeCoord(z);
    const int32_t* p = permutation;
    const float tx = cx.fraction;
    const float ty = cy.fraction;
    const float tz = cz.fraction;

    // Hashes the three cell numbers one after another through the table, then dots the chosen
    // gradient with the offset from that corner to the point.
    const auto corner = [&](int32_t xCell, int32_t yCell, int32_t zCell, float dx, float dy, float dz) {
        return gradientDot(p[p[p[xCell] + yCell] + zCell], dx, dy, dz);
    };
    const float g000 = corner(cx.cell0, cy.cell0, cz.cell0, tx, ty, tz);
    // A corner one cell further on has an offset smaller by 1: x = 2.25 lies 0.25 past cell 2 and
    // -0.75 from cell 3.
    const float g100 = corner(cx.cell1, cy.cell0, cz.cell0, tx - 1, ty, tz);
    const float g010 = corner(cx.cell0, cy.cell1, cz.cell0, tx, ty - 1, tz);
    const float g110 = corner(cx.cell1, cy.cell1, cz.cell0, tx - 1, ty - 1, tz);
    const float g001 = corner(cx.cell0, cy.cell0, cz.cell1, tx, ty, tz - 1);
    const float g101 = corner(cx.cell1, cy.cell0, cz.cell1, tx - 1, ty, tz - 1);
    const float g011 = corner(cx.cell0, cy.cell1, cz.cell1, tx, ty - 1, tz - 1);
    const float g111 = corner(cx.cell1, cy.cell1, cz.cell1, tx - 1, ty - 1, tz - 1);

    // The curves shape only the blend weights; the dot products above need the plain fractions.
    const float u = ApplySmoothMethod(smoothMethod, tx);
    const float v = ApplySmoothMethod(smoothMethod, ty);
    const float w = ApplySmoothMethod(smoothMethod, tz);

    // The trilinear blend written out as a polynomial in u, v and w.
    const float k0 = g000;
    // With u = 1 and v = w = 0 the sum is g000 + k1 = g100, the value of the corner one step along
    // x.
    const float k1 = g100 - g000;
    const float k2 = g010 - g000;
    const float k3 = g001 - g000;
    // Corrects for two axes together: at u = v = 1 and w = 0, k0 + k1 + k2 + k4 leaves exactly
    // g110.
    const float k4 = g000 + g110 - g100 - g010;
    const float k5 = g000 + g101 - g100 - g001;
    const float k6 = g000 + g011 - g010 - g001;
    // At u = v = w = 1 all eight terms add up to g111. At an integer point the weights are 0 and
    // only k0 remains, itself 0 because its offsets are 0.
    const float k7 = g100 + g010 + g001 + g111 - g000 - g110 - g101 - g011;
    return k0 + k1 * u + k2 * v + k3 * w + k4 * u * v + k5 * u * w + k6 * v * w + k7 * u * v * w;
}

// At y = 0 the cell is 0, the fraction 0 and its weight v = 0, so every term of the polynomial with v is a zero
// added to the sum: the sum of the others is the same float (a zero may come out as -0 where eval gives +0). A smoothing curve that did not send 0 to 0 would
// take the full evaluation.
void PerlinNoise::evalAtZeroY(const std::vector<float>& xs, const std::vector<float>& zs, float* out) const {
    const size_t width = xs.size();
    if (ApplySmoothMethod(smoothMethod, 0.0f) != 0.0f) {
        for (size_t i = 0; i < zs.size(); ++i)
            for (size_t j = 0; j < width; ++j) out[i * width + j] = eval(xs[j], 0, zs[i]);
        return;
    }
    // gradientDot at y = 0 is gx x + gz z with these signs: the same sums, as a table the loop can read.
    static const float GX[16] = {1, -1, 1, -1, 1, -1, 1, -1, 0, 0, 0, 0, 1, -1, 0, 0};
    static const float GZ[16] = {0, 0, 0, 0, 1, 1, -1, -1, 1, 1, -1, -1, 0, 0, 1, -1};
    const int32_t* p = permutation;
    struct Column {
        int32_t hash0, hash1;  // p[p[cell] + 0] for the two x cells
        float tx, u;
    };
    std::vector<Column> columns(width);
    for (size_t j = 0; j < width; ++j) {
        const LatticeCoord cx = SplitLatticeCoord(xs[j]);
        columns[j] = {p[p[cx.cell0]], p[p[cx.cell1]], cx.fraction, ApplySmoothMethod(smoothMethod, cx.fraction)};
    }
    auto dot = [](int32_t hash, float x, float z) { return GX[hash & 15] * x + GZ[hash & 15] * z; };
    for (size_t i = 0; i < zs.size(); ++i) {
        const LatticeCoord cz = SplitLatticeCoord(zs[i]);
        const float tz = cz.fraction;
        const float w = ApplySmoothMethod(smoothMethod, tz);
        float* row = out + i * width;
        for (size_t j = 0; j < width; ++j) {
            const Column& c = columns[j];
            const float g000 = dot(p[c.hash0 + cz.cell0], c.tx, tz);
            const float g100 = dot(p[c.hash1 + cz.cell0], c.tx - 1, tz);
            const float g001 = dot(p[c.hash0 + cz.cell1], c.tx, tz - 1);
            const float g101 = dot(p[c.hash1 + cz.cell1], c.tx - 1, tz - 1);
            const float k0 = g000;
            const float k1 = g100 - g000;
            const float k3 = g001 - g000;
            const float k5 = g000 + g101 - g100 - g001;
            row[j] = k0 + k1 * c.u + k3 * w + k5 * c.u * w;
        }
    }
}
