// Value and gradient noise: the random draw, the lattice tables and the evaluation against direct formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "noise/perlin_noise.hpp"
#include "noise/smooth_method.hpp"
#include "noise/unit_float.hpp"
#include "noise/value_noise.hpp"

namespace {
constexpr uint32_t kSeed = 2016;
const SmoothMethod kMethods[] = {SmoothMethod::Linear, SmoothMethod::Cosine, SmoothMethod::SmoothStep, SmoothMethod::Quintic};

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The reference draw: the engine output rounded to a float, then scaled by 2^-32 (exact for a power of two).
float ReferenceUnitFloat(uint32_t u) {
    return std::ldexp(static_cast<float>(u), -32);
}

// Perlin's gradient set as vectors, rows 12..15 repeating four edges.
// clang-format off
const float kGradients[16][3] = {
    {1, 1, 0},  {-1, 1, 0},  {1, -1, 0}, {-1, -1, 0},
    {1, 0, 1},  {-1, 0, 1},  {1, 0, -1}, {-1, 0, -1},
    {0, 1, 1},  {0, -1, 1},  {0, 1, -1}, {0, -1, -1},
    {1, 1, 0},  {-1, 1, 0},  {0, -1, 1}, {0, -1, -1},
};
// clang-format on

// The dot products of the eight corner gradients of cell (xi, yi, zi) with the offsets t to the point,
// using the generator's own permutation.
void CornerDots(const PerlinNoise& noise, int xi, int yi, int zi, const float t[3], float corner[2][2][2]) {
    const int* p = noise.permutation;
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 2; ++c) {
                const int h = p[p[p[(xi + a) & 255] + ((yi + b) & 255)] + ((zi + c) & 255)] & 15;
                corner[a][b][c] = kGradients[h][0] * (t[0] - a) + kGradients[h][1] * (t[1] - b) +
                                  kGradients[h][2] * (t[2] - c);
            }
}

// Gradient noise as nested linear blends of the corner dot products, using the generator's own table.
float ReferencePerlin(const PerlinNoise& noise, float x, float y, float z) {
    const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255,
              zi = static_cast<int>(fz) & 255;
    const float t[3] = {x - fx, y - fy, z - fz};
    float corner[2][2][2];
    CornerDots(noise, xi, yi, zi, t, corner);
    const float u = ApplySmoothMethod(noise.smoothMethod, t[0]);
    const float v = ApplySmoothMethod(noise.smoothMethod, t[1]);
    const float w = ApplySmoothMethod(noise.smoothMethod, t[2]);
    const float x00 = Lerp(corner[0][0][0], corner[1][0][0], u),
                x10 = Lerp(corner[0][1][0], corner[1][1][0], u);
    const float x01 = Lerp(corner[0][0][1], corner[1][0][1], u),
                x11 = Lerp(corner[0][1][1], corner[1][1][1], u);
    return Lerp(Lerp(x00, x10, v), Lerp(x01, x11, v), w);
}

float LatticeValue(const ValueNoise2D& noise, int x, int y) {
    return noise.values[noise.permutation[noise.permutation[x & 255] + (y & 255)]];
}

bool IsPermutationOf256(const int32_t* entries) {
    std::vector<int32_t> sorted(entries, entries + 256);
    std::sort(sorted.begin(), sorted.end());
    for (int32_t i = 0; i < 256; ++i)
        if (sorted[i] != i) return false;
    return true;
}
}  // namespace

TEST(UnitFloat, MatchesTheMersenneTwisterReference) {
    std::mt19937 reference(kSeed);
    std::mt19937 engine(kSeed);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(unitFloat(engine), ReferenceUnitFloat(reference())) << "draw " << i;
}

