// Matrix and vector operations, and object transforms, against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "core/camera.hpp"
#include "objects/render_object.hpp"
#include "render/math.hpp"
#include "support/expect_math.hpp"

namespace {
// Each inner list is a column, so a matrix written out this way looks transposed on the page.
// Neither loop checks bounds: give at most four lists of at most four values.
Mat4 FromColumns(std::initializer_list<std::initializer_list<float>> columns) {
    Mat4 m;
    int c = 0;
    for (auto column : columns) {
        int r = 0;
        for (float v : column) m[c][r++] = v;
        ++c;
    }
    return m;
}
}  // namespace

TEST(Math, MultiplyIsRowByColumnInColumnMajorStorage) {
    const Mat4 a = FromColumns({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
    const Mat4 b = Translate(Mat4::Identity(), {1, 2, 3});
    // a * translation: column 3 becomes a * (1, 2, 3, 1).
    const Mat4 r = Multiply(a, b);
    // Row 0 of a is (1, 5, 9, 13), so this is 1 + 10 + 27 + 13 = 51. With the operands swapped it
    // would be 13 + 1 * 16 = 29.
    EXPECT_FLOAT_EQ(r[3][0], 1 * 1 + 5 * 2 + 9 * 3 + 13);
    EXPECT_FLOAT_EQ(r[3][3], 4 * 1 + 8 * 2 + 12 * 3 + 16);
    ExpectMatNear(Multiply(a, Mat4::Identity()), a);
}

TEST(Math, LookAtAlongMinusZIsATranslation) {
    // Looking down -z with +y up, the view axes already match the world axes, so no rotation
    // remains and only the eye position is subtracted.
    ExpectMatNear(LookAt({0, 0, 20}, {0, 0, 19}, {0, 1, 0}), Translate(Mat4::Identity(), {0, 0, -20}));
}

TEST(Math, FrustumFollowsTheOpenGlConvention) {
    // The box is 1.5 wide and 1.2 high, with near 1 and far 1000. The -1 in p[2][3] makes w equal
    // to -z. A point on the near plane, z = -1, gets depth (1001 - 2000) / 999 = -1 with w = 1,
    // the lower end of the OpenGL depth range.
    const Mat4 p = Frustum(-0.75f, 0.75f, -0.6f, 0.6f, 1, 1000);
    EXPECT_FLOAT_EQ(p[0][0], 2.0f / 1.5f);
    EXPECT_FLOAT_EQ(p[1][1], 2.0f / 1.2f);
    EXPECT_FLOAT_EQ(p[2][2], -1001.0f / 999.0f);
    EXPECT_FLOAT_EQ(p[2][3], -1.0f);
    EXPECT_FLOAT_EQ(p[3][2], -2000.0f / 999.0f);
    EXPECT_FLOAT_EQ(p[3][3], 0.0f);
}

TEST(Math, RotateQuarterTurnAboutZTakesXToY) {
    const Mat4 r = Rotate(Mat4::Identity(), HALF_PI, {0, 0, 1});
    const Vec4 v = Multiply(r, Vec4{1, 0, 0, 1});
    EXPECT_NEAR(v.x, 0, 1e-5);
    EXPECT_NEAR(v.y, 1, 1e-5);
    EXPECT_NEAR(v.z, 0, 1e-6);
    // The axis is normalised first, so its length does not matter.
    ExpectMatNear(Rotate(Mat4::Identity(), 0.3f, {0, 0, 7}), Rotate(Mat4::Identity(), 0.3f, {0, 0, 1}));
}

TEST(Math, InverseUndoesAGeneralMatrixAndSingularGivesNonFinite) {
    // Rotation, translation and uneven scale together rule out shortcuts such as transposing the
    // rotation part.
    const Mat4 m = Multiply(Translate(Rotate(Mat4::Identity(), 0.7f, {1, 2, 3}), {4, -5, 6}), Scale({2, 3, 0.5f}));
    ExpectMatNear(Multiply(m, Inverse(m)), Mat4::Identity(), 1e-5f);
    // The determinant is 0, and the inverse divides by it without reporting an error. Callers have
    // to look for non-finite values themselves.
    const Mat4 singular = Inverse(Mat4::Diagonal(1, 1, 0, 1));
    EXPECT_FALSE(std::isfinite(singular[0][0]));
}

TEST(Math, LengthDistanceAndNormalizeAgree) {
    const struct {
        Vec3 a, b;
        float distance;
    } cases[] = {
        {{0, 0, 0}, {3, 4, 0}, 5},       {{1, 2, 3}, {1, 2, 3}, 0},
        {{-1, -2, -2}, {0, 0, 0}, 3},    {{2, 0, 0}, {-2, 0, 0}, 4},
        {{0, 1e-3f, 0}, {0, 0, 0}, 1e-3f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Distance(c.a, c.b), c.distance);
        // Exact equality holds because swapping the points only flips the sign of each difference,
        // and squaring removes it.
        EXPECT_EQ(Distance(c.a, c.b), Distance(c.b, c.a));  // bit for bit: the order never matters
        EXPECT_EQ(Length(c.b - c.a), Distance(c.a, c.b));
        // The pair of equal points is left out, because a zero vector has no direction to
        // normalise.
        if (c.distance > 0) {
            EXPECT_FLOAT_EQ(Length(Normalize(c.b - c.a)), 1.0f);
        }
    }
}

// In each case a zero length is divided by: a zero vector, a zero axis, and a view direction
// parallel to up, whose cross product is zero. No fallback value is substituted.
TEST(Math, DegenerateInputsGiveNonFiniteResults) {
    EXPECT_FALSE(std::isfinite(Normalize({0, 0, 0}).x));
    EXPECT_FALSE(std::isfinite(Rotate(Mat4::Identity(), 1, {0, 0, 0})[0][0]));
    EXPECT_FALSE(std::isfinite(LookAt({0, 0, 0}, {0, 1, 0}, {0, 1, 0})[0][0]));
}

TEST(Math, UpdateTransformComposesTranslationRotationScale) {
    RenderObject o;
    o.position = {1, 2, 3};
    o.scale = {2, 2, 2};
    o.UpdateTransform();
    ExpectMatNear(o.model, FromColumns({{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}, {1, 2, 3, 1}}));
    // The normal matrix is the transposed inverse of the whole 4 x 4 model. The inverse has 0.5 on
    // its diagonal and the translation -(1, 2, 3) / 2, which transposing moves into the fourth
    // entry of each column.
    ExpectMatNear(o.normalMatrix,
                  FromColumns({{0.5f, 0, 0, -0.5f}, {0, 0.5f, 0, -1}, {0, 0, 0.5f, -1.5f}, {0, 0, 0, 1}}));
}

TEST(Math, UpdateTransformScalesFirstThenRotatesZYXThenTranslates) {
    RenderObject o;
    o.position = {10, 0, 0};
    // Two quarter turns make the order visible: turning about Y before Z would end at (10, 0, -2).
    o.angles = {0, HALF_PI, HALF_PI};
    o.scale = {2, 1, 1};
    o.UpdateTransform();
    // (1, 0, 0) -> scale (2, 0, 0) -> about Z (0, 2, 0) -> about Y unchanged -> translate (10, 2, 0).
    const Vec4 p = Multiply(o.model, Vec4{1, 0, 0, 1});
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 0, 1e-5);
}

TEST(Math, CameraMvpIsFrustumTimesLookAtTimesScaleByTen) {
    Camera c(nullptr, 1000.0f / 800.0f);
    c.position = {3, -2, 15};
    c.Update();
    // The half width follows from the aspect ratio: 0.6 * 1000 / 800 = 0.75. The look-at target is
    // one unit down -z from the camera, and the scale by ten stands last so that it acts on model
    // points first.
    const Mat4 expected = Multiply(Multiply(Frustum(-0.75f, 0.75f, -0.6f, 0.6f, 1, 1000),
                                            LookAt({3, -2, 15}, {3, -2, 14}, {0, 1, 0})),
                                   Scale({10, 10, 10}));
    ExpectMatNear(c.mvp, expected);
    EXPECT_FLOAT_EQ(c.right, 0.75f);
    EXPECT_FLOAT_EQ(c.left, -0.75f);
}
