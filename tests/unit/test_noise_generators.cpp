// Value and gradient noise: the random draw, the lattice tables and the evaluation against direct formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "noise/grass_image.hpp"
#include "noise/perlin_noise.hpp"
#include "noise/smooth_method.hpp"
#include "noise/unit_float.hpp"
#include "noise/value_noise.hpp"

namespace {
// ValueNoise2D is built without a seed, yet its tables are checked against an engine seeded with
// this value, so it must equal the seed that class uses. The recorded PerlinNoise values further
// down also hold for this seed alone.
constexpr uint32_t kSeed = 2016;
// The order matters: the recorded-values test for PerlinNoise pairs entry m with row m of its
// expected table.
const SmoothMethod kMethods[] = {SmoothMethod::Linear, SmoothMethod::Cosine, SmoothMethod::SmoothStep,
                                 SmoothMethod::Quintic};

// This form rounds differently from a * (1 - t) + b * t and may miss b slightly at t = 1, so
// results built on it are compared with a tolerance, not bit for bit.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The reference draw: the engine output rounded to a float, then scaled by 2^-32 (exact for a power of two).
float ReferenceUnitFloat(uint32_t u) {
    // For example 0x80000000 becomes 2^31 as a float and then 0.5. The conversion to float is the
    // one step that can round.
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
    // The nested lookup adds a table entry and a wrapped coordinate, so an index can reach 255 +
    // 255 = 510. That is why the table needs 512 entries.
    const int* p = noise.permutation;
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 2; ++c) {
                // The far corner is wrapped before the lookup, so cell 255 takes its second corner
                // from column 0. The low four bits of the hash pick one of the 16 gradient rows.
                const int h = p[p[p[(xi + a) & 255] + ((yi + b) & 255)] + ((zi + c) & 255)] & 15;
                // The offset is measured from the corner itself: with t[0] = 0.3 the near corner
                // sees 0.3 and the far one -0.7.
                corner[a][b][c] = kGradients[h][0] * (t[0] - a) + kGradients[h][1] * (t[1] - b) +
                                  kGradients[h][2] * (t[2] - c);
            }
}

// Gradient noise as nested linear blends of the corner dot products, using the generator's own table.
float ReferencePerlin(const PerlinNoise& noise, float x, float y, float z) {
    // Rounding must go down, not toward zero, to keep the offset in the cell for negative input:
    // -5.5 gives floor -6, offset 0.5 and lattice column -6 & 255 = 250.
    const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255,
              zi = static_cast<int>(fz) & 255;
    const float t[3] = {x - fx, y - fy, z - fz};
    float corner[2][2][2];
    CornerDots(noise, xi, yi, zi, t, corner);
    // Smoothing shapes the blend weights only; the dot products above use the raw offsets.
    const float u = ApplySmoothMethod(noise.smoothMethod, t[0]);
    const float v = ApplySmoothMethod(noise.smoothMethod, t[1]);
    const float w = ApplySmoothMethod(noise.smoothMethod, t[2]);
    // The blend runs along x, then y, then z. In the names the first digit is the y corner and the
    // second the z corner.
    const float x00 = Lerp(corner[0][0][0], corner[1][0][0], u),
                x10 = Lerp(corner[0][1][0], corner[1][1][0], u);
    const float x01 = Lerp(corner[0][0][1], corner[1][0][1], u),
                x11 = Lerp(corner[0][1][1], corner[1][1][1], u);
    return Lerp(Lerp(x00, x10, v), Lerp(x01, x11, v), w);
}

// Callers may pass negative coordinates or x + 1 = 256, since both are masked here. The sum inside
// the outer lookup is deliberately not masked: above 255 it reads the upper half of the table,
// which can differ from the lower half in this class.
float LatticeValue(const ValueNoise2D& noise, int x, int y) {
    return noise.values[noise.permutation[noise.permutation[x & 255] + (y & 255)]];
}

// Sorts a copy, so the table under test stays as it is. A duplicate leaves some value missing, and
// the sorted sequence then departs from 0..255. Entries past the first 256 are not looked at.
bool IsPermutationOf256(const int32_t* entries) {
    std::vector<int32_t> sorted(entries, entries + 256);
    std::sort(sorted.begin(), sorted.end());
    for (int32_t i = 0; i < 256; ++i)
        if (sorted[i] != i) return false;
    return true;
}
}  // namespace