TEST(UnitFloat, RoundsToAFloatBeforeScaling) {
    EXPECT_EQ(UnitFloatFromBits(0), 0.0f);
    EXPECT_EQ(UnitFloatFromBits(0x80000000u), 0.5f);
    EXPECT_EQ(UnitFloatFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(UnitFloatFromBits(0xFFFFFF80u), 1.0f);  // 2^32 - 128 rounds up to 2^32
    EXPECT_LT(UnitFloatFromBits(0xFFFFFF7Fu), 1.0f);
}

TEST(SmoothMethodCurves, StartAtZeroAndPassThroughKnownPoints) {
    for (SmoothMethod m : kMethods) EXPECT_EQ(ApplySmoothMethod(m, 0), 0.0f) << static_cast<int>(m);
    EXPECT_FLOAT_EQ(ApplySmoothMethod(SmoothMethod::Linear, 0.25f), 0.25f);
    EXPECT_NEAR(ApplySmoothMethod(SmoothMethod::Cosine, 0.25f), (1 - std::cos(3.14159 * 0.25)) * 0.5, 1e-6);
    EXPECT_FLOAT_EQ(ApplySmoothMethod(SmoothMethod::SmoothStep, 0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(ApplySmoothMethod(SmoothMethod::Quintic, 0.25f), 0.103515625f);
    EXPECT_FLOAT_EQ(ApplySmoothMethod(SmoothMethod::Quintic, 0.5f), 0.5f);
}

TEST(ValueNoise, LatticeValuesAreTheFirst256Draws) {
    const ValueNoise2D noise;
    std::mt19937 reference(kSeed);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(noise.values[i], ReferenceUnitFloat(reference())) << i;
        ASSERT_GE(noise.values[i], 0.0f);
        ASSERT_LE(noise.values[i], 1.0f);
    }
    EXPECT_EQ(noise.smoothMethod, SmoothMethod::SmoothStep);
}

TEST(ValueNoise, UpperHalfKeepsEachEntryAsItWasRightAfterItsOwnStep) {
    const ValueNoise2D noise;
    // Replay the shuffle with the reference engine, noting each entry right after its own step.
    int32_t p[256];
    int32_t afterOwnStep[256];
    std::vector<bool> pickedLater(256, false);
    for (int i = 0; i < 256; ++i) p[i] = i;
    std::mt19937 reference(kSeed);
    for (int i = 0; i < 256; ++i) {
        const int k = static_cast<int>(reference() & 255);
        std::swap(p[i], p[k]);
        afterOwnStep[i] = p[i];
        if (k < i) pickedLater[k] = true;
    }
    int differing = 0;
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(noise.permutation[i], p[i]) << i;
        ASSERT_EQ(noise.permutation[i + 256], afterOwnStep[i]) << i;
        if (noise.permutation[i + 256] != noise.permutation[i]) {
            ++differing;
            EXPECT_TRUE(pickedLater[i]) << "entry " << i << " differs though no later step picked it";
        }
    }
    EXPECT_TRUE(IsPermutationOf256(noise.permutation));
    EXPECT_GT(differing, 0) << "with seed 2016 some entries are picked again after their own step";
    for (int i = 256; i < 512; ++i) ASSERT_TRUE(noise.permutation[i] >= 0 && noise.permutation[i] <= 255);
}

TEST(ValueNoise, IntegerPointsGiveTheLatticeValueForEveryMethod) {
    ValueNoise2D noise;
    for (SmoothMethod m : kMethods) {
        noise.smoothMethod = m;
        for (int x = -300; x <= 300; x += 37)
            for (int y = -260; y <= 520; y += 41)
                ASSERT_EQ(noise.eval(static_cast<float>(x), static_cast<float>(y)), LatticeValue(noise, x, y))
                    << x << ", " << y << " method " << static_cast<int>(m);
    }
}

TEST(ValueNoise, RepeatsEvery256UnitsOnEachAxis) {
    ValueNoise2D noise;
    for (SmoothMethod m : kMethods) {
        noise.smoothMethod = m;
        for (float x : {0.0f, 0.25f, 3.5f, 100.75f, -7.125f})
            for (float y : {0.0f, 0.5f, 17.25f, -40.875f}) {
                const float v = noise.eval(x, y);
                ASSERT_EQ(noise.eval(x + 256, y), v) << x << ", " << y;
                ASSERT_EQ(noise.eval(x, y - 256), v) << x << ", " << y;
            }
    }
}

TEST(ValueNoise, LinearIsBilinearAndNegativeCoordinatesWrap) {
    ValueNoise2D noise;
    noise.smoothMethod = SmoothMethod::Linear;
    for (int x : {0, 5, 254, 255}) {
        const int y = 3;
        const float mean = (LatticeValue(noise, x, y) + LatticeValue(noise, x + 1, y) +
                            LatticeValue(noise, x, y + 1) + LatticeValue(noise, x + 1, y + 1)) /
                           4;
        EXPECT_NEAR(noise.eval(x + 0.5f, y + 0.5f), mean, 1e-6f) << "cell " << x;
    }
    // (-0.5, y) sits between lattice columns 255 and 0.
    EXPECT_NEAR(noise.eval(-0.5f, 9), (LatticeValue(noise, 255, 9) + LatticeValue(noise, 0, 9)) / 2, 1e-6f);
}

TEST(ValueNoise, MatchesTheBilinearBlendOfTheSmoothedOffsets) {
    ValueNoise2D noise;
    std::mt19937 points(7);
    std::uniform_real_distribution<float> coordinate(-600, 600);
    for (SmoothMethod m : kMethods) {
        noise.smoothMethod = m;
        for (int n = 0; n < 500; ++n) {
            const float x = coordinate(points), y = coordinate(points);
            const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
            const float sx = ApplySmoothMethod(m, x - std::floor(x)),
                        sy = ApplySmoothMethod(m, y - std::floor(y));
            const float expected =
                Lerp(Lerp(LatticeValue(noise, xi, yi), LatticeValue(noise, xi + 1, yi), sx),
                     Lerp(LatticeValue(noise, xi, yi + 1), LatticeValue(noise, xi + 1, yi + 1), sx), sy);
            const float value = noise.eval(x, y);
            ASSERT_NEAR(value, expected, 1e-5f) << x << ", " << y;
            ASSERT_TRUE(value >= 0 && value <= 1) << x << ", " << y;
        }
    }
}

TEST(ValueNoise, EveryInstanceIsIdentical) {
    const ValueNoise2D a;
    const ValueNoise2D b;
    EXPECT_EQ(std::memcmp(a.values, b.values, sizeof a.values), 0);
    EXPECT_EQ(std::memcmp(a.permutation, b.permutation, sizeof a.permutation), 0);
}

TEST(PerlinNoise, PermutationIsAShuffleWithAnExactCopy) {
    const PerlinNoise noise(kSeed);
    EXPECT_TRUE(IsPermutationOf256(noise.permutation));
    EXPECT_EQ(std::memcmp(noise.permutation, noise.permutation + 256, 256 * sizeof(int32_t)), 0);
    EXPECT_EQ(noise.smoothMethod, SmoothMethod::SmoothStep);

    int32_t p[256];
    for (int i = 0; i < 256; ++i) p[i] = i;
    std::mt19937 reference(kSeed);
    for (int i = 0; i < 256; ++i) std::swap(p[i], p[reference() & 255]);
    EXPECT_EQ(std::memcmp(noise.permutation, p, sizeof p), 0);
}

TEST(PerlinNoise, SameSeedAgreesAndAnotherSeedDiffers) {
    const uint32_t other = 7;
    const PerlinNoise a(kSeed), b(kSeed), c(other);
    EXPECT_EQ(std::memcmp(a.permutation, b.permutation, sizeof a.permutation), 0);
    EXPECT_NE(std::memcmp(a.permutation, c.permutation, sizeof a.permutation), 0);
    for (float x : {0.3f, 12.7f, -5.5f}) EXPECT_EQ(a.eval(x, 1.25f, 2.5f), b.eval(x, 1.25f, 2.5f));
}

TEST(PerlinNoise, ZeroAtIntegerPointsForEveryMethod) {
    PerlinNoise noise(kSeed);
    for (SmoothMethod m : kMethods) {
        noise.smoothMethod = m;
        for (int x = -260; x <= 260; x += 53)
            for (int y = -3; y <= 3; ++y)
                for (int z : {-256, -1, 0, 1, 255, 256})
                    ASSERT_EQ(noise.eval(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)),
                              0.0f);
    }
}

