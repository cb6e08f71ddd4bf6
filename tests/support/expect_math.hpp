// Component-wise expectations for the vector and matrix types, with a label that says what was compared.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "curves/vec2.hpp"
#include "render/math.hpp"

// Each component equal within four units in the last place (EXPECT_FLOAT_EQ).
inline void ExpectVecEq(const Vec2& actual, const Vec2& expected, const std::string& what = "") {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what << " x";
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what << " y";
}

inline void ExpectVecEq(const Vec3& actual, const Vec3& expected, const std::string& what = "") {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what << " x";
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what << " y";
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what << " z";
}

inline void ExpectVecEq(const Vec4& actual, const Vec4& expected, const std::string& what = "") {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what << " x";
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what << " y";
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what << " z";
    EXPECT_FLOAT_EQ(actual.w, expected.w) << what << " w";
}

// Each component within `tolerance` of the expected one (0 asks for exact equality).
inline void ExpectVecNear(const Vec2& actual, const Vec2& expected, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
}

inline void ExpectVecNear(const Vec3& actual, const Vec3& expected, float tolerance, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z";
}

inline void ExpectMatNear(const Mat4& actual, const Mat4& expected, float tolerance = 1e-5f,
                          const std::string& what = "") {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual[c][r], expected[c][r], tolerance) << what << " column " << c << " row " << r;
}