// Both engines start in the same state, so the comparison also requires unitFloat to consume
// exactly one engine output per draw; one more or fewer would shift all later draws.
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
    // Floats just below 2^32 are 256 apart. 2^32 - 128 is a tie that goes to the even neighbour
    // 2^32, while 2^32 - 129 goes down to 2^32 - 256 and gives 1 - 2^-24. A draw can therefore be
    // exactly 1.
    EXPECT_LT(UnitFloatFromBits(0xFFFFFF7Fu), 1.0f);
}

// Fixed values in single precision: the cosine curve uses 3.14159, so it misses 0.5 at t = 0.5 by a few
// units in the last place, and any other constant or a rearranged polynomial shows up here.
TEST(SmoothMethodCurves, StartAtZeroAndGiveTheirFixedValues) {
    // An exact zero here is what lets both noises return their exact lattice result at integer
    // points.
    for (SmoothMethod m : kMethods) EXPECT_EQ(ApplySmoothMethod(m, 0), 0.0f) << static_cast<int>(m);
    struct Case {
        SmoothMethod method;
        float t, expected;
    };
    // The hexadecimal literals pin exact floats. The short decimals can be checked by hand:
    // SmoothStep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    const Case cases[] = {
        {SmoothMethod::Linear, 0.25f, 0.25f},
        {SmoothMethod::Linear, 0x1.ff7ceep-1f, 0x1.ff7ceep-1f},
        {SmoothMethod::Cosine, 0x1.99999ap-4f, 0x1.90f1cp-6f},
        {SmoothMethod::Cosine, 0.25f, 0x1.2bec14p-3f},
        {SmoothMethod::Cosine, 0.5f, 0x1.ffffd6p-2f},
        {SmoothMethod::Cosine, 0x1.666666p-1f, 0x1.9679p-1f},
        {SmoothMethod::SmoothStep, 0.25f, 0.15625f},
        {SmoothMethod::SmoothStep, 0.5f, 0.5f},
        {SmoothMethod::SmoothStep, 0x1.666666p-1f, 0x1.916872p-1f},
        {SmoothMethod::SmoothStep, 0x1.ff7ceep-1f, 0x1.ffff9cp-1f},
        {SmoothMethod::Quintic, 0x1.99999ap-4f, 0x1.187e7ep-7f},
        {SmoothMethod::Quintic, 0.25f, 0.103515625f},
        {SmoothMethod::Quintic, 0.5f, 0.5f},
        {SmoothMethod::Quintic, 0x1.666666p-1f, 0x1.ac80c8p-1f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplySmoothMethod(c.method, c.t), c.expected)
            << "method " << static_cast<int>(c.method) << " at " << c.t;
    // An unknown method interpolates linearly.
    EXPECT_EQ(ApplySmoothMethod(static_cast<SmoothMethod>(7), 0.3f), 0.3f);
}

TEST(ValueNoise, LatticeValuesAreTheFirst256Draws) {
    const ValueNoise2D noise;
    std::mt19937 reference(kSeed);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(noise.values[i], ReferenceUnitFloat(reference())) << i;
        // The range is closed at both ends because a draw can round up to 1.
        ASSERT_GE(noise.values[i], 0.0f);
        ASSERT_LE(noise.values[i], 1.0f);
    }
    EXPECT_EQ(noise.smoothMethod, SmoothMethod::SmoothStep);
}