TEST(PerlinNoise, MatchesTheNestedTrilinearBlendOfGradientDots) {
    PerlinNoise noise(kSeed);
    std::mt19937 points(11);
    std::uniform_real_distribution<float> coordinate(-300, 300);
    for (SmoothMethod m : kMethods) {
        noise.smoothMethod = m;
        for (int n = 0; n < 500; ++n) {
            const float x = coordinate(points), y = coordinate(points), z = coordinate(points);
            ASSERT_NEAR(noise.eval(x, y, z), ReferencePerlin(noise, x, y, z), 2e-5f)
                << x << ", " << y << ", " << z;
        }
    }
}

TEST(PerlinNoise, RepeatsEvery256UnitsOnEachAxis) {
    const PerlinNoise noise(kSeed);
    for (float x : {0.25f, 3.5f, -7.125f})
        for (float y : {0.5f, -40.875f}) {
            const float v = noise.eval(x, y, 1.75f);
            ASSERT_EQ(noise.eval(x + 256, y, 1.75f), v);
            ASSERT_EQ(noise.eval(x, y + 256, 1.75f), v);
            ASSERT_EQ(noise.eval(x, y, 1.75f - 256), v);
        }
}

// The blends are fixed arithmetic, not just close to the textbook forms: every pattern built on them is
// compared value for value, so a rearranged formula shows up as a last-bit difference.
TEST(ValueNoise, BlendsWithWeightsOneMinusSAndSExactly) {
    ValueNoise2D noise;
    std::mt19937 points(3);
    std::uniform_real_distribution<float> coordinate(-600, 600);
    for (SmoothMethod m : kMethods) {
        noise.smoothMethod = m;
        for (int n = 0; n < 2000; ++n) {
            const float x = coordinate(points), y = coordinate(points);
            const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
            const float sx = ApplySmoothMethod(m, x - xi), sy = ApplySmoothMethod(m, y - yi);
            const float a = LatticeValue(noise, xi, yi) * (1 - sx) + LatticeValue(noise, xi + 1, yi) * sx;
            const float b = LatticeValue(noise, xi, yi + 1) * (1 - sx) + LatticeValue(noise, xi + 1, yi + 1) * sx;
            ASSERT_EQ(noise.eval(x, y), a * (1 - sy) + b * sy) << x << ", " << y << " method " << static_cast<int>(m);
        }
    }
}