TEST(ValueNoise, UpperHalfKeepsEachEntryAsItWasRightAfterItsOwnStep) {
    const ValueNoise2D noise;
    // Replay the shuffle with the reference engine, noting each entry right after its own step.
    int32_t p[256];
    // Step i swaps entry i with a drawn entry k, then notes entry i. If step 10 draws k = 3, the
    // lower half gets a new entry 3, while the noted entry 3 keeps the old value.
    int32_t afterOwnStep[256];
    std::vector<bool> pickedLater(256, false);
    for (int i = 0; i < 256; ++i) p[i] = i;
    // The replay begins at the seed's first output again, so the shuffle does not continue after
    // the 256 draws that fill the lattice values.
    std::mt19937 reference(kSeed);
    for (int i = 0; i < 256; ++i) {
        const int k = static_cast<int>(reference() & 255);
        std::swap(p[i], p[k]);
        afterOwnStep[i] = p[i];
        // Only k < i alters an entry already noted. With k > i the change comes before that
        // entry's own step, and k == i swaps nothing.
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
    // Swaps lose no value, so the lower half stays a permutation. The upper half can hold repeats:
    // a value noted at 3 and moved to 10 by step 10 is noted again there. Hence it is checked
    // below for range only.
    EXPECT_TRUE(IsPermutationOf256(noise.permutation));
    EXPECT_GT(differing, 0) << "with seed 2016 some entries are picked again after their own step";
    for (int i = 256; i < 512; ++i) ASSERT_TRUE(noise.permutation[i] >= 0 && noise.permutation[i] <= 255);
}

// At an integer point both offsets are 0, so the smoothed weights are 0 and the near corner alone
// remains. The ranges reach below 0 and past 256 to cover the wrap as well.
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

// The coordinates are binary fractions, so shifting by 256 is exact in a float and equality can be
// demanded. For example -7.125 and 248.875 both give column 248 and offset 0.875.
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
    // Cell 255 is the one whose right-hand corners wrap to column 0; 254 is its last ordinary
    // neighbour.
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

TEST(ValueNoise, EveryInstanceIsIdentical) {
    const ValueNoise2D a;
    const ValueNoise2D b;
    EXPECT_EQ(std::memcmp(a.values, b.values, sizeof a.values), 0);
    EXPECT_EQ(std::memcmp(a.permutation, b.permutation, sizeof a.permutation), 0);
}

// Unlike the value noise table, the upper half here repeats the finished lower half, so a lookup
// at n + 256 equals one at n.
TEST(PerlinNoise, PermutationIsAShuffleWithAnExactCopy) {
    const PerlinNoise noise(kSeed);
    EXPECT_TRUE(IsPermutationOf256(noise.permutation));
    EXPECT_EQ(std::memcmp(noise.permutation, noise.permutation + 256, 256 * sizeof(int32_t)), 0);
    EXPECT_EQ(noise.smoothMethod, SmoothMethod::SmoothStep);

    int32_t p[256];
    for (int i = 0; i < 256; ++i) p[i] = i;
    std::mt19937 reference(kSeed);
    // The partner is drawn from all 256 positions, not just those still to come. Narrowing that
    // range, or drawing a different number of times per step, would yield another table.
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

// All offsets are 0 at an integer point, so the near corner's dot product is 0 and the other
// corners get weight 0. The z values sit on both sides of the wrap.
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

// The tolerance leaves room for a blend arranged differently from the reference. The range of -300
// to 300 takes in negative cells and the wrap at 256.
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
            // 1.75 - 256 = -254.25 lies in cell -255, which masks to 1, with offset 0.75: the same
            // cell and offset as 1.75.
            ASSERT_EQ(noise.eval(x, y, 1.75f - 256), v);
        }
}

// The bilinear blend of the smoothed offsets, as fixed arithmetic (weights 1 - s and s) rather than just
// close to it: every pattern built on it is compared value for value. Values stay in [0, 1].
TEST(ValueNoise, BlendsTheSmoothedOffsetsWithWeightsOneMinusSAndSExactly) {
    ValueNoise2D noise;
    std::mt19937 points(3);
    std::uniform_real_distribution<float> coordinate(-600, 600);
    for (SmoothMethod m : kMethods) {
        noise.smoothMethod = m;
        for (int n = 0; n < 2000; ++n) {
            const float x = coordinate(points), y = coordinate(points);
            // The cell numbers stay unmasked, because LatticeValue wraps them and the subtraction
            // below needs the true floor.
            const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
            const float sx = ApplySmoothMethod(m, x - xi), sy = ApplySmoothMethod(m, y - yi);
            // These weights are written out rather than passed to Lerp, whose rounding differs.
            // The order of operations is part of what the exact comparison checks.
            const float a = LatticeValue(noise, xi, yi) * (1 - sx) + LatticeValue(noise, xi + 1, yi) * sx;
            const float b = LatticeValue(noise, xi, yi + 1) * (1 - sx) + LatticeValue(noise, xi + 1, yi + 1) * sx;
            const float value = noise.eval(x, y);
            ASSERT_EQ(value, a * (1 - sy) + b * sy) << x << ", " << y << " method " << static_cast<int>(m);
            ASSERT_TRUE(value >= 0 && value <= 1) << x << ", " << y;
        }
    }
}