TEST(PerlinNoise, EvaluatesTheExpandedTrilinearPolynomialExactly) {
    PerlinNoise noise(kSeed);
    std::mt19937 points(13);
    std::uniform_real_distribution<float> coordinate(-300, 300);
    for (SmoothMethod m : kMethods) {
        noise.smoothMethod = m;
        for (int n = 0; n < 2000; ++n) {
            const float x = coordinate(points), y = coordinate(points), z = coordinate(points);
            const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y)),
                      zi = static_cast<int>(std::floor(z));
            const float t[3] = {x - xi, y - yi, z - zi};
            float g[2][2][2];
            CornerDots(noise, xi, yi, zi, t, g);
            const float u = ApplySmoothMethod(m, t[0]), v = ApplySmoothMethod(m, t[1]),
                        w = ApplySmoothMethod(m, t[2]);
            const float k0 = g[0][0][0];
            const float k1 = g[1][0][0] - g[0][0][0];
            const float k2 = g[0][1][0] - g[0][0][0];
            const float k3 = g[0][0][1] - g[0][0][0];
            const float k4 = g[0][0][0] + g[1][1][0] - g[1][0][0] - g[0][1][0];
            const float k5 = g[0][0][0] + g[1][0][1] - g[1][0][0] - g[0][0][1];
            const float k6 = g[0][0][0] + g[0][1][1] - g[0][1][0] - g[0][0][1];
            const float k7 = g[1][0][0] + g[0][1][0] + g[0][0][1] + g[1][1][1] - g[0][0][0] - g[1][1][0] -
                             g[1][0][1] - g[0][1][1];
            const float expected =
                k0 + k1 * u + k2 * v + k3 * w + k4 * u * v + k5 * u * w + k6 * v * w + k7 * u * v * w;
            ASSERT_EQ(noise.eval(x, y, z), expected) << x << ", " << y << ", " << z << " method " << static_cast<int>(m);
        }
    }
}

TEST(SmoothMethodCurves, FollowTheirSinglePrecisionFormulasExactly) {
    for (int n = 0; n < 1000; ++n) {
        const float t = static_cast<float>(n) / 1000;
        ASSERT_EQ(ApplySmoothMethod(SmoothMethod::Linear, t), t) << t;
        ASSERT_EQ(ApplySmoothMethod(SmoothMethod::Cosine, t), (1 - std::cos(3.14159f * t)) * 0.5f) << t;
        ASSERT_EQ(ApplySmoothMethod(SmoothMethod::SmoothStep, t), t * t * (3 - 2 * t)) << t;
        ASSERT_EQ(ApplySmoothMethod(SmoothMethod::Quintic, t), t * t * t * (t * (6 * t - 15) + 10)) << t;
    }
}