// Fixed values of the seed-2016 noise for each method: the blend is fixed single-precision arithmetic, so
// every pattern built on it is reproducible value for value and a rearranged formula shows up here.
TEST(PerlinNoise, FixedPointsGiveTheirRecordedValuesExactly) {
    // The points include negative coordinates and x = 255.9, whose far corner wraps to column 0.
    const float points[4][3] = {{0.3f, 1.25f, 2.5f}, {12.7f, -3.4f, 0.05f}, {-5.5f, 100.125f, -7.75f},
                                {255.9f, 0.5f, 31.3f}};
    const float expected[4][4] = {
        {0x1.f66666p-2f, -0x1.ae1472p-6f, 0x1.2ap-2f, -0x1.50e378p-2f},    // Linear
        {0x1.d7f53p-2f, 0x1.263edp-5f, 0x1.799582p-2f, -0x1.d29b28p-2f},    // Cosine
        {0x1.dc09d4p-2f, 0x1.05aa78p-5f, 0x1.763ep-2f, -0x1.c9476cp-2f},    // SmoothStep
        {0x1.c3cdaep-2f, 0x1.b7dabap-5f, 0x1.884a6cp-2f, -0x1.fb1046p-2f},  // Quintic
    };
    PerlinNoise noise(kSeed);
    for (int m = 0; m < 4; ++m) {
        noise.smoothMethod = kMethods[m];
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(noise.eval(points[k][0], points[k][1], points[k][2]), expected[m][k])
                << "method " << m << " point " << k;
    }
}

TEST(PerlinNoise, ThePlaneAtZeroYIsEveryPointEvaluatedOnItsOwnToTheLastBit) {
    // Columns and rows across cell borders, negative and far out (the wind's time grows without end), for every
    // smoothing curve: each value the same float as eval's (a zero may differ in its sign only).
    std::vector<float> xs, zs;
    for (int k = 0; k < 300; ++k) {
        // Two series are interleaved: one creeps through about a hundred columns per cell, the
        // other runs down to about -110. Neighbouring columns are thus far apart, and an
        // evaluation relying on sorted xs would be caught.
        xs.push_back(static_cast<float>(k) * 0.01f + 1234.567f);
        xs.push_back(static_cast<float>(k) * -0.37f);
        zs.push_back(static_cast<float>(k) * 0.013f - 1.5f);
    }
    for (SmoothMethod method :
         {SmoothMethod::Linear, SmoothMethod::Cosine, SmoothMethod::SmoothStep, SmoothMethod::Quintic}) {
        PerlinNoise noise(kSeed);
        noise.smoothMethod = method;
        // The caller provides the storage: one row per z, each with one value per x, so point (j,
        // i) is at i * xs.size() + j.
        std::vector<float> plane(xs.size() * zs.size());
        noise.evalAtZeroY(xs, zs, plane.data());
        size_t differing = 0;
        for (size_t i = 0; i < zs.size(); ++i)
            for (size_t j = 0; j < xs.size(); ++j) {
                const float single = noise.eval(xs[j], 0, zs[i]);
                // Mismatches are counted so that a broken curve gives one message instead of up to
                // 180000. A NaN counts as a mismatch.
                differing += !(plane[i * xs.size() + j] == single);
            }
        EXPECT_EQ(differing, 0u) << static_cast<int>(method);
    }
}

// The flag selects between two ways of computing the image, and the vectors must agree in size and
// in each value with no tolerance. Several wind times are tried, since a match at 0 alone could
// hide a difference that depends on time.
TEST(GrassImage, WorkedOutByRowsAndColumnsIsTheSameImage) {
    for (float windTime : {0.0f, 0.35f, 977.25f}) {
        std::vector<float> byPixel, byRowsAndColumns;
        FillGrassImage(byPixel, windTime, false);
        FillGrassImage(byRowsAndColumns, windTime, true);
        EXPECT_EQ(byRowsAndColumns, byPixel) << windTime;
    }
}
